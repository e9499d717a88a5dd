// The dialog base: its routing of the host's messages, its window and the dialog commands that
// build and change the layout.
#include "hxf_gui.h"

#include "hxf_background.h"
#include "hxf_message_routing.h"
#include "hxf_os.h"
#include "hxf_resource.h"
#include "hxf_userarea.h"

namespace {

// The table is looked up at each call, so no copy of the pointer can go stale.
const HxfDialogGroup* Dlg() { return t_HXFOS->dialog; }

}  // namespace

// Routing ---------------------------------------------------------------------------------

int32 CDialogCallBack(CDialog* dialog, CUserArea* userarea, HxfContainerStore* msg) {
  // The identifier -1 marks a result that no handler has filled in; it is tested after the message
  // has been handled.
  BaseContainer result(-1);
  // The message is viewed in place in the host's storage, so a handler that needs it after
  // returning must copy it.
  const BaseContainer& message = *reinterpret_cast<const BaseContainer*>(msg);
  int32 answer = 0;
  if (userarea) {
    // A user area takes precedence: when one is given, the message goes to it and the dialog
    // serves only to carry the result back.
    auto* area = static_cast<GeUserArea*>(t_HXFOS->userArea->GetObject(userarea));
    if (!area) return 0;
    answer = area->Message(message, result);
  } else {
    // The constructor registered its this pointer as a GeDialog*, so the cast from void* must name
    // that same class. Casting to a derived class could give a wrong address where that class has
    // several bases.
    auto* dlg = static_cast<GeDialog*>(Dlg()->GetObject(dialog));
    // Without an object there is nobody to ask, so the host gets 0 and no result.
    if (!dlg) return 0;
    answer = dlg->Message(message, result);
  }
  // A handler that wants its result delivered must give it an identifier other than -1; entries
  // alone are not enough.
  if (result.GetId() != -1) Dlg()->SetResult(dialog, result.Store());
  return answer;
}

GeDialog::GeDialog() : cd(nullptr), lastcoreid(0), createlayout(0) {
  // The host keeps the address of this object for its callbacks, so the object has to stay where
  // it is as long as cd lives. Alloc may leave cd null, which is why many methods test it before
  // they call the host.
  cd = Dlg()->Alloc(&CDialogCallBack, this);
}

GeDialog::~GeDialog() {
  // The derived part of the object is already gone here, so a message that arrived during Free
  // would reach only the handlers of GeDialog itself.
  if (cd) Dlg()->Free(cd);
  cd = nullptr;
}

// The default answers true, and Message returns that to the host as 1.
Bool GeDialog::CoreMessage(int32, const BaseContainer&) { return true; }
// The default answers false, so an action that nobody handles goes back to the host as 0.
Bool GeDialog::Command(int32, const BaseContainer&) { return false; }
void GeDialog::Timer(const BaseContainer&) {}

int32 GeDialog::Message(const BaseContainer& msg, BaseContainer&) {
  int32 answer = 0;
  if (RouteTimerAndCoreMessages(*this, msg, answer)) return answer;
  switch (msg.GetId()) {
    case DLGMSG_ACTION:
      return Command(msg.GetLong(DLGMSG_ACTION_ID), msg);
    case DLGMSG_INIT:
      if (createlayout == 1) return 1;
      createlayout = 1;
      return CreateLayout();
    case DLGMSG_INITVALUES:
      if (createlayout == 0) return 1;
      return InitValues();
    case DLGMSG_CHECKCLOSE:
      return AskClose();
    case DLGMSG_DESTROY:
      DestroyWindow();
      createlayout = 0;
      return 0;
    case DLGMSG_INTA:
      StopAllThreads();
      return 0;
    default:
      return 0;
  }
}

