// A test plug-in built from the layer's dialog framework. Loaded as a plug-in it registers one
// command that opens a small probe dialog (its layout in probe_res/); its C face lets tests
// reach the layer's dialog operations directly and read what the dialogs saw.
#include "dialog_probe.h"

#include "area_probe.h"
#include "hxf_bitmapbutton.h"
#include "hxf_general.h"
#include "hxf_gui.h"
#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_plugin.h"
#include "hxf_pmain.h"
#include "hxf_resource.h"
#include "hxf_tristate.h"
#include "modal_probe.h"

// Serves two uses from one library. Started as a plug-in, it registers a command that makes its
// dialog on first use and counts presses, ticks and restores in shared state. Entered through
// probe_init instead, it offers tests C functions that make a RoutingDialog, hand it around as a
// void pointer, call the layer on it and return the outcome as plain numbers or text in the
// caller's buffer. A dialog from probe_dialog_new has to go back through probe_dialog_delete.
// PROBE keeps the function names unmangled and exported, so that they can be looked up by name.
#define PROBE extern "C" __attribute__((visibility("default")))

namespace {

// What the probe dialog saw, read by the tests.
struct Seen {
  int32 presses = 0;
  int32 ticks = 0;
  // Each of these is counted in ticks as well, so 0 means that all ticks came on the main thread.
  int32 ticksOffMain = 0;
  int32 restores = 0;
  int32 layouts = 0;
} seen;

class ProbeDialog : public GeDialog {
 public:
  // The gadgets of the resource come first and the group of buttons is added after them. A failed
  // load returns before GroupBegin, so no group is left open.
  Bool CreateLayout() override {
    ++seen.layouts;
    SetTitle(String("Probe Dialog"));
    if (!LoadDialogResource(PROBE_LAYOUT, nullptr, 0)) return false;
    GroupBegin(0, 0, 3, 0, String("Actions"), 0);
    AddButton(PROBE_HIDE, 0, 0, 0, String("Hide"));
    AddButton(PROBE_READ, 0, 0, 0, String("Read"));
    AddButton(PROBE_TIMER, 0, 0, 0, String("Timer"));
    AddButton(PROBE_SHOW_IMAGE, 0, 0, 0, String("Image"));
    AddEditNumber(PROBE_AMOUNT, 0);
    GroupEnd();
    return true;
  }

  Bool InitValues() override {
    SetFilename(PROBE_PATH, Filename("start.png"));
    SetPercent(PROBE_AMOUNT, 0.25, 0.0, 100.0, 1.0);
    return true;
  }

  Bool Command(int32 id, const BaseContainer&) override {
    switch (id) {
      case PROBE_PRESS:
        // The count is raised while the text is built, so the first press writes "pressed 1" and
        // probe_presses then answers 1.
        SetString(PROBE_STATUS, String("pressed ") + String::IntToString(++seen.presses));
        return true;
      case PROBE_HIDE:
        // The flag starts false, so the first press hides the group and the second shows it. The
        // change is announced for the whole loaded layout, not just for the group, since its
        // neighbours may move.
        hidden = !hidden;
        HideElement(PROBE_GROUP_STATUS, hidden);
        return LayoutChanged(PROBE_LAYOUT);
      case PROBE_READ: {
        Filename path;
        if (!GetFilename(PROBE_PATH, path)) return false;
        return SetString(PROBE_STATUS, String("path: ") + path.GetString());
      }
      case PROBE_TIMER:
        return SetTimer(PROBE_TIMER_MS);
      case PROBE_SHOW_IMAGE: {
        Filename path;
        // The cast is unchecked, so PROBE_IMAGE has to be an image button. A missing button or an
        // unreadable path ends the chain below before SetImage is called.
        auto* button = reinterpret_cast<BitmapButtonCustomGui*>(FindCustomGui(PROBE_IMAGE, 0));
        return button && GetFilename(PROBE_PATH, path) && button->SetImage(path, false);
      }
      default:
        return false;
    }
  }

  void Timer(const BaseContainer&) override {
    if (!GeIsMainThread()) ++seen.ticksOffMain;
    ++seen.ticks;
    BaseContainer bar(MSG_STATUSBAR);
    bar.SetBool(STATUSBAR_RUNNING, true);
    // The bar moves a tenth per tick: tick 3 sends 0.3 and tick 10 sends 1.0. The divisor is a
    // real number because an integer division would send 0 for the first nine ticks.
    bar.SetReal(STATUSBAR_FRACTION, seen.ticks / 10.0);
    SendMessage(PROBE_PROGRESS, bar);
  }

 private:
  Bool hidden = false;
};

// Keeps one dialog for as long as the command lives. Execute and RestoreLayout share it, so a
// restored window and a later Execute work on the same object.
class ProbeCommand : public CommandData {
 public:
  ~ProbeCommand() override { DeleteObj(dialog); }

