// What the host reports as it happens (console lines, the status line, scene changes a plug-in
// announces, dialog changes), followed through the journal and re-announced as Qt signals on
// the window's thread, whichever thread caused them.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>

namespace hexaform {

class Host;
struct JournalEvent;

namespace desktop {

class HostEvents : public QObject {
  Q_OBJECT
 public:
  explicit HostEvents(Host& host);
  ~HostEvents() override;  // stops following the journal

 signals:
  void consoleText(const QString& text, bool lineEnd);
  // The status line's text, bar or spin changed; read it from the console.
  void statusChanged();
  // A plug-in changed the scene (it sends an event when it has).
  void sceneChanged();
  // A dialog changed; kind is the journal's ("dialog-open", "dialog-value", ...).
  void dialogChanged(const QString& kind);

 private:
  void follow(const JournalEvent& event);
  // Emits on the window's thread, after the call that caused the event has returned.
  template <class Emit>
  void later(Emit send);

  Host& host_;
  std::atomic<bool> statusPending_{false};
};

}  // namespace desktop
}  // namespace hexaform
