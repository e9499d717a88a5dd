/*
 * Sorts the host's journal events by kind and passes them on as Qt signals; kinds it does not know
 * are dropped. Each signal is queued to the loop of this object's thread, so receivers do not run
 * inside the journal's call.
 */
#include "desktop/host_events.h"

#include "hosting/host.h"

namespace hexaform::desktop {

HostEvents::HostEvents(Host& host) : host_(host) {
  host_.journal().setListener([this](const JournalEvent& e) { follow(e); });
}

// The listener holds this object's pointer and must not outlive it.
HostEvents::~HostEvents() { host_.journal().setListener({}); }

template <class Emit>
void HostEvents::later(Emit send) {
  QMetaObject::invokeMethod(this, std::move(send), Qt::QueuedConnection);
}

void HostEvents::follow(const JournalEvent& e) {
  if (e.kind == "console") {
    const QString text = QString::fromStdString(e.fields.value("text", std::string()));
    const bool lineEnd = e.fields.value("line_end", true);
    later([this, text, lineEnd] { emit consoleText(text, lineEnd); });
  } else if (e.kind.rfind("status-", 0) == 0) {
    // A render sets the bar per tile: one redraw for all that arrived before it runs.
    if (statusPending_.exchange(true)) return;
    later([this] {
      // Cleared before the signal, so a status event that comes while receivers are redrawing
      // queues another redraw.
      statusPending_ = false;
      emit statusChanged();
    });
  } else if (e.kind == "event") {
    later([this] { emit sceneChanged(); });
  } else if (e.kind.rfind("dialog-", 0) == 0) {
    const QString kind = QString::fromStdString(e.kind);
    later([this, kind] { emit dialogChanged(kind); });
  }
}

}  // namespace hexaform::desktop