  Bool Execute(BaseDocument*) override {
    return Dialog() && dialog->Open(DLG_TYPE_NONMODAL, PROBE_COMMAND, -1, -1, 300, 150, 0);
  }

  Bool RestoreLayout(void* layout) override {
    // Counted before the dialog is made, so a restore that fails still shows in the count.
    ++seen.restores;
    return Dialog() && dialog->RestoreLayout(PROBE_COMMAND, 0, layout);
  }

 private:
  GeDialog* Dialog() {
    // If the allocation fails the pointer stays null, both callers answer false, and the next call
    // tries again.
    if (!dialog) dialog = NewObj<ProbeDialog>();
    return dialog;
  }
  ProbeDialog* dialog = nullptr;
};

}  // namespace

Bool PluginStart() {
  CommandData* command = NewObj<ProbeCommand>();
  // The chain stops at the first failure, so later registrations are not tried and the start
  // answers false.
  return command &&
         RegisterCommandPlugin(PROBE_COMMAND, String("Probe Dialog"), 0, nullptr,
                               String("Opens the probe dialog"), command) &&
         RegisterModalProbes() && RegisterAreaProbe();
}

Bool PluginMessage(int32 id, void*) {
  if (id == MSG_INIT_RESOURCES) resource.Init();
  return false;
}

void PluginEnd() {
  FreeModalProbes();
  FreeAreaProbe();
}

PROBE int32 probe_presses() { return seen.presses; }
PROBE int32 probe_ticks() { return seen.ticks; }
PROBE int32 probe_ticks_off_main() { return seen.ticksOffMain; }
PROBE int32 probe_restores() { return seen.restores; }
PROBE int32 probe_layouts() { return seen.layouts; }

// The layer without the plug-in's entry
// ------------------------------------------------------------

namespace {

// A dialog that counts its routed calls and answers as it is told.
class RoutingDialog : public GeDialog {
 public:
  Bool CreateLayout() override { return ++creates, createAnswer; }
  Bool InitValues() override { return ++inits, true; }
  Bool CoreMessage(int32 id, const BaseContainer&) override { return coreId = id, 7; }
  Bool Command(int32 id, const BaseContainer&) override { return commandId = id, 5; }
  Bool AskClose() override { return ++askCloses, keepOpen; }
  void Timer(const BaseContainer&) override { ++timers; }
  void DestroyWindow() override { ++destroys; }

  // 'anst' answers with a result container, 'none' leaves it as it is.
  int32 Message(const BaseContainer& msg, BaseContainer& result) override {
    // The whole container is replaced, so a caller that sees ID 42 with 99 in entry 1 has read
    // this answer and not its own earlier content.
    if (msg.GetId() == 0x616E7374) {
      result = BaseContainer(42);
      result.SetLong(1, 99);
      return 1;
    }
    // Claims the message as handled while writing nothing, so a test can see what the caller makes
    // of an untouched result.
    if (msg.GetId() == 0x6E6F6E65) return 1;
    // The other messages must reach the base class, or its normal handling of them would be lost.
    return GeDialog::Message(msg, result);
  }

  HxfDialog* Handle() const { return cd; }
  int32 Created() const { return createlayout; }
  void Forget() { cd = nullptr; }

  // coreId and commandId hold the last ID received, not a count, so -1 stands for none yet.
  int32 creates = 0, inits = 0, coreId = -1, commandId = -1, askCloses = 0, timers = 0,
        destroys = 0;
  Bool createAnswer = true, keepOpen = false;
};

// Returned by value to tests that declare the same fields as ProbeCounts in layer_fixture.h. The
// two have to agree in order and type; a field added or moved on one side alone would make tests
// read wrong numbers.
struct Counts {
  int32 creates, inits, coreId, commandId, askCloses, timers, destroys, createlayout;
};

// The pointer must have come from probe_dialog_new, since static_cast checks nothing at run time.
RoutingDialog* R(void* d) { return static_cast<RoutingDialog*>(d); }

void CopyOut(const String& s, char* out, int32 size) { s.GetText(out, size, 0); }

}  // namespace

// Without the plug-in's start, this is what gives the layer the host's table, so it has to come
// before the functions that use the layer.
PROBE int32 probe_init(void* table) { return InitOS(table); }

