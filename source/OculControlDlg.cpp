#include "OculControlDlg.h"

#include "../_api/hxf_bitmapbutton.h"
#include "../_api/hxf_description.h"
#include "../_api/hxf_document.h"
#include "../_api/hxf_general.h"
#include "../_api/hxf_memory.h"
#include "../_api/hxf_object.h"
#include "../_api/hxf_resource.h"
#include "OculCommands.h"
#include "OculIds.h"
#include "OculJob.h"
#include "OculRegister.h"
#include "OculRender.h"
#include "OculRenderSeq.h"

namespace {

// The about box's texts, in the host's system character set (code 4): Windows-1252 on Windows,
// UTF-8 elsewhere.
constexpr int32 kSystemEncoding = 4;
#ifdef _WIN32
#define OCUL_REGISTERED_SIGN "\xAE"
#define OCUL_COPYRIGHT_SIGN "\xA9"
#else
#define OCUL_REGISTERED_SIGN "\xC2\xAE"
#define OCUL_COPYRIGHT_SIGN "\xC2\xA9"
#endif
const char kAboutTitle[] =
    "OculaneCamera" OCUL_REGISTERED_SIGN " for Hexaform" OCUL_REGISTERED_SIGN;
const char kAboutNotice[] =
    "Copyright " OCUL_COPYRIGHT_SIGN " 2026 the Oculane developers. Made for eight-view displays.";

// Only the 32-bit Windows build empties the progress step's extra group when it shows the step.
#if defined(_WIN32) && !defined(_WIN64)
constexpr Bool kFlushProgressExtra = true;
#else
constexpr Bool kFlushProgressExtra = false;
#endif
const char kAboutWeb[] = "For more information visit:\nhttps://oculane.example/hexaform";

String SystemText(const char* text) {
  String s;
  s.SetText(text, -1, kSystemEncoding);
  return s;
}

// These are matched against names in the scene. If the rig's objects were renamed, the wizard
// would stay at its merge step; if the entry were, SwitchRigOn would change nothing.
const char kControlName[] = "World Oculane Control";
const char kFrameName[] = "Oculane Frame";
const char kSwitchName[] = "Switch";

// The document of a dialog whose scene the user has closed is not touched any more.
void TellDocumentClosed() {
  MessageDialog(
      String("The scene of this Oculane dialog has been closed. Open the dialog "
             "again from the scene you want to render."));
}

// "0:07" or "1:02:07".
String ClockText(int32 seconds) {
  auto twoDigits = [](int32 n) {
    return (n < 10 ? String("0") : String()) + String::IntToString(n);
  };
  if (seconds >= 3600)
    return String::IntToString(seconds / 3600) + String(":") + twoDigits(seconds / 60 % 60) +
           String(":") + twoDigits(seconds % 60);
  return String::IntToString(seconds / 60) + String(":") + twoDigits(seconds % 60);
}

// "; 0:12 elapsed, 0:30 left" since started, with what is left at the pace so far, as the
// host's status line tells them; empty before a job has started.
String TimesText(time_t started, int32 percent) {
  if (!started) return String();
  const double elapsed = difftime(time(nullptr), started);
  const String text = String("; ") + ClockText(int32(elapsed + 0.5)) + String(" elapsed");
  if (percent <= 0) return text;
  return text + String(", ") + ClockText(int32(elapsed * (100 - percent) / percent + 0.5)) +
         String(" left");
}

}  // namespace

OculDialog::OculDialog(BaseDocument* doc) : document(doc) {
  // Both pointers stay null without a document or active render data, so they are tested before
  // use.
  renderData = doc ? doc->GetActiveRenderData() : nullptr;
  renderSettings = renderData ? renderData->GetDataInstance() : nullptr;
}

OculDialog::~OculDialog() {
  // The jobs were started with a pointer to this dialog, so they are released before its members
  // are destroyed.
  OculReleaseJob(renderJob);
  OculReleaseJob(sequenceJob);
}

void OculDialog::SetProgress(double value, const String& text) {
  // Value and text change under one lock, so a reader on another thread does not get the new value
  // with the old text.
  lock.Lock();
  progress = value;
  progressText = text;
  lock.Unlock();
}

Bool OculDialog::ShowsProgress() {
  lock.Lock();
  const Bool open = windowOpen;
  lock.Unlock();
  return open;
}

double OculDialog::GetProgress(String* text) {
  lock.Lock();
  const double value = progress;
  if (text) *text = progressText;
  lock.Unlock();
  return value;
}

