#include "dialogs.h"

#include <algorithm>

#include "../app/event_loop.h"
#include "../app/journal.h"
#include "gadget_values.h"
#include "hxf_general_codes.h"
#include "hxf_service_codes.h"
#include "interface_style.h"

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
  dialogs_.erase(it);
}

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

int32_t Dialogs::deliver(Dialog& dialog, const Container& msg) {
  if (!onMainThread("dialog message")) return 0;
  if (!dialog.callback()) return 0;
  dialog.hasResult = false;
  ++delivering_;
  const int32_t answer = dialog.callback()(dialog, nullptr, msg);
  if (--delivering_ == 0) freedDuringDelivery_.clear();
  return answer;
}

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
  if (!deliver(dialog, Container{DLGMSG_INIT, {}})) {
    if (!isLive(serial)) return false;
    journal_.record("dialog-layout-failed", identity(dialog));
    finishClose(dialog);
    return false;
  }
  if (!isLive(serial) || !dialog.open) return false;
  deliver(dialog, Container{DLGMSG_INITVALUES, {}});
  if (!isLive(serial) || !dialog.open) return false;
  dialog.ready = true;
  startAreas(dialog);
  if (!isLive(serial) || !dialog.open) return false;
  notify(dialog, {DialogChange::What::Opened});
  if (type == DLG_TYPE_BLOCKING || type == DLG_TYPE_BLOCKING_SIZABLE) runModal(dialog);
  return true;
}

void Dialogs::runModal(Dialog& dialog) {
  const int32_t serial = dialog.serial;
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

Dialog& Dialogs::holderOf(Dialog& dialog, int32_t id) {
  if (dialog.gadget(id)) return dialog;
  for (Dialog* sub : embedded(dialog))
    if (sub->gadget(id)) return *sub;
  return dialog;
}

bool Dialogs::attachSubDialog(Dialog& parent, int32_t id, Dialog& sub) {
  Gadget* g = parent.gadget(id);
  if (!g || g->kind != GadgetKind::SubDialog || &sub == &parent) return false;
  if (Dialog* before = bySerial(g->subDialog); before && before->embeddedIn == parent.serial) {
    if (before->open) finishClose(*before);
    before->embeddedIn = 0;
  }
  if (sub.open) finishClose(sub);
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
  if (isLive(serial)) close(dialog);
  return true;
}

void Dialogs::postCoreMessage(int32_t id, int64_t param) {
  events_.post([this, id, param] {
    Container msg{DLGMSG_CORE, {}};
    msg.set(DLGMSG_CORE_ID, Variant(id));
    msg.set(DLGMSG_CORE_UNIQUE, Variant(nextCoreUnique_++));
    msg.set(DLGMSG_CORE_PARAM, Variant(int32_t(param)));
    std::vector<int32_t> open;
    for (const auto& [serial, d] : dialogs_)
      if (d->open) open.push_back(serial);
    for (int32_t serial : open)
      if (Dialog* d = bySerial(serial); d && d->open) deliver(*d, msg);
  });
}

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
  fields["ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - t.since)
                     .count();
  journal_.record("dialog-timer", fields);
  deliver(*dialog, Container{DLGMSG_TIMER, {}});
}

void Dialogs::changed(Dialog& dialog, DialogChange change, const char* kind,
                      nlohmann::json fields) {
  nlohmann::json all = identity(dialog);
  if (change.gadget) all["gadget"] = change.gadget;
  for (auto& [key, value] : fields.items()) all[key] = value;
  journal_.record(kind, all);
  notify(dialog, change);
}

// Input from a view ----------------------------------------------------------------------------

InputResult Dialogs::reachable(Dialog& dialog, int32_t id, Gadget*& gadget) {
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
      close(*d);
      if ((d = bySerial(serial))) d->disown();
    }
  }
}

// User areas -----------------------------------------------------------------------------------

