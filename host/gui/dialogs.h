// Every plug-in dialog of the host: made and freed by the plug-ins, opened and closed, their
// timers on the main-thread loop, the messages delivered to them, every change journaled and
// told to the views, and the input that views (the driver, a desktop window) feed in.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "dialog.h"
#include "user_area.h"

namespace hexaform {
class EventLoop;
class Journal;
}  // namespace hexaform

namespace hexaform::gui {

// Why an input did not reach the dialog.
enum class InputResult { Done, NotOpen, NoGadget, Hidden, Disabled, WrongKind, Refused };
const char* describe(InputResult result);

class Dialogs {
 public:
  // `onMainThread` tells whether the caller is on the thread that runs `events`.
  Dialogs(Journal& journal, EventLoop& events, std::function<bool()> onMainThread);
  ~Dialogs();
  Dialogs(const Dialogs&) = delete;

  // The plug-in side -------------------------------------------------------------------------
  Dialog* create(Dialog::Callback callback, void* object, const void* owner);
  void free(Dialog* dialog);
  // The live dialog at that address (as a plug-in's handle gives it), or null.
  Dialog* find(const Dialog* address);
  // Opens the window and has the plug-in build and fill it; false when it builds nothing. A
  // modal type returns once the window is closed, the main-thread loop turning meanwhile.
  bool open(Dialog& dialog, int32_t type, Placement placement);
  // Closes without asking the dialog.
  void close(Dialog& dialog);
  // Closes once the dialog and the sub-dialogs in it let it ('chkc', then 'askc'); false when
  // one of them keeps it open.
  bool closeAsked(Dialog& dialog);
  // Places `sub` into the sub-dialog gadget `id` of `parent` and builds it there; a dialog
  // placed before leaves the gadget.
  bool attachSubDialog(Dialog& parent, int32_t id, Dialog& sub);
  // Delivers a core message to every open dialog, on the main thread; callable from any.
  void postCoreMessage(int32_t id, int64_t param);
  // Ticks DLGMSG_TIMER every `ms` while the window is open; 0 stops the timer.
  bool setTimer(Dialog& dialog, int32_t ms);
  // Delivers a message to the plug-in and answers its result; on the main thread only.
  int32_t deliver(Dialog& dialog, const Container& msg);
  // Records what a plug-in call changed and tells the views.
  void changed(Dialog& dialog, DialogChange change, const char* kind, nlohmann::json fields);
  // The main thread's guard for calls that touch dialogs: false (journaled) elsewhere.
  bool onMainThread(const char* function);

  // Input from a view, on the main thread ------------------------------------------------------
  InputResult press(Dialog& dialog, int32_t id);
  // Types text into a text or number field, then tells the dialog.
  InputResult type(Dialog& dialog, int32_t id, const std::string& text);
  // The user's close: the dialog may refuse it.
  InputResult requestClose(Dialog& dialog);
  // Where input for gadget `id` goes: the dialog itself or a sub-dialog shown in it.
  Dialog& holderOf(Dialog& dialog, int32_t id);
  // The dialogs shown in sub-dialog gadgets of `dialog`, directly or further in.
  std::vector<Dialog*> embedded(Dialog& dialog);

  // A dialog's running timer: its period and the ticks so far; nothing when none runs.
  struct TimerState {
    int32_t ms = 0;
    int64_t ticks = 0;
  };
  std::optional<TimerState> timer(const Dialog& dialog) const;

  // What is there -----------------------------------------------------------------------------
  // Open windows (sub-dialogs shown inside another dialog are not among them).
  std::vector<Dialog*> openDialogs() const;
  Dialog* bySerial(int32_t serial);
  // The live dialog a gadget belongs to, or null.
  Dialog* owning(const Gadget* gadget);
  // A plug-in library goes: its windows are closed and no message reaches it any more.
  void closeOwnedBy(const std::function<bool(const void*)>& ownedBy);

  // User areas ---------------------------------------------------------------------------------
  // Binds a plug-in's object to the user-area gadget `id` (or `gadget`) of `dialog`; an area
  // bound to that gadget before goes. Null when there is no such gadget.
  UserArea* attachArea(Dialog& dialog, int32_t id, const Gadget* gadget, void* object,
                       int32_t usermode);
  void freeArea(UserArea* area);
  UserArea* findArea(const UserArea* address);
  UserArea* areaOf(Dialog& dialog, int32_t gadget);
  Dialog* dialogOf(const UserArea& area) { return bySerial(area.dialog); }
  // Delivers a message to the area's object through its dialog's callback.
  int32_t deliverToArea(UserArea& area, const Container& msg);
  // Has the area draw the region (the whole area when none is given) and journals what it drew.
  void drawArea(UserArea& area);
  void drawArea(UserArea& area, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // A window gives the area another size: it is told and draws all of itself again.
  void resizeArea(UserArea& area, int32_t w, int32_t h);
  // A press of the left mouse button at the area's (x, y); the area's answer.
  int32_t clickArea(UserArea& area, int32_t x, int32_t y);
  bool setAreaTimer(UserArea& area, int32_t ms);
  // Draws the area of gadget `id` from the main thread's loop; callable from any thread.
  void postAreaRedraw(const Dialog* dialog, int32_t id);

  // Views
  // ------------------------------------------------------------------------------------------
  void subscribe(DialogObserver* observer);
  void unsubscribe(DialogObserver* observer);

  // Runs a modal window until it closes; a view that takes input installs its own.
  using ModalLoop = std::function<void(Dialog&)>;
  void setModalLoop(ModalLoop loop);

  Journal& journal() { return journal_; }

 private:
  void notify(Dialog& dialog, DialogChange change);
  void finishClose(Dialog& dialog);
  void startAreas(Dialog& dialog);
  void startArea(UserArea& area, Dialog& dialog);
  void sizeArea(UserArea& area, Dialog& dialog, int32_t w, int32_t h);
  void stopAreas(Dialog& dialog);
  void areaTick(int32_t serial);
  void detachEmbedded(Dialog& dialog);
  bool closeChecksPass(Dialog& dialog);
  void stopTimer(Dialog& dialog);
  void tick(int32_t serial);
  void runModal(Dialog& dialog);
  bool isLive(int32_t serial) const;
  nlohmann::json identity(const Dialog& dialog) const;
  InputResult reachable(Dialog& dialog, int32_t id, Gadget*& gadget);
  void sendAction(Dialog& dialog, int32_t id);

  struct Timer {
    int64_t loopId = 0;
    int32_t ms = 0;
    int64_t ticks = 0;
    std::chrono::steady_clock::time_point since;
  };

  Journal& journal_;
  EventLoop& events_;
  std::function<bool()> onMainThread_;
  std::map<int32_t, std::unique_ptr<Dialog>> dialogs_;  // by serial
  std::map<int32_t, Timer> timers_;                     // by serial
  std::map<int32_t, std::unique_ptr<UserArea>> areas_;  // by serial
  int32_t nextAreaSerial_ = 1;
  std::vector<DialogObserver*> observers_;
  ModalLoop modalLoop_;
  int32_t nextSerial_ = 1;
  int32_t nextCoreUnique_ = 1;
  int delivering_ = 0;
  std::vector<std::unique_ptr<Dialog>> freedDuringDelivery_;
};

}  // namespace hexaform::gui