Bool OculDialog::DocumentIsOpen() {
  if (!document) return false;
  // Compares addresses only and reads nothing through `document`, which may already be gone.
  // Whatever uses the document has to ask here first.
  for (BaseDocument* open = GetFirstDocument(); open;
       open = static_cast<BaseDocument*>(open->GetNext()))
    if (open == document) return true;
  return false;
}

Bool OculDialog::HasRunningJob() {
  return (renderJob && renderJob->IsActive()) || (sequenceJob && sequenceJob->IsActive());
}

Bool OculDialog::CreateLayout() {
  if (!GeDialog::CreateLayout()) return false;
  if (!LoadDialogResource(DLG_OCUL_CONTROL, nullptr, 0)) return false;
  lock.Lock();
  windowOpen = true;
  lock.Unlock();
  // Several scenes may each have a control dialog open.
  if (DocumentIsOpen()) SetTitle(String("Oculane: ") + document->GetDocumentName().GetFileString());
  // A layout without the image button still opens, without the header.
  auto* header =
      reinterpret_cast<BitmapButtonCustomGui*>(FindCustomGui(BMP_HEADER, CUSTOMGUI_BITMAPBUTTON));
  if (header) header->SetImage(GeGetPluginPath() + Filename("res") + Filename("header.tif"), false);
  // A window built anew has no timer (the host stops it when the window closes), and one
  // brought back while its job runs follows that job again.
  timerMs = 0;
  UpdateWizard(HasRunningJob() ? WIZARD_STATE_PROGRESS : WIZARD_STATE_AUTO);
  return true;
}

Bool OculDialog::InitValues() {
  if (!DocumentIsOpen()) return false;
  RenderData* active = document->GetActiveRenderData();
  // Without render data the dialog still opens, with the path field left as it is.
  if (!active) return true;
  BaseContainer settings;
  active->GetData(&settings);
  SetFilename(FN_OUTPUT_PATH, settings.GetFilename(RS_PATH), 0);
  return true;
}

int32 OculDialog::Message(const BaseContainer& msg, BaseContainer& result) {
  return GeDialog::Message(msg, result);
}

void OculDialog::Timer(const BaseContainer&) { UpdateProgress(); }

void OculDialog::DestroyWindow() {
  lock.Lock();
  windowOpen = false;
  lock.Unlock();
}

Bool OculDialog::SetTimerOnce(int32 ms) {
  // The interval is remembered so that asking again for the same one does not set the timer anew.
  if (ms == timerMs) return true;
  timerMs = ms;
  return SetTimer(ms);
}

void OculDialog::ShowStep(Bool merge, Bool switchRig, Bool render, Bool progressShown) {
  // HideElement takes the opposite of what the parameters say, hence the negations. Callers pass
  // exactly one true, so one group is visible at a time.
  HideElement(GRP_WIZARD_MERGE, !merge);
  HideElement(GRP_WIZARD_SWITCH, !switchRig);
  HideElement(GRP_WIZARD_RENDER, !render);
  HideElement(GRP_WIZARD_PROGRESS, !progressShown);
}

// Sets every user-data entry of the control object named "Switch" to 1.
void OculDialog::SwitchRigOn() {
  // Reads `document` without a check; UpdateWizard has made sure that it is open.
  BaseObject* control = document->SearchObject(String(kControlName));
  DynamicDescription* description = control ? control->GetDynamicDescription() : nullptr;
  if (!description) return;
  void* handle = description->BrowseInit();
  DescID id;
  const BaseContainer* entry = nullptr;
  while (handle && description->BrowseGetNext(handle, &id, &entry)) {
    if (!entry || entry->GetString(1).Compare(String(kSwitchName)) != 0) continue;
    control->SetParameter(id, GeData(int32(1)), DESCFLAGS_SET_USERINTERACTION);
    EventAdd(EVENT_0);
  }
  // Ends the browse begun by BrowseInit; the early return above comes before there is a handle to
  // free.
  description->BrowseFree(handle);
}

void OculDialog::SendStatusBar(Bool withFraction, double fraction) {
  BaseContainer msg(MSG_STATUSBAR);
  msg.SetBool(STATUSBAR_RUNNING, true);
  msg.SetBool(STATUSBAR_SPIN, true);
  // Left out when a job has just been started and there is no value to show yet.
  if (withFraction) msg.SetReal(STATUSBAR_FRACTION, fraction);
  SendMessage(CG_PROGRESS_BAR, msg);
}

