// Dialogs: the timers of open windows, ticking on the main thread's loop.
#include "../app/event_loop.h"
#include "../app/journal.h"
#include "dialogs.h"
#include "hxf_service_codes.h"

namespace hexaform::gui {

// Drops the previous timer first, so a dialog has at most one and its tick count starts again.
// Zero or less means stop and succeeds even on a closed dialog; a positive time needs an open one.
bool Dialogs::setTimer(Dialog& dialog, int32_t ms) {
  stopTimer(dialog);
  if (ms <= 0) return true;
  if (!dialog.open) return false;
  const int32_t serial = dialog.serial;
  Timer& t = timers_[serial];
  t.ms = ms;
  t.since = std::chrono::steady_clock::now();
  t.loopId = events_.addTimer(std::chrono::milliseconds(ms), [this, serial] { tick(serial); });
  nlohmann::json fields = identity(dialog);
  fields["ms"] = ms;
  journal_.record("dialog-timer-set", fields);
  return true;
}

std::optional<Dialogs::TimerState> Dialogs::timer(const Dialog& dialog) const {
  auto it = timers_.find(dialog.serial);
  if (it == timers_.end()) return std::nullopt;
  return TimerState{it->second.ms, it->second.ticks};
}

void Dialogs::stopTimer(Dialog& dialog) {
  auto it = timers_.find(dialog.serial);
  if (it == timers_.end()) return;
  events_.cancelTimer(it->second.loopId);
  timers_.erase(it);
}

void Dialogs::tick(int32_t serial) {
  Dialog* dialog = bySerial(serial);
  auto it = timers_.find(serial);
  if (!dialog || !dialog->open || it == timers_.end()) return;
  Timer& t = it->second;
  ++t.ticks;
  nlohmann::json fields = identity(*dialog);
  fields["tick"] = t.ticks;
  // The time since the timer was set, not its interval: a third tick at 100 ms would show about
  // 300.
  fields["ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - t.since)
                     .count();
  journal_.record("dialog-timer", fields);
  // Comes last, because the plug-in may stop the timer or free the dialog in answer, and then
  // neither t nor dialog may be touched.
  deliver(*dialog, Container{DLGMSG_TIMER, {}});
}

}  // namespace hexaform::gui