Bool GeDialog::CheckCoreMessage(const BaseContainer& msg, int32* lastid) {
  // Lets each core message through once, by its unique number. With 7, 7, 9 the first 7 passes,
  // the second is refused and 9 passes. Only the last number is kept, so a later 7 would pass
  // again.
  const int32 unique = msg.GetLong(DLGMSG_CORE_UNIQUE);
  // Zero stands for a message without a number, which passes and leaves the remembered number
  // alone.
  if (unique == 0) return true;
  // A caller with its own lastid keeps a separate history; the others share the one of the dialog,
  // where the first check of a message makes a second one fail.
  int32& store = lastid ? *lastid : lastcoreid;
  if (unique == store) return false;
  // A message refused here is not remembered, so the stored number still belongs to the last one
  // that passed.
  if (unique == msg.GetLong(DLGMSG_CORE_ID) && (msg.GetLong(DLGMSG_CORE_PARAM) & 8)) return false;
  store = unique;
  return true;
}

Bool GeDialog::HandleHelpString(const BaseContainer& msg, BaseContainer& result,
                                const String& text) {
  enum { HELP_TEXT = 10 };
  const BaseContainer info = msg.GetContainer(DLGMSG_HELPINFO);
  // A help text that is already present wins: result stays untouched, and the answer is still
  // true.
  if (msg.GetType(DLGMSG_HELPINFO) == GEDATA_CONTAINER && info.GetType(HELP_TEXT) != 0) return true;
  // CDialogCallBack drops a result whose identifier is -1, so the entries are moved into a
  // container that carries DLGMSG_HELPINFO. An identifier of 0 is replaced in the same way; others
  // are kept.
  if (info.GetId() == -1 || info.GetId() == 0) {
    BaseContainer named(DLGMSG_HELPINFO);
    named.MergeContainer(info);
    result = named;
  } else {
    result = info;
  }
  // The text has to be set last, because both branches above replace the whole of result.
  result.SetString(HELP_TEXT, text);
  return true;
}

// The window ---------------------------------------------------------------------------------

Bool GeDialog::Send(int32 code, int32 id, const String* name, int32 a, int32 b, int32 c, int32 d,
                    void* data, void* last) {
  // The common way for dialog commands to reach the host. What a to d and data mean depends on
  // code, and so does last: Create passes the address that receives a new gadget, OnGadget the
  // existing gadget itself.
  return Dlg()->Command(cd, code, id, name ? name->Store() : nullptr, a, b, c, d, data, last);
}

Bool GeDialog::SendLayoutIdentity(int32 pluginid, int32 subid) {
  return Send(DLGCMD_LAYOUT_IDENTITY, pluginid, nullptr, subid, 0, 0, 0, nullptr, nullptr);
}

Bool GeDialog::Open(DLG_TYPE type, int32 pluginid, int32 xpos, int32 ypos, int32 defaultw,
                    int32 defaulth, int32 subid) {
  if (!cd) return false;
  // The identity goes first so that the host has it when the window opens. Its answer is ignored,
  // and only Open decides the result.
  SendLayoutIdentity(pluginid, subid);
  return Dlg()->Open(cd, type, nullptr, xpos, ypos, defaultw, defaulth);
}

Bool GeDialog::RestoreLayout(int32 pluginid, int32 subid, void* layoutdata) {
  // As in Open, the identity has to be sent before the layout is asked for.
  SendLayoutIdentity(pluginid, subid);
  return Dlg()->RestoreLayout(cd, layoutdata);
}

Bool GeDialog::Close() { return Close(0); }
Bool GeDialog::Close(int32 flags) { return cd ? Dlg()->Close(cd, flags) : false; }
Bool GeDialog::SetTimer(int32 ms) { return Dlg()->SetTimer(cd, ms); }

void GeDialog::SetTitle(const String& title) {
  if (cd) Send(DLGCMD_SET_TITLE, 0, &title, 0, 0, 0, 0, nullptr, nullptr);
}