Bool OculDialog::UpdateWizard(int32 state) {
  if (!DocumentIsOpen()) return false;
  if (!document->SearchObject(String(kControlName)) || !document->SearchObject(String(kFrameName)))
    state = WIZARD_STATE_NO_RIG;
  else if (state == WIZARD_STATE_AUTO)
    state = document->SearchObject(String(kFrameName))->GetEditorMode() == MODE_OFF
                ? WIZARD_STATE_RENDER
                : WIZARD_STATE_SWITCH;
  switch (state) {
    case WIZARD_STATE_NO_RIG:
      ShowStep(true, false, false, false);
      break;
    case WIZARD_STATE_SWITCH:
      ShowStep(false, true, false, false);
      break;
    case WIZARD_STATE_RENDER:
      SwitchRigOn();
      ShowStep(false, false, true, false);
      break;
    case WIZARD_STATE_PROGRESS:
      ShowStep(false, false, false, true);
      if (kFlushProgressExtra) LayoutFlushGroup(GRP_PROGRESS_EXTRA);
      SendStatusBar(false, 0.0);
      LayoutChanged(DLG_OCUL_CONTROL);
      SetTimerOnce(PROGRESS_TIMER_MS);
      return true;
    default:
      return true;
  }
  LayoutChanged(DLG_OCUL_CONTROL);
  return true;
}

void OculDialog::ShowAbout() {
  MessageDialog(SystemText(kAboutTitle) + String("\n\n") + SystemText(kAboutNotice) +
                String("\n\n") + SystemText(kAboutWeb));
}

Bool OculDialog::Command(int32 id, const BaseContainer&) {
  if (id == BMP_HEADER) {
    ShowAbout();
    return true;
  }
  const Bool acts = id == BTN_MERGE_RIG || id == BTN_SWITCH_RIG || id == BTN_RENDER ||
                    id == BTN_RENDER_SEQ || id == BTN_STOP;
  // Other elements, such as the path field, send their ids here too and need no action.
  if (!acts) return true;
  // Handled before the check for a closed scene, because a job works on its own copy and must
  // still be stoppable once the scene is gone.
  if (id == BTN_STOP) {
    if (QuestionDialog(IDS_CONFIRM_STOP)) StopOculThread();
    return true;
  }
  if (!DocumentIsOpen()) {
    TellDocumentClosed();
    return true;
  }
  switch (id) {
    case BTN_MERGE_RIG:
      // Into the dialog's own document, whichever is active: the wizard follows that one.
      OculMergeRigInto(document);
      UpdateWizard(WIZARD_STATE_SWITCH);
      break;
    case BTN_SWITCH_RIG:
      UpdateWizard(WIZARD_STATE_RENDER);
      break;
    default:
      // Stores the chosen path in the render settings before StartOculThread copies the document,
      // so that the copy carries it.
      if (renderData && renderSettings) GetFilename(FN_OUTPUT_PATH, renderSettings, RS_PATH);
      // If the start fails there is no active job, and the next tick takes the wizard back to its
      // render step.
      StartOculThread(id == BTN_RENDER_SEQ ? 1 : 0);
      UpdateWizard(WIZARD_STATE_PROGRESS);
      break;
  }
  return true;
}

Bool OculDialog::StartOculThread(int32 sequence) {
  BaseDocument* copy = OculCopyDocument(document);
  if (!copy) return false;
  jobStarted = time(nullptr);
  if (sequence) {
    OculReleaseJob(sequenceJob);
    sequenceJob = NewObj<OculSeqThread>();
    return OculStartOwnedJob(sequenceJob, copy, this);
  }
  OculReleaseJob(renderJob);
  renderJob = NewObj<OculThread>();
  return OculStartOwnedJob(renderJob, copy, this);
}

void OculDialog::StopOculThread() {
  if (renderJob && renderJob->IsActive()) renderJob->End(false);
  if (sequenceJob && sequenceJob->IsActive()) sequenceJob->End(false);
}

void OculDialog::UpdateProgress() {
  // Only the main thread may touch the display; a call from another thread does nothing, and the
  // next timer tick shows the progress instead.
  if (GeIsMainThread()) ShowProgress();
}

