// The host's main-thread loop run by Qt's: work handed over from job threads and the host's
// timers run between Qt's own events, on the thread of the application object.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>

namespace hexaform {

class EventLoop;

namespace desktop {

class QtEventLoop : public QObject {
  Q_OBJECT
 public:
  explicit QtEventLoop(EventLoop& loop);
  ~QtEventLoop() override;  // the host's loop is left without a waker

  // Turns of the host's loop so far (each runs what is queued and due).
  uint64_t turns() const { return turns_; }

 private:
  void schedule();
  void service();
  void armTimer();

  EventLoop& loop_;
  QTimer nextTimer_;
  std::atomic<bool> scheduled_{false};
  uint64_t turns_ = 0;
};

}  // namespace desktop
}  // namespace hexaform
