// Dialogs: the user areas in them, which a plug-in draws and which take clicks and timers.
#include <algorithm>

#include "../app/event_loop.h"
#include "../app/journal.h"
#include "dialogs.h"
#include "hxf_general_codes.h"
#include "hxf_service_codes.h"
#include "interface_style.h"

namespace hexaform::gui {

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

// Asked sizes from 1 to 4095 count as pixels; others give way to the fallback, and the minimum
// applies last. With a fallback of 160 and a minimum of 50, asking 200 gives 200 and asking 5000
// gives 160; a minimum of 300 gives 300 in both cases.
int32_t startSize(int32_t asked, int32_t minimum, int32_t fallback) {
  const int32_t plain = asked > 0 && asked < kPlainSizeLimit ? asked : fallback;
  return std::max(plain, minimum);
}
}  // namespace

UserArea* Dialogs::attachArea(Dialog& dialog, int32_t id, const Gadget* gadget, void* object,
                              int32_t usermode) {
  Gadget* g = dialog.gadget(id, gadget);
  if (!g || g->kind != GadgetKind::UserArea) return nullptr;
  // A gadget has one area at a time, so an earlier one is freed before the new one is entered.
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
  // In a dialog still being built the area waits, and Dialogs::open starts it through startAreas.
  if (dialog.ready) startArea(*a, dialog);
  return a;
}

void Dialogs::freeArea(UserArea* area) {
  if (!area) return;
  auto it = areas_.find(area->serial);
  if (it == areas_.end() || it->second.get() != area) return;
  if (area->timerId) events_.cancelTimer(area->timerId);
  // Destroys the area at once, even inside one of its own callbacks. Code that goes on using an
  // area after deliverToArea must therefore look up its serial first.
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
  // Shares its counter with Dialogs::deliver, so a dialog freed from an area's callback also stays
  // in memory until the outermost message has returned.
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
  // Asks by serial, because the reference may dangle after any message. Freeing the dialog erases
  // its areas too, so one test covers both.
  auto live = [&] { return areas_.count(serial) != 0; };
  deliverToArea(area, Container{DLGMSG_INIT, {}});
  if (!live()) return;
  deliverToArea(area, Container{DLGMSG_MINSIZE, {}});
  if (!live()) return;
  const Gadget* g = dialog.gadget(area.gadget);
  // The view's box comes first, then the gadget's initial size, then the default. Area.minW is
  // read after DLGMSG_MINSIZE, so a minimum set in answer to it counts: no box, an initial width
  // of 5000 and a minimum of 200 give 200.
  const int32_t w = startSize(g && g->box.w > 0 ? g->box.w
                              : g               ? g->initW
                                                : 0,
                              area.minW, kAreaWidth);
  const int32_t h = startSize(g && g->box.h > 0 ? g->box.h
                              : g               ? g->initH
                                                : 0,
                              area.minH, kAreaHeight);
  sizeArea(area, dialog, w, h);
  // Set before the remaining messages, since resizeArea, areaTick and posted redraws ignore an
  // area that has not started.
  area.started = true;
  deliverToArea(area, Container{DLGMSG_RESIZED, {}});
  if (!live()) return;
  deliverToArea(area, Container{DLGMSG_INITVALUES, {}});
  if (live()) drawArea(area);
}

void Dialogs::startAreas(Dialog& dialog) {
  // The serials are collected first because the callbacks may attach or free areas, which would
  // upset a walk over areas_ itself.
  std::vector<int32_t> serials;
  for (auto& [serial, a] : areas_)
    if (a->dialog == dialog.serial && !a->started) serials.push_back(serial);
  for (int32_t serial : serials) {
    auto it = areas_.find(serial);
    // The area is looked up before dialog is read: if a callback freed the dialog, its areas are
    // gone and the test stops there.
    if (it != areas_.end() && dialog.ready) startArea(*it->second, dialog);
  }
}

// The areas stay attached; with started cleared, a later startAreas can begin them again.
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
  // The corners are inclusive, so an area of 160 by 80 is drawn from (0, 0) to (159, 79).
  drawArea(area, 0, 0, area.width() - 1, area.height() - 1);
}

void Dialogs::drawArea(UserArea& area, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t serial = area.serial;
  // Emptied before the message, so that operations of an earlier drawing do not appear in this
  // one's journal entry.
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
  // Views hear of the drawing only after the plug-in has finished it.
  if (dialog) notify(*dialog, {DialogChange::What::Drawn, area.gadget});
}

void Dialogs::resizeArea(UserArea& area, int32_t w, int32_t h) {
  // An unchanged size stops here, which spares the plug-in a message and a redraw when a view
  // reports the same box again.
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

// Replaces any earlier timer; zero or a negative time just stops it and counts as success. The
// loop's callback holds the serial, not the area's address, so areaTick can tell that the area has
// gone.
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
  // By the time this runs the dialog may be gone, so the handle is only compared by find, and the
  // area is looked up afresh from the gadget's ID.
  events_.post([this, handle, id] {
    Dialog* d = find(handle);
    UserArea* area = d ? areaOf(*d, id) : nullptr;
    if (area && area->started) drawArea(*area);
  });
}

}  // namespace hexaform::gui