void OculDialog::ShowJobFinished() {
  // `renderSettings` belongs to the document, so ShowProgress calls this only after it has found
  // the scene open.
  const Filename path =
      renderSettings ? renderSettings->GetFilename(RS_PATH, Filename()) : Filename();
  MessageDialog(GeLoadString(IDS_JOB_DONE_1) + String("\n") + GeLoadString(IDS_JOB_DONE_2) +
                String("\n") + path.GetString());
}

// Once its scene is closed and its job has ended, the dialog has nothing more to follow: it
// stops its timer and shows its render step, whose buttons say why they do nothing.
void OculDialog::ShowClosedScene() {
  SetTimerOnce(0);
  ShowStep(false, false, true, false);
  LayoutChanged(DLG_OCUL_CONTROL);
}

// Both bars from one figure, set together on this thread.
void OculDialog::ShowBar(double value, const String& text) {
  const int32 percent = int32(value * 100.0);
  SendStatusBar(true, percent / 100.0);
  StatusSetBar(percent);
  SetString(TXT_STATUS, text + TimesText(jobStarted, percent), 0, 0);
  LayoutChanged(DLG_OCUL_CONTROL);
}

void OculDialog::ShowProgress() {
  String text;
  const double value = GetProgress(&text);
  // A running job is shown first, even when its scene is closed. The scene matters only once the
  // job has ended.
  if (HasRunningJob()) {
    ShowBar(value, text);
    return;
  }
  if (!DocumentIsOpen()) {
    ShowClosedScene();
    return;
  }
  // A job stopped at, say, 0.4 stays below 1 and goes back to the render step without the message.
  if (value >= 1.0) {
    // The hooks' last report comes from the job's thread, which leaves the display to this
    // one: the bar shows it before the user is told, not the tick before.
    ShowBar(value, text);
    ShowJobFinished();
    // Without the reset, the next tick would find 1.0 again and repeat the message.
    SetProgress(0.0, text);
  }
  UpdateWizard(WIZARD_STATE_RENDER);
}

// The command that opens the dialog. It keeps every dialog it made and releases those whose
// window is closed and whose jobs have ended, and all of them when the plug-in ends.
class OculControlDlg : public CommandData {
 public:
  ~OculControlDlg() override {
    while (OculDialog* d = dialogs) {
      // The head moves on before the delete, since the link is lost with the dialog.
      dialogs = d->nextDialog;
      DeleteObj(d);
    }
  }

  Bool Execute(BaseDocument* doc) override {
    ReleaseClosedDialogs();
    // Each call makes a new dialog bound to its document, so several scenes can have one open at
    // once. `dialog` is the newest, `dialogs` the head of the list of all.
    OculDialog* made = NewObj<OculDialog>(doc);
    if (!made) return false;
    made->nextDialog = dialogs;
    dialogs = dialog = made;
    return dialog->Open(DLG_TYPE_NONMODAL, ID_OCUL_CONTROL_DLG, -1, -1, 400, 200, 0);
  }

  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }

  // A layout restored before any Execute brings back a dialog for the active document.
  Bool RestoreLayout(void* layout) override {
    ReleaseClosedDialogs();
    // The newest dialog is reused if it is still there; otherwise one is made and linked as in
    // Execute.
    if (!dialog) {
      OculDialog* made = NewObj<OculDialog>(GetActiveDocument());
      if (!made) return false;
      made->nextDialog = dialogs;
      dialogs = dialog = made;
    }
    return dialog->RestoreLayout(ID_OCUL_CONTROL_DLG, 0, layout);
  }

 private:
  void ReleaseClosedDialogs() {
    // `link` is the address of the pointer that leads to the current dialog, so the head and later
    // entries are unlinked in the same way.
    for (OculDialog** link = &dialogs; *link;) {
      OculDialog* d = *link;
      // A dialog with a running job is kept even when its window is closed, because the job still
      // holds a pointer to it.
      if (d->IsOpen() || d->HasRunningJob()) {
        link = &d->nextDialog;
        continue;
      }
      *link = d->nextDialog;
      // Otherwise RestoreLayout would take the freed dialog for a live one.
      if (d == dialog) dialog = nullptr;
      DeleteObj(d);
    }
  }

  OculDialog* dialog = nullptr;
  OculDialog* dialogs = nullptr;
};

Bool RegisterOculControlDlg() {
  return RegisterOculCommand<OculControlDlg>(ID_OCUL_CONTROL_DLG, IDS_CONTROLDLG_NAME,
                                             IDS_CONTROLDLG_HELP);
}