namespace {
// The size an area starts with when neither the view nor the area asks for one.
constexpr int32_t kAreaWidth = 160, kAreaHeight = 80;
// Initial sizes beyond this are encoded layout sizes, not pixels.
constexpr int32_t kPlainSizeLimit = 4096;

Rgb areaBackground() {
  int32_t r = 0, g = 0, b = 0;
  interfaceColor(COLOR_AREA_BACKGROUND, &r, &g, &b);
  return rgbOf(r, g, b);
}

int32_t startSize(int32_t asked, int32_t minimum, int32_t fallback) {
  const int32_t plain = asked > 0 && asked < kPlainSizeLimit ? asked : fallback;
  return std::max(plain, minimum);
}
}  // namespace

UserArea* Dialogs::attachArea(Dialog& dialog, int32_t id, const Gadget* gadget, void* object,
                              int32_t usermode) {
  Gadget* g = dialog.gadget(id, gadget);
  if (!g || g->kind != GadgetKind::UserArea) return nullptr;
  if (UserArea* before = areaOf(dialog, g->id)) freeArea(before);
  auto area = std::make_unique<UserArea>();
  area->serial = nextAreaSerial_++;
  area->dialog = dialog.serial;
  area->gadget = g->id;
  area->object = object;
  area->usermode = usermode;
  UserArea* a = area.get();
  areas_.emplace(a->serial, std::move(area));
  nlohmann::json fields = identity(dialog);
  fields["gadget"] = a->gadget;
  journal_.record("area-attach", fields);
  if (dialog.ready) startArea(*a, dialog);
  return a;
}

void Dialogs::freeArea(UserArea* area) {
  if (!area) return;
  auto it = areas_.find(area->serial);
  if (it == areas_.end() || it->second.get() != area) return;
  if (area->timerId) events_.cancelTimer(area->timerId);
  areas_.erase(it);
}

UserArea* Dialogs::findArea(const UserArea* address) {
  for (auto& [serial, a] : areas_)
    if (a.get() == address) return a.get();
  return nullptr;
}

UserArea* Dialogs::areaOf(Dialog& dialog, int32_t gadget) {
  for (auto& [serial, a] : areas_)
    if (a->dialog == dialog.serial && a->gadget == gadget) return a.get();
  return nullptr;
}

int32_t Dialogs::deliverToArea(UserArea& area, const Container& msg) {
  if (!onMainThread("user area message")) return 0;
  Dialog* dialog = dialogOf(area);
  if (!dialog || !dialog->callback()) return 0;
  dialog->hasResult = false;
  ++delivering_;
  const int32_t answer = dialog->callback()(*dialog, &area, msg);
  if (--delivering_ == 0) freedDuringDelivery_.clear();
  return answer;
}

// The host places the gadget: its box is the area's size.
void Dialogs::sizeArea(UserArea& area, Dialog& dialog, int32_t w, int32_t h) {
  area.canvas.resize(w, h, areaBackground());
  if (Gadget* placed = dialog.gadget(area.gadget)) {
    placed->box.w = w;
    placed->box.h = h;
  }
}

// Opening: the area is initialised, told its minimum size is wanted, sized, filled and drawn.
void Dialogs::startArea(UserArea& area, Dialog& dialog) {
  const int32_t serial = area.serial;
  auto live = [&] { return areas_.count(serial) != 0; };
  deliverToArea(area, Container{DLGMSG_INIT, {}});
  if (!live()) return;
  deliverToArea(area, Container{DLGMSG_MINSIZE, {}});
  if (!live()) return;
  const Gadget* g = dialog.gadget(area.gadget);
  const int32_t w = startSize(g && g->box.w > 0 ? g->box.w
                              : g               ? g->initW
                                                : 0,
                              area.minW, kAreaWidth);
  const int32_t h = startSize(g && g->box.h > 0 ? g->box.h
                              : g               ? g->initH
                                                : 0,
                              area.minH, kAreaHeight);
  sizeArea(area, dialog, w, h);
  area.started = true;
  deliverToArea(area, Container{DLGMSG_RESIZED, {}});
  if (!live()) return;
  deliverToArea(area, Container{DLGMSG_INITVALUES, {}});
  if (live()) drawArea(area);
}

