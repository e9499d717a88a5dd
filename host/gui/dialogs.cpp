/*
 * Owns the dialogs and carries messages between them, the plug-in and the views. Input from a view
 * is checked, changes the gadget, is journaled and told to the observers, and then goes to the
 * plug-in as an action. Plug-in callbacks run on the main thread and may close or free the very
 * dialog they are called for, so code here keeps serial numbers and asks isLive or bySerial after
 * a delivery. A dialog freed during a delivery leaves the map at once but keeps its memory until
 * the outermost callback returns.
 */
#include "dialogs.h"

#include <algorithm>

#include "../app/event_loop.h"
#include "../app/journal.h"
#include "gadget_values.h"
#include "hxf_general_codes.h"
#include "hxf_service_codes.h"

namespace hexaform::gui {

const char* describe(InputResult result) {
  switch (result) {
    case InputResult::Done:
      return "done";
    case InputResult::NotOpen:
      return "the dialog is not open";
    case InputResult::NoGadget:
      return "no such gadget";
    case InputResult::Hidden:
      return "the gadget is hidden";
    case InputResult::Disabled:
      return "the gadget is disabled";
    case InputResult::WrongKind:
      return "the gadget does not take that";
    case InputResult::Refused:
      return "the dialog refused";
  }
  return "";
}

Dialogs::Dialogs(Journal& journal, EventLoop& events, std::function<bool()> onMainThread)
    : journal_(journal), events_(events), onMainThread_(std::move(onMainThread)) {}

Dialogs::~Dialogs() {
  // The loop's callbacks hold a pointer to this object, so none of its timers may stay behind in
  // the loop.
  for (auto& [serial, timer] : timers_) events_.cancelTimer(timer.loopId);
  for (auto& [serial, area] : areas_)
    if (area->timerId) events_.cancelTimer(area->timerId);
}

nlohmann::json Dialogs::identity(const Dialog& d) const {
  return {{"dialog", d.serial}, {"plugin", d.pluginId}, {"sub", d.subId}};
}

bool Dialogs::onMainThread(const char* function) {
  if (onMainThread_()) return true;
  journal_.record("dialog-refused", {{"function", function}, {"reason", "off the main thread"}});
  return false;
}

// The plug-in side ---------------------------------------------------------------------------

Dialog* Dialogs::create(Dialog::Callback callback, void* object, const void* owner) {
  auto dialog = std::make_unique<Dialog>(std::move(callback), object, owner);
  dialog->serial = nextSerial_++;
  Dialog* d = dialog.get();
  dialogs_.emplace(d->serial, std::move(dialog));
  return d;
}

void Dialogs::free(Dialog* dialog) {
  if (!dialog) return;
  // Closing comes first, while the dialog is still registered, so that the plug-in can receive
  // DLGMSG_DESTROY.
  if (dialog->open) finishClose(*dialog);
  stopTimer(*dialog);
  for (auto a = areas_.begin(); a != areas_.end();) {
    if (a->second->dialog != dialog->serial) {
      ++a;
      continue;
    }
    if (a->second->timerId) events_.cancelTimer(a->second->timerId);
    a = areas_.erase(a);
  }
  auto it = dialogs_.find(dialog->serial);
  if (it == dialogs_.end()) return;
  // The plug-in may free its dialog from inside one of its callbacks.
  if (delivering_ > 0) freedDuringDelivery_.push_back(std::move(it->second));
  // From here isLive and find no longer know the dialog, even when its memory is being kept for a
  // running callback.
  dialogs_.erase(it);
}

// The address is compared but not followed, so a handle that may be out of date can be checked
// here.
Dialog* Dialogs::find(const Dialog* address) {
  for (auto& [serial, d] : dialogs_)
    if (d.get() == address) return d.get();
  return nullptr;
}

bool Dialogs::isLive(int32_t serial) const { return dialogs_.count(serial) != 0; }

Dialog* Dialogs::bySerial(int32_t serial) {
  auto it = dialogs_.find(serial);
  return it == dialogs_.end() ? nullptr : it->second.get();
}

// Answers 0 off the main thread or once the plug-in is disowned, the same as a plug-in that
// answers 0.
int32_t Dialogs::deliver(Dialog& dialog, const Container& msg) {
  if (!onMainThread("dialog message")) return 0;
  if (!dialog.callback()) return 0;
  dialog.hasResult = false;
  ++delivering_;
  const int32_t answer = dialog.callback()(dialog, nullptr, msg);
  // Callbacks can nest: a message sent from inside another takes the counter from 1 to 2 and back
  // to 1, and dialogs freed meanwhile are destroyed only when it reaches 0.
  if (--delivering_ == 0) freedDuringDelivery_.clear();
  return answer;
}

// Builds the gadgets with DLGMSG_INIT, fills them with DLGMSG_INITVALUES, starts the areas and
// then tells the views. After each of these messages the dialog may have been closed or freed,
// which ends the opening with false. A dialog that is already open is left as it is.
bool Dialogs::open(Dialog& dialog, int32_t type, Placement placement) {
  if (dialog.open) return true;
  dialog.open = true;
  dialog.type = type;
  dialog.placement = placement;
  dialog.clearLayout();
  const int32_t serial = dialog.serial;
  nlohmann::json fields = identity(dialog);
  fields["type"] = type;
  journal_.record("dialog-open", fields);
  // An answer of 0 means that the layout failed. If the dialog was freed as well, it must not be
  // touched again.
  if (!deliver(dialog, Container{DLGMSG_INIT, {}})) {
    if (!isLive(serial)) return false;
    journal_.record("dialog-layout-failed", identity(dialog));
    finishClose(dialog);
    return false;
  }
  if (!isLive(serial) || !dialog.open) return false;
  deliver(dialog, Container{DLGMSG_INITVALUES, {}});
  if (!isLive(serial) || !dialog.open) return false;
  // Must come before startAreas, which skips the areas of a dialog that is not ready.
  dialog.ready = true;
  startAreas(dialog);
  if (!isLive(serial) || !dialog.open) return false;
  notify(dialog, {DialogChange::What::Opened});
  // For the blocking types this returns only when the modal loop ends, so true means that the
  // dialog was opened, not that it still is.
  if (type == DLG_TYPE_BLOCKING || type == DLG_TYPE_BLOCKING_SIZABLE) runModal(dialog);
  return true;
}

void Dialogs::runModal(Dialog& dialog) {
  const int32_t serial = dialog.serial;
  // The serial is tested first: once the dialog is freed, its open flag must not be read.
  auto closed = [&] { return !isLive(serial) || !dialog.open; };
  if (modalLoop_) {
    modalLoop_(dialog);
    return;
  }
  while (!closed()) events_.runUntil(closed, std::chrono::seconds(1));
}

void Dialogs::close(Dialog& dialog) {
  if (dialog.open) finishClose(dialog);
}

// The open flag is cleared before the views and the plug-in are told, so a close called from
// either does nothing instead of closing twice. The dialog's own sub-dialogs follow last, and only
// if it survived DLGMSG_DESTROY.
void Dialogs::finishClose(Dialog& dialog) {
  stopTimer(dialog);
  stopAreas(dialog);
  dialog.open = false;
  dialog.ready = false;
  journal_.record("dialog-close", identity(dialog));
  notify(dialog, {DialogChange::What::Closed});
  const int32_t serial = dialog.serial;
  deliver(dialog, Container{DLGMSG_DESTROY, {}});
  if (isLive(serial)) detachEmbedded(dialog);
}

// The sub-dialogs shown in a window go with it.
void Dialogs::detachEmbedded(Dialog& dialog) {
  for (Dialog* sub : embedded(dialog)) {
    const int32_t serial = sub->serial;
    // With B inside A and C inside B, the list for A is B, C. Closing B has already closed C, so C
    // is passed over here.
    if (!isLive(serial) || !sub->open) continue;
    finishClose(*sub);
    if (isLive(serial)) sub->embeddedIn = 0;
  }
}

std::vector<Dialog*> Dialogs::embedded(Dialog& dialog) {
  std::vector<Dialog*> found;
  std::function<void(const Gadget&)> walk = [&](const Gadget& g) {
    if (g.kind == GadgetKind::SubDialog && g.subDialog) {
      Dialog* sub = bySerial(g.subDialog);
      // Both sides must agree: the gadget names the sub-dialog and the sub-dialog names this
      // dialog. A number left in a gadget after the sub-dialog moved elsewhere does not count.
      if (sub && sub->embeddedIn == dialog.serial && sub != &dialog) {
        found.push_back(sub);
        for (Dialog* inner : embedded(*sub)) found.push_back(inner);
      }
    }
    for (const auto& child : g.children) walk(*child);
  };
  walk(dialog.root());
  return found;
}

// A view names the window, but the gadget may sit in a sub-dialog. The window's own gadgets win
// when an ID occurs twice, and an unknown ID gives back the window, where the caller then finds no
// such gadget.
Dialog& Dialogs::holderOf(Dialog& dialog, int32_t id) {
  if (dialog.gadget(id)) return dialog;
  for (Dialog* sub : embedded(dialog))
    if (sub->gadget(id)) return *sub;
  return dialog;
}

bool Dialogs::attachSubDialog(Dialog& parent, int32_t id, Dialog& sub) {
  Gadget* g = parent.gadget(id);
  if (!g || g->kind != GadgetKind::SubDialog || &sub == &parent) return false;
  // The gadget's former sub-dialog is closed and let go, but not freed.
  if (Dialog* before = bySerial(g->subDialog); before && before->embeddedIn == parent.serial) {
    if (before->open) finishClose(*before);
    before->embeddedIn = 0;
  }
  if (sub.open) finishClose(sub);
  // Both links are set before DLGMSG_INIT, so the sub-dialog already counts as embedded while it
  // builds its gadgets.
  g->subDialog = sub.serial;
  sub.embeddedIn = parent.serial;
  sub.open = true;
  sub.type = 0;
  sub.clearLayout();
  nlohmann::json fields = identity(sub);
  fields["parent"] = parent.serial;
  fields["gadget"] = id;
  journal_.record("dialog-subdialog", fields);
  const int32_t serial = sub.serial;
  const bool built = deliver(sub, Container{DLGMSG_INIT, {}}) != 0;
  if (built && isLive(serial) && sub.open) deliver(sub, Container{DLGMSG_INITVALUES, {}});
  notify(parent, {DialogChange::What::Layout, id});
  return built;
}

// Every dialog is asked the first message before any gets the second: a window with one sub-dialog
// gives check, check, ask, ask. An answer other than 0 refuses and ends the round, so the rest are
// not asked.
bool Dialogs::closeChecksPass(Dialog& dialog) {
  std::vector<int32_t> asked{dialog.serial};
  for (Dialog* sub : embedded(dialog)) asked.push_back(sub->serial);
  for (int32_t message : {DLGMSG_CHECKCLOSE, DLGMSG_ASKCLOSE})
    for (int32_t serial : asked) {
      Dialog* d = bySerial(serial);
      if (d && d->open && deliver(*d, Container{message, {}}) != 0) return false;
    }
  return true;
}

bool Dialogs::closeAsked(Dialog& dialog) {
  if (!dialog.open) return false;
  const int32_t serial = dialog.serial;
  if (!closeChecksPass(dialog)) {
    if (isLive(serial)) journal_.record("dialog-close-refused", identity(dialog));
    return false;
  }
  // The plug-in may have closed or freed the dialog during the checks; that counts as closed too,
  // and the answer is still true.
  if (isLive(serial)) close(dialog);
  return true;
}

void Dialogs::postCoreMessage(int32_t id, int64_t param) {
  events_.post([this, id, param] {
    Container msg{DLGMSG_CORE, {}};
    msg.set(DLGMSG_CORE_ID, Variant(id));
    // Drawn once for each posted message, so all dialogs see the same number for it.
    msg.set(DLGMSG_CORE_UNIQUE, Variant(nextCoreUnique_++));
    msg.set(DLGMSG_CORE_PARAM, Variant(int32_t(param)));
    // Collected first because a callback may create or free dialogs during the round. One closed
    // by an earlier callback is passed over, and one opened meanwhile does not get this message.
    std::vector<int32_t> open;
    for (const auto& [serial, d] : dialogs_)
      if (d->open) open.push_back(serial);
    for (int32_t serial : open)
      if (Dialog* d = bySerial(serial); d && d->open) deliver(*d, msg);
  });
}

void Dialogs::changed(Dialog& dialog, DialogChange change, const char* kind,
                      nlohmann::json fields) {
  nlohmann::json all = identity(dialog);
  if (change.gadget) all["gadget"] = change.gadget;
  // Added last, so a field with the same name replaces the identity's.
  for (auto& [key, value] : fields.items()) all[key] = value;
  journal_.record(kind, all);
  notify(dialog, change);
}

// Input from a view ----------------------------------------------------------------------------

InputResult Dialogs::reachable(Dialog& dialog, int32_t id, Gadget*& gadget) {
  // The order decides the answer when several things are wrong: a gadget both hidden and disabled
  // is reported as hidden.
  if (!onMainThread("dialog input")) return InputResult::Refused;
  if (!dialog.open) return InputResult::NotOpen;
  gadget = dialog.gadget(id);
  if (!gadget) return InputResult::NoGadget;
  if (!gadget->visible()) return InputResult::Hidden;
  if (!gadget->enabled) return InputResult::Disabled;
  return InputResult::Done;
}

void Dialogs::sendAction(Dialog& dialog, int32_t id) {
  Container action{DLGMSG_ACTION, {}};
  action.set(DLGMSG_ACTION_ID, Variant(id));
  deliver(dialog, action);
}

InputResult Dialogs::press(Dialog& window, int32_t id) {
  Dialog& dialog = holderOf(window, id);
  Gadget* g = nullptr;
  if (InputResult r = reachable(dialog, id, g); r != InputResult::Done) return r;
  if (!g->pressable()) return InputResult::WrongKind;
  // Changed before the action is sent, so the plug-in reads the new value in its callback.
  toggle(*g);
  nlohmann::json fields = valueJson(*g);
  fields["input"] = "press";
  changed(dialog, {DialogChange::What::Value, id}, "dialog-input", fields);
  sendAction(dialog, id);
  return InputResult::Done;
}

InputResult Dialogs::type(Dialog& window, int32_t id, const std::string& text) {
  Dialog& dialog = holderOf(window, id);
  Gadget* g = nullptr;
  if (InputResult r = reachable(dialog, id, g); r != InputResult::Done) return r;
  if (!typeInto(*g, text)) return InputResult::WrongKind;
  nlohmann::json fields = valueJson(*g);
  fields["input"] = "type";
  changed(dialog, {DialogChange::What::Value, id}, "dialog-input", fields);
  // Nothing uses the gadget after this, since the plug-in may rebuild its layout in answer.
  sendAction(dialog, id);
  return InputResult::Done;
}

InputResult Dialogs::requestClose(Dialog& dialog) {
  if (!onMainThread("dialog input")) return InputResult::Refused;
  if (!dialog.open) return InputResult::NotOpen;
  return closeAsked(dialog) ? InputResult::Done : InputResult::Refused;
}

// What is there --------------------------------------------------------------------------------

std::vector<Dialog*> Dialogs::openDialogs() const {
  std::vector<Dialog*> open;
  // Embedded dialogs are left out, as they are shown as part of their window.
  for (const auto& [serial, d] : dialogs_)
    if (d->open && !d->embeddedIn) open.push_back(d.get());
  return open;
}

Dialog* Dialogs::owning(const Gadget* gadget) {
  for (auto& [serial, d] : dialogs_)
    if (contains(d->root(), gadget)) return d.get();
  return nullptr;
}

void Dialogs::closeOwnedBy(const std::function<bool(const void*)>& ownedBy) {
  std::vector<int32_t> owned;
  for (const auto& [serial, d] : dialogs_)
    if (ownedBy(d->owner())) owned.push_back(serial);
  for (int32_t serial : owned) {
    if (Dialog* d = bySerial(serial)) {
      // Closed before it is disowned, so the plug-in still gets DLGMSG_DESTROY while its callback
      // is set. It may free the dialog then, hence the second lookup.
      close(*d);
      if ((d = bySerial(serial))) d->disown();
    }
  }
}

// Views ---------------------------------------------------------------------------------------

void Dialogs::subscribe(DialogObserver* observer) { observers_.push_back(observer); }

void Dialogs::unsubscribe(DialogObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Dialogs::notify(Dialog& dialog, DialogChange change) {
  // A copy: an observer may unsubscribe while it is told.
  const auto observers = observers_;
  for (DialogObserver* o : observers) o->dialogChanged(dialog, change);
}

// An empty loop puts runModal back on its own waiting.
void Dialogs::setModalLoop(ModalLoop loop) { modalLoop_ = std::move(loop); }

}  // namespace hexaform::gui