PROBE void* probe_dialog_new() { return NewObj<RoutingDialog>(); }
PROBE void probe_dialog_delete(void* d) {
  // The typed pointer lets the deletion know which destructor to run, which a void pointer could
  // not.
  RoutingDialog* dialog = R(d);
  DeleteObj(dialog);
}
PROBE HxfDialog* probe_dialog_handle(void* d) { return R(d)->Handle(); }
// Drops the host handle, as when the host made no dialog.
PROBE void probe_dialog_forget(void* d) { R(d)->Forget(); }
PROBE void probe_dialog_answers(void* d, Bool create, Bool keepOpen) {
  R(d)->createAnswer = create;
  R(d)->keepOpen = keepOpen;
}
PROBE Counts probe_dialog_counts(void* d) {
  RoutingDialog* r = R(d);
  return {r->creates,   r->inits,  r->coreId,   r->commandId,
          r->askCloses, r->timers, r->destroys, r->Created()};
}
PROBE Bool probe_dialog_open(void* d, int32 type) {
  return R(d)->Open(type, PROBE_COMMAND, 10, 20, 300, 150, 2);
}
PROBE HxfGadget* probe_add_number(void* d, int32 id) { return R(d)->AddEditNumber(id, 0); }
PROBE HxfGadget* probe_add_edit(void* d, int32 id) { return R(d)->AddEditText(id, 0); }
PROBE HxfGadget* probe_add_button(void* d, int32 id, const char* name) {
  return R(d)->AddButton(id, 0, 0, 0, String(name));
}
PROBE Bool probe_local2global_roundtrip(void* d, int32* x, int32* y) {
  // Both calls change x and y in place, so after a success they should hold the values they began
  // with. The second call is skipped if the first fails.
  return R(d)->Local2Global(x, y) && R(d)->Global2Local(x, y);
}
PROBE Bool probe_local2global(void* d, int32* x, int32* y) { return R(d)->Local2Global(x, y); }

PROBE Bool probe_check_core(void* d, int32 unique, int32 coreId, int32 param, int32* store) {
  BaseContainer msg(DLGMSG_CORE);
  msg.SetLong(DLGMSG_CORE_UNIQUE, unique);
  msg.SetLong(DLGMSG_CORE_ID, coreId);
  msg.SetLong(DLGMSG_CORE_PARAM, param);
  return R(d)->CheckCoreMessage(msg, store);
}

// The help text answered into a result whose identifier and entry 10 are written out.
PROBE int32 probe_help(Bool withInfo, int32 infoId, Bool withText, char* out, int32 size) {
  BaseContainer msg(0x68656C70);
  // This gives three cases: no info, info without a text, and info with a text already in entry
  // 10. withText has no effect unless withInfo is set.
  if (withInfo) {
    BaseContainer info(infoId);
    if (withText) info.SetString(10, String("already"));
    msg.SetContainer(DLGMSG_HELPINFO, info);
  }
  // Starts with ID -1, so a result that was left alone can be told from an answered one.
  BaseContainer result(-1);
  GeDialog::HandleHelpString(msg, result, String("help text"));
  CopyOut(result.GetString(10), out, size);
  return result.GetId();
}

// Shortcuts: pairs of (qualifier, key), written as the container keys 10n and 10n + 1.
PROBE void probe_shortcut_text(const int32* pairs, int32 count, char* out, int32 size) {
  BaseContainer shortcut;
  // count is the number of pairs, so the array needs twice as many values. Two pairs fill the keys
  // 0 and 1, then 10 and 11.
  for (int32 n = 0; n < count; ++n) {
    shortcut.SetLong(10 * n, pairs[2 * n]);
    shortcut.SetLong(10 * n + 1, pairs[2 * n + 1]);
  }
  CopyOut(Shortcut2String(shortcut), out, size);
}

PROBE Bool probe_add_children(void* d, int32 id, const char* const* texts, int32 count) {
  BaseContainer children;
  // Keys start at 1, so texts[0] gets key 1 and texts[2] gets key 3. A count of 0 passes an empty
  // container.
  for (int32 i = 0; i < count; ++i) children.SetString(i + 1, String(texts[i]));
  return R(d)->AddChildren(id, children);
}