void Dialogs::startAreas(Dialog& dialog) {
  std::vector<int32_t> serials;
  for (auto& [serial, a] : areas_)
    if (a->dialog == dialog.serial && !a->started) serials.push_back(serial);
  for (int32_t serial : serials) {
    auto it = areas_.find(serial);
    if (it != areas_.end() && dialog.ready) startArea(*it->second, dialog);
  }
}

void Dialogs::stopAreas(Dialog& dialog) {
  for (auto& [serial, a] : areas_)
    if (a->dialog == dialog.serial) {
      if (a->timerId) events_.cancelTimer(a->timerId);
      a->timerId = 0;
      a->timerMs = 0;
      a->started = false;
    }
}

void Dialogs::drawArea(UserArea& area) {
  drawArea(area, 0, 0, area.width() - 1, area.height() - 1);
}

void Dialogs::drawArea(UserArea& area, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t serial = area.serial;
  area.drawing = nlohmann::json::array();
  Container msg{DLGMSG_DRAW, {}};
  msg.set(1, Variant(x1));
  msg.set(2, Variant(y1));
  msg.set(3, Variant(x2));
  msg.set(4, Variant(y2));
  deliverToArea(area, msg);
  if (!areas_.count(serial)) return;
  ++area.draws;
  Dialog* dialog = dialogOf(area);
  nlohmann::json fields = dialog ? identity(*dialog) : nlohmann::json::object();
  fields["gadget"] = area.gadget;
  fields["region"] = {x1, y1, x2, y2};
  fields["ops"] = area.drawing;
  journal_.record("area-draw", fields);
  if (dialog) notify(*dialog, {DialogChange::What::Drawn, area.gadget});
}

void Dialogs::resizeArea(UserArea& area, int32_t w, int32_t h) {
  if (!area.started || w <= 0 || h <= 0 || (w == area.width() && h == area.height())) return;
  Dialog* dialog = dialogOf(area);
  if (!dialog) return;
  sizeArea(area, *dialog, w, h);
  const int32_t serial = area.serial;
  deliverToArea(area, Container{DLGMSG_RESIZED, {}});
  if (areas_.count(serial)) drawArea(area);
}

int32_t Dialogs::clickArea(UserArea& area, int32_t x, int32_t y) {
  Container msg{DLGMSG_INPUT, {}};
  msg.set(BFM_INPUT_DEVICE, Variant(int32_t(BFM_INPUT_MOUSE)));
  msg.set(BFM_INPUT_CHANNEL, Variant(int32_t(BFM_INPUT_MOUSELEFT)));
  msg.set(BFM_INPUT_X, Variant(x));
  msg.set(BFM_INPUT_Y, Variant(y));
  return deliverToArea(area, msg);
}

bool Dialogs::setAreaTimer(UserArea& area, int32_t ms) {
  if (area.timerId) events_.cancelTimer(area.timerId);
  area.timerId = 0;
  area.timerMs = 0;
  if (ms <= 0) return true;
  const int32_t serial = area.serial;
  area.timerMs = ms;
  area.timerId =
      events_.addTimer(std::chrono::milliseconds(ms), [this, serial] { areaTick(serial); });
  return true;
}

void Dialogs::areaTick(int32_t serial) {
  auto it = areas_.find(serial);
  if (it == areas_.end() || !it->second->started) return;
  deliverToArea(*it->second, Container{DLGMSG_TIMER, {}});
}

void Dialogs::postAreaRedraw(const Dialog* handle, int32_t id) {
  events_.post([this, handle, id] {
    Dialog* d = find(handle);
    UserArea* area = d ? areaOf(*d, id) : nullptr;
    if (area && area->started) drawArea(*area);
  });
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

void Dialogs::setModalLoop(ModalLoop loop) { modalLoop_ = std::move(loop); }

}  // namespace hexaform::gui