// The state queries are commands without arguments; what Send returns is the answer.
Bool GeDialog::IsOpen() { return Send(DLGCMD_IS_OPEN, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr); }
Bool GeDialog::IsVisible() {
  return Send(DLGCMD_IS_VISIBLE, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
Bool GeDialog::CheckClose() {
  return Send(DLGCMD_CHECK_CLOSE, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
Bool GeDialog::CheckValueRanges() {
  return Send(DLGCMD_CHECK_VALUERANGES, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}

int32 GeDialog::GetId() { return Dlg()->GetId(cd); }
void* GeDialog::GetWindowHandle() { return Dlg()->GetWindowHandle(cd); }
void GeDialog::ReleaseLink() { Dlg()->ReleaseLink(cd); }
Bool GeDialog::SendParentMessage(const BaseContainer& msg) {
  return Dlg()->SendParentMessage(cd, msg.Store());
}
Bool GeDialog::GetColorRGB(int32 colorid, int32& r, int32& g, int32& b) {
  return Dlg()->GetColorRGB(cd, colorid, &r, &g, &b);
}
Bool GeDialog::GetInputState(int32 device, int32 channel, BaseContainer& res) {
  return Dlg()->GetInputState(cd, device, channel, res.Store());
}
Bool GeDialog::GetInputEvent(int32 device, BaseContainer& res) {
  return Dlg()->GetInputEvent(cd, device, res.Store());
}
void GeDialog::KillEvents() { Dlg()->KillEvents(cd); }

// Local to global is global to local of the negated point, negated back.
Bool GeDialog::Local2Global(int32* x, int32* y) {
  // Tested before the signs are changed, so the caller's point stays as it was when there is no
  // dialog.
  if (!cd) return false;
  *x = -*x;
  *y = -*y;
  // With the dialog's origin at (100, 50), the local point (10, 20) goes in as (-10, -20), comes
  // back as (-110, -70) and ends as (110, 70).
  const Bool answer = Dlg()->Global2Local(cd, x, y);
  *x = -*x;
  *y = -*y;
  // The signs are turned back whatever the answer, so if the host fails and leaves the point
  // alone, the caller has the original values.
  return answer;
}

Bool GeDialog::Local2Screen(int32* x, int32* y) {
  if (!cd) return false;
  *x = -*x;
  *y = -*y;
  // The same double negation as in Local2Global. It inverts the mapping only because that is a
  // pure shift; with a scale factor in it the result would be wrong.
  const Bool answer = Dlg()->Screen2Local(cd, x, y);
  *x = -*x;
  *y = -*y;
  return answer;
}

Bool GeDialog::Global2Local(int32* x, int32* y) {
  return cd ? Dlg()->Global2Local(cd, x, y) : false;
}
Bool GeDialog::Screen2Local(int32* x, int32* y) {
  return cd ? Dlg()->Screen2Local(cd, x, y) : false;
}

// Gadgets ------------------------------------------------------------------------------------

HxfGadget* GeDialog::Create(int32 code, int32 id, const String* name, int32 a, int32 b, int32 c,
                            int32 d, const BaseContainer* data) {
  if (!cd) return nullptr;
  // The answer of Send is not used, so a null that is still here afterwards is the caller's only
  // sign of failure.
  HxfGadget* made = nullptr;
  // The cast is there because Send takes data for reading and for writing through one non-const
  // pointer.
  Send(code, id, name, a, b, c, d, const_cast<BaseContainer*>(data), &made);
  return made;
}

HxfGadget* GeDialog::AddCheckbox(int32 id, int32 flags, int32 initw, int32 inith,
                                 const String& name) {
  // Gadgets made through Create share this order: flags, width, height, and then one value of
  // their own kind, which is 0 where the gadget has none.
  return Create(DLGCMD_ADD_CHECKBOX, id, &name, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddStaticText(int32 id, int32 flags, int32 initw, int32 inith,
                                   const String& name, int32 style) {
  return Create(DLGCMD_ADD_STATICTEXT, id, &name, flags, initw, inith, style);
}
HxfGadget* GeDialog::AddButton(int32 id, int32 flags, int32 initw, int32 inith,
                               const String& name) {
  return Create(DLGCMD_ADD_BUTTON, id, &name, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddArrowButton(int32 id, int32 flags, int32 initw, int32 inith,
                                    int32 arrowtype) {
  return Create(DLGCMD_ADD_ARROWBUTTON, id, nullptr, flags, initw, inith, arrowtype);
}
HxfGadget* GeDialog::AddEditText(int32 id, int32 flags, int32 initw, int32 inith, int32 editflags) {
  return Create(DLGCMD_ADD_EDITTEXT, id, nullptr, flags, initw, inith, editflags);
}
HxfGadget* GeDialog::AddEditNumber(int32 id, int32 flags, int32 initw, int32 inith) {
  return Create(DLGCMD_ADD_EDITNUMBER, id, nullptr, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddEditNumberArrows(int32 id, int32 flags, int32 initw, int32 inith) {
  return Create(DLGCMD_ADD_EDITNUMBERARROWS, id, nullptr, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddEditSlider(int32 id, int32 flags, int32 initw, int32 inith) {
  return Create(DLGCMD_ADD_EDITSLIDER, id, nullptr, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddSlider(int32 id, int32 flags, int32 initw, int32 inith) {
  return Create(DLGCMD_ADD_SLIDER, id, nullptr, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddColorField(int32 id, int32 flags, int32 initw, int32 inith,
                                   int32 colorflags) {
  return Create(DLGCMD_ADD_COLORFIELD, id, nullptr, flags, initw, inith, colorflags);
}
HxfGadget* GeDialog::AddColorChooser(int32 id, int32 flags, int32 initw, int32 inith,
                                     int32 colorflags) {
  return Create(DLGCMD_ADD_COLORCHOOSER, id, nullptr, flags, initw, inith, colorflags);
}
HxfGadget* GeDialog::AddUserArea(int32 id, int32 flags, int32 initw, int32 inith) {
  return Create(DLGCMD_ADD_USERAREA, id, nullptr, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddComboBox(int32 id, int32 flags, int32 initw, int32 inith, int32 style) {
  return Create(DLGCMD_ADD_COMBOBOX, id, nullptr, flags, initw, inith, style);
}
HxfGadget* GeDialog::AddPopupButton(int32 id, int32 flags, int32 initw, int32 inith) {
  return Create(DLGCMD_ADD_POPUPBUTTON, id, nullptr, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddRadioButton(int32 id, int32 flags, int32 initw, int32 inith,
                                    const String& name) {
  return Create(DLGCMD_ADD_RADIOBUTTON, id, &name, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddMultiLineEditText(int32 id, int32 flags, int32 initw, int32 inith,
                                          int32 style) {
  return Create(DLGCMD_ADD_MULTILINEEDITTEXT, id, nullptr, flags, initw, inith, style);
}
HxfGadget* GeDialog::AddRadioText(int32 id, int32 flags, int32 initw, int32 inith,
                                  const String& name) {
  return Create(DLGCMD_ADD_RADIOTEXT, id, &name, flags, initw, inith, 0);
}
HxfGadget* GeDialog::AddEditShortcut(int32 id, int32 flags, int32 initw, int32 inith, int32 style) {
  return Create(DLGCMD_ADD_EDITSHORTCUT, id, nullptr, flags, initw, inith, style);
}
HxfGadget* GeDialog::AddComboButton(int32 id, int32 flags, int32 initw, int32 inith, int32 style) {
  return Create(DLGCMD_ADD_COMBOBUTTON, id, nullptr, flags, initw, inith, style);
}
HxfGadget* GeDialog::AddSeparatorH(int32 initw, int32 flags) {
  // Both separators use one command and differ in which size is zero: a width of 200 is sent as
  // 200, 0 here, while AddSeparatorV sends a height of 200 as 0, 200.
  return Create(DLGCMD_ADD_SEPARATOR, 0, nullptr, flags, initw, 0, 0);
}
HxfGadget* GeDialog::AddSeparatorV(int32 inith, int32 flags) {
  return Create(DLGCMD_ADD_SEPARATOR, 0, nullptr, flags, 0, inith, 0);
}

// The custom GUI's type travels in a copy of its settings.
HxfGadget* GeDialog::AddCustomGui(int32 id, int32 pluginid, const String& name, int32 flags,
                                  int32 minw, int32 minh, const BaseContainer& customdata) {
  BaseContainer settings(customdata);
  // A type already present in the caller's settings is replaced in the copy, while customdata
  // itself does not change.
  settings.SetLong(CUSTOMGUI_TYPE, pluginid);
  HxfGadget* made = nullptr;
  Send(DLGCMD_ADD_CUSTOMGUI, id, &name, flags, minw, minh, 0, &settings, &made);
  return made;
}

Bool GeDialog::OnGadget(int32 code, GadgetPtr g, int32 a, int32 b, void* data) {
  // The gadget goes along with its identifier, and last is an input here rather than the place for
  // a new gadget.
  return Send(code, g.id, nullptr, a, b, 0, 0, data, g.gadget);
}

Bool GeDialog::AddRadioGroup(int32 id, int32 flags, int32 columns, int32 rows) {
  return Send(DLGCMD_ADD_RADIOGROUP, id, nullptr, flags, columns, rows, 0, nullptr, nullptr);
}

Bool GeDialog::AddChild(GadgetPtr g, int32 subid, const String& child) {
  // The identifier in the command is that of the parent gadget; the child's own number travels in
  // the first value and its label as the name.
  return Send(DLGCMD_ADD_CHILD, g.id, &child, subid, 0, 0, 0, nullptr, g.gadget);
}

Bool GeDialog::AddChildren(GadgetPtr g, const BaseContainer& children) {
  // The key of each entry becomes the child's number and its value the label, so an entry 3 with
  // the text Red adds child 3 named Red.
  BrowseContainer browse(&children);
  int32 subid = 0;
  GeData* data = nullptr;
  while (browse.GetNext(&subid, &data)) {
    if (!data) continue;
    // Tested inside the loop, so a container without entries gives true even when there is no
    // dialog.
    if (!cd) return false;
    const String text = data->GetString();
    // The first failure ends the loop, and children added before it remain in the gadget.
    if (!Send(DLGCMD_ADD_CHILD, g.id, &text, subid, 0, 0, 0, nullptr, g.gadget)) return false;
  }
  return true;
}

Bool GeDialog::FreeChildren(GadgetPtr g) { return OnGadget(DLGCMD_FREE_CHILDREN, g); }
Bool GeDialog::AddDlgGroup(int32 type) {
  return Send(DLGCMD_ADD_DLGGROUP, 0, nullptr, type, 0, 0, 0, nullptr, nullptr);
}
Bool GeDialog::LayoutChanged(GadgetPtr g) {
  // Only the identifier is sent here, not the gadget pointer.
  return Send(DLGCMD_LAYOUT_CHANGED, g.id, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
Bool GeDialog::LayoutChangedNoRedraw(GadgetPtr g) {
  // The same command as LayoutChanged, with 1 in the first value to leave out the redraw.
  return Send(DLGCMD_LAYOUT_CHANGED, g.id, nullptr, 1, 0, 0, 0, nullptr, nullptr);
}
Bool GeDialog::Activate(GadgetPtr g) {
  return Send(DLGCMD_ACTIVATE, g.id, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
void GeDialog::MenuSubBegin(const String& title) {
  Send(DLGCMD_MENU_SUBBEGIN, 0, &title, 0, 0, 0, 0, nullptr, nullptr);
}
void GeDialog::MenuSubEnd() { Send(DLGCMD_MENU_SUBEND, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr); }
void GeDialog::MenuAddCommand(int32 cmdid) {
  Send(DLGCMD_MENU_ADDCOMMAND, cmdid, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
void GeDialog::MenuFlushAll() {
  Send(DLGCMD_MENU_FLUSHALL, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
Bool GeDialog::LayoutFlushGroup(GadgetPtr g) { return OnGadget(DLGCMD_LAYOUT_FLUSHGROUP, g); }
void GeDialog::MenuFinished() {
  Send(DLGCMD_MENU_FINISHED, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
void GeDialog::MenuAddString(int32 id, const String& text) {
  Send(DLGCMD_MENU_ADDSTRING, id, &text, 0, 0, 0, 0, nullptr, nullptr);
}
void GeDialog::MenuAddSeparator() {
  Send(DLGCMD_MENU_ADDSEPARATOR, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
void GeDialog::MenuInitString(int32 id, Bool enabled, Bool value) {
  Send(DLGCMD_MENU_INITSTRING, id, nullptr, enabled, value, 0, 0, nullptr, nullptr);
}
Bool GeDialog::MenuSetResource(int32 id) {
  return Send(DLGCMD_MENU_SETRESOURCE, id, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}
Bool GeDialog::AddListView(int32 id, int32 flags, int32 initw, int32 inith) {
  // No place for a new gadget is passed, so the caller gets only success or failure and refers to
  // the list by its identifier.
  return Send(DLGCMD_ADD_LISTVIEW, id, nullptr, flags, initw, inith, 0, nullptr, nullptr);
}
Bool GeDialog::AddSubDialog(int32 id, int32 flags, int32 initw, int32 inith) {
  return Send(DLGCMD_ADD_SUBDIALOG, id, nullptr, flags, initw, inith, 0, nullptr, nullptr);
}
Bool GeDialog::CheckTristateChange(GadgetPtr g) { return OnGadget(DLGCMD_CHECK_TRISTATECHANGE, g); }
Bool GeDialog::ScrollGroupBegin(int32 id, int32 flags, int32 scrollflags, int32 initw,
                                int32 inith) {
  // The scroll flags go into the fourth value, behind the size, although they come before it in
  // the parameter list.
  return Send(DLGCMD_SCROLLGROUP_BEGIN, id, nullptr, flags, initw, inith, scrollflags, nullptr,
              nullptr);
}
Bool GeDialog::RemoveElement(GadgetPtr g) { return OnGadget(DLGCMD_REMOVE_ELEMENT, g); }
Bool GeDialog::GroupBeginInMenuLine() {
  return Send(DLGCMD_GROUP_BEGININMENULINE, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr);
}

Bool GeDialog::GroupWeightsSave(GadgetPtr g, BaseContainer& weights) {
  // The host writes into a fresh container, so weights keeps its old content if the command fails.
  BaseContainer fresh;
  if (!OnGadget(DLGCMD_GROUPWEIGHTS_SAVE, g, 0, 0, &fresh)) return false;
  weights = fresh;
  return true;
}
Bool GeDialog::GroupWeightsLoad(GadgetPtr g, const BaseContainer& weights) {
  // The data pointer is the one that GroupWeightsSave has filled, hence the cast from const.
  return OnGadget(DLGCMD_GROUPWEIGHTS_LOAD, g, 0, 0, const_cast<BaseContainer*>(&weights));
}
Bool GeDialog::HideElement(GadgetPtr g, Bool hide) {
  return OnGadget(DLGCMD_HIDE_ELEMENT, g, hide);
}
Bool GeDialog::SetDefaultColor(GadgetPtr g, int32 colorid, const LVector& color) {
  // The pen of -1 says that the colour is in the vector; the other overload names a pen and gives
  // no vector.
  return OnGadget(DLGCMD_SET_DEFAULTCOLOR, g, colorid, -1, const_cast<LVector*>(&color));
}
Bool GeDialog::SetDefaultColor(GadgetPtr g, int32 colorid, int32 pen) {
  return OnGadget(DLGCMD_SET_DEFAULTCOLOR, g, colorid, pen);
}

// Groups ---------------------------------------------------------------------------------------

Bool GeDialog::TabGroupBegin(int32 id, int32 flags, int32 tabtype) {
  // Group calls have table entries of their own and do not pass through Send.
  return cd ? Dlg()->TabGroupBegin(cd, id, flags, tabtype) : false;
}
Bool GeDialog::GroupBegin(int32 id, int32 flags, int32 cols, int32 rows, const String& title,
                          int32 groupflags) {
  return cd ? Dlg()->GroupBegin(cd, id, flags, cols, rows, title.Store(), groupflags) : false;
}
Bool GeDialog::GroupSpace(int32 spacex, int32 spacey) {
  return cd ? Dlg()->GroupSpace(cd, spacex, spacey) : false;
}
Bool GeDialog::GroupBorderSpace(int32 left, int32 top, int32 right, int32 bottom) {
  return cd ? Dlg()->GroupBorderSpace(cd, left, top, right, bottom) : false;
}
Bool GeDialog::GroupBorder(uint32 borderstyle) {
  // The title bit is added to whatever style is given. GroupBorderNoTitle passes the style
  // unchanged, so a caller who sets that bit there still gets it.
  return cd ? Dlg()->GroupBorder(cd, borderstyle | BORDER_WITH_TITLE) : false;
}
Bool GeDialog::GroupBorderNoTitle(uint32 borderstyle) {
  return cd ? Dlg()->GroupBorder(cd, borderstyle) : false;
}
Bool GeDialog::GroupEnd() { return cd ? Dlg()->GroupEnd(cd) : false; }

// Layout from resources, found gadgets --------------------------------------------------------

Bool GeDialog::LoadDialogResource(int32 id, GeResource* lr, int32 flags) {
  // Without a resource of its own the dialog is loaded from the global one.
  GeResource& from = lr ? *lr : resource;
  return Dlg()->LoadDialogResource(
      cd, id, reinterpret_cast<HxfLocalResource*>(from.GetLocalResource()), flags);
}

// The second argument is ignored and the search goes by identifier alone, so the caller must know
// which type of GUI it gets back.
HxfGadget* GeDialog::FindCustomGui(int32 id, int32) { return Dlg()->FindCustomGui(cd, id); }

Bool GeDialog::Enable(GadgetPtr g, Bool enable) {
  return cd ? Dlg()->Enable(cd, g.id, g.gadget, enable) : false;
}
Bool GeDialog::IsEnabled(GadgetPtr g) { return cd ? Dlg()->IsEnabled(cd, g.id, g.gadget) : false; }
Bool GeDialog::SetPopup(GadgetPtr g, const BaseContainer& items) {
  return cd ? Dlg()->SetPopup(cd, g.id, g.gadget, items.Store()) : false;
}
Bool GeDialog::GetItemDim(GadgetPtr g, int32* x, int32* y, int32* w, int32* h) {
  return Dlg()->GetItemDim(cd, g.id, g.gadget, x, y, w, h);
}
Bool GeDialog::SetVisibleArea(int32 scrollgroupid, int32 x1, int32 y1, int32 x2, int32 y2) {
  return Dlg()->SetVisibleArea(cd, scrollgroupid, x1, y1, x2, y2);
}
Bool GeDialog::GetVisibleArea(int32 scrollgroupid, int32* x1, int32* y1, int32* x2, int32* y2) {
  return Dlg()->GetVisibleArea(cd, scrollgroupid, x1, y1, x2, y2);
}

// Interface functions without a dialog ----------------------------------------------------------

int32 ShowPopupMenu(CDialog* parent, int32 screenx, int32 screeny, const BaseContainer& items,
                    int32 flags, int32* res) {
  return Dlg()->ShowPopupMenu(parent, screenx, screeny, items.Store(), flags, res);
}

String Shortcut2String(int32 qualifier, int32 key) {
  // The host builds this text in place, so it is not initialised first.
  String text{HxfHostBuilt{}};
  Dlg()->Shortcut2String(qualifier, key, text.Store());
  return text;
}

String Shortcut2String(const BaseContainer& shortcut) {
  String text;
  for (int32 n = 0;; ++n) {
    // Each keystroke takes two entries at a step of ten: qualifier and key are at 0 and 1 for the
    // first, 10 and 11 for the second, 20 and 21 for the third.
    const int32 qualifier = shortcut.GetLong(10 * n);
    const int32 key = shortcut.GetLong(10 * n + 1);
    // A key of 0 is the only end mark. If the first key is 0 the text stays empty, and keystrokes
    // behind a gap are not reached.
    if (key == 0) break;
    // The separator goes before every keystroke but the first, so two keystrokes A and B give A~B
    // with none left over at the end.
    if (n > 0) text = text + String("~");
    text = text + Shortcut2String(qualifier, key);
  }
  return text;
}

Bool RemoveLastCursorInfo(void (*fn)()) { return Dlg()->RemoveLastCursorInfo(fn); }