// Value setters.
PROBE Bool probe_set_long(void* d, int32 id, int32 value, int32 min, int32 max, int32 step,
                          int32 tristate, int32 min2, int32 max2) {
  return R(d)->SetLong(id, value, min, max, step, tristate, min2, max2);
}
PROBE Bool probe_set_bool(void* d, int32 id, Bool value, Bool tristate) {
  return R(d)->SetBool(id, value, tristate);
}
PROBE Bool probe_set_bool_mixed(void* d, int32 id) {
  // Two different values make the mixed state here, because a C function cannot take the template
  // type from the test.
  TriState<int32> mixed;
  mixed.Add(0);
  mixed.Add(1);
  return R(d)->SetBool(id, mixed);
}
PROBE Bool probe_set_real(void* d, int32 id, double value, double min, double max, double step,
                          int32 format, double min2, double max2) {
  return R(d)->SetReal(id, value, min, max, step, format, min2, max2, false, 0);
}
PROBE Bool probe_set_percent(void* d, int32 id, double value, double min, double max, double step) {
  return R(d)->SetPercent(id, value, min, max, step, 0);
}
PROBE Bool probe_set_degree(void* d, int32 id, double value, double min, double max, double step) {
  return R(d)->SetDegree(id, value, min, max, step, 0);
}
PROBE Bool probe_set_time(void* d, int32 id, double seconds) {
  return R(d)->SetTime(id, nullptr, BaseTime(seconds), BaseTime(0.0), BaseTime(10.0), 0);
}
PROBE Bool probe_get_time(void* d, int32 id, double* num, double* den) {
  // The time is handed out as its fraction, so a test can compare it without rounding. Both
  // outputs stay untouched if the read fails.
  BaseTime t;
  if (!R(d)->GetTime(id, nullptr, t)) return false;
  *num = t.numerator;
  *den = t.denominator;
  return true;
}
PROBE Bool probe_set_string(void* d, int32 id, const char* text, int32 tristate, int32 flags) {
  return R(d)->SetString(id, String(text), tristate, flags);
}
PROBE Bool probe_get_string(void* d, int32 id, char* out, int32 size) {
  // The text is copied out even when the read fails, so "unchanged" shows the caller that nothing
  // was written.
  String s("unchanged");
  const Bool read = R(d)->GetString(id, s);
  CopyOut(s, out, size);
  return read;
}
PROBE int32 probe_get_long_into(void* d, int32 id, Bool* read) {
  BaseContainer bc;
  // If the gadget's value is not stored, 1234 comes back; -1 would mean that the entry itself had
  // gone.
  bc.SetLong(5, 1234);
  *read = R(d)->GetLong(id, &bc, 5);
  return bc.GetLong(5, -1);
}
PROBE Bool probe_get_bool(void* d, int32 id, Bool* v) { return R(d)->GetBool(id, *v); }

// TriState of integers and of texts over one container per value.
PROBE void probe_tristate_longs(const int32* values, int32 count, int32* state, int32* value) {
  TriState<int32> t;
  for (int32 i = 0; i < count; ++i) {
    // Each value gets a container of its own under the same key, as when several objects are
    // folded into one field.
    BaseContainer bc;
    bc.SetLong(1, values[i]);
    t.Add(&bc, 1);
  }
  *state = t.state;
  *value = t.value;
}
PROBE int32 probe_tristate_texts(const char* const* values, int32 count) {
  TriState<String> t;
  for (int32 i = 0; i < count; ++i) {
    BaseContainer bc;
    bc.SetString(1, String(values[i]));
    t.Add(&bc, 1);
  }
  return t.state;
}
// Folds gadget itemid into a TriState already holding `start`; answers Check and the state.
PROBE Bool probe_tristate_check(void* d, int32 start, int32 itemid, int32 changedid, int32 mest,
                                int32 medr, int32* state, int32* value) {
  TriState<int32> t;
  t.Add(start);
  BaseContainer msg(DLGMSG_ACTION);
  msg.SetLong(DLGMSG_ACTION_ID, changedid);
  msg.SetLong(DLGMSG_ACTION_STATE, mest);
  msg.SetLong(DLGMSG_ACTION_DRAG, medr);
  // State and value are written out whatever Check answers, so a test can also see that a refused
  // check left the start value alone.
  const Bool checked = t.Check(R(d), msg, itemid, changedid);
  *state = t.state;
  *value = t.value;
  return checked;
}

PROBE Bool probe_check_drop(void* d, int32 id, int32 x, int32 y, Bool horiz, Bool vert) {
  BaseContainer msg(0x64726167);
  msg.SetLong(DLGMSG_DRAG_X, x);
  msg.SetLong(DLGMSG_DRAG_Y, y);
  return R(d)->CheckDropArea(id, msg, horiz, vert);
}

// The image button of a gadget, through the host's library.
PROBE Bool probe_button_file(HxfGadget* button, const char* file) {
  return reinterpret_cast<BitmapButtonCustomGui*>(button)->SetImage(Filename(file), false);
}
PROBE Bool probe_button_bitmap(HxfGadget* button) {
  // The cast selects the bitmap overload, which a bare nullptr would not name clearly.
  return reinterpret_cast<BitmapButtonCustomGui*>(button)->SetImage(
      static_cast<BaseBitmap*>(nullptr), false, false);
}
PROBE Bool probe_button_icon(HxfGadget* button, int32 iconid) {
  return reinterpret_cast<BitmapButtonCustomGui*>(button)->SetImage(iconid, false);
}
PROBE HxfGadget* probe_find_custom(void* d, int32 id) { return R(d)->FindCustomGui(id, 0); }
PROBE HxfGadget* probe_add_custom(void* d, int32 id, int32 type) {
  return R(d)->AddCustomGui(id, type, String(), 0, 0, 0, BaseContainer());
}
