#include "OculJob.h"

#include "../_api/hxf_basebitmap.h"
#include "../_api/hxf_basedraw.h"
#include "../_api/hxf_filesystem.h"
#include "../_api/hxf_general.h"
#include "../_api/hxf_memory.h"
#include "../_api/hxf_object.h"
#include "../_api/hxf_resource.h"
#include "OculControlDlg.h"
#include "OculIds.h"

namespace {

const char* const kNoOutputPath = "The render settings have no output path.";

// "/out", "\\server\out" and "C:\out" name their folder whole; "out/demo.png" does not.
Bool IsRelative(const Filename& path) {
  char start[3] = {0, 0, 0};
  path.GetString().GetText(start, sizeof start);
  return start[0] != '/' && start[0] != '\\' && start[1] != ':';
}

void CreateFolder(const Filename& folder) {
  if (!GeFExist(folder, true)) GeFCreateDir(folder);
}

// Makes rig camera c the render view's camera; null, after telling the user, when it is missing.
BaseObject* UseRigCamera(BaseDocument* doc, int32 c) {
  BaseObject* camera = doc->SearchObject(OculRigCameraName(c));
  if (!camera) {
    GeOutString(GeLoadString(IDS_CAMERA_MISSING), GEMB_OK);
    return nullptr;
  }
  if (BaseDraw* view = doc->GetRenderBaseDraw()) view->SetViewCamera(camera, false);
  return camera;
}

}  // namespace

// Started jobs, newest first; touched on the main thread only.
class OculJobList {
 public:
  static void Add(OculJob* job) {
    job->nextStarted = first;
    first = job;
  }
  // Releases the jobs whose thread has ended.
  static void ReapFinished() {
    // link is the pointer that leads to the job, so the first job and a later one unlink alike:
    // with A, B, C listed and B ended, A's nextStarted becomes C and A stays first.
    for (OculJob** link = &first; *link;) {
      OculJob* job = *link;
      if (job->IsActive()) {
        link = &job->nextStarted;
        continue;
      }
      *link = job->nextStarted;
      DeleteObj(job);
    }
  }
  static void ReleaseAll() {
    while (OculJob* job = first) {
      first = job->nextStarted;
      // The wait must come before the delete: the destructor ends the thread without waiting and
      // then frees the document Main works on.
      job->End(true);
      DeleteObj(job);
    }
  }

 private:
  static OculJob* first;
};

OculJob* OculJobList::first = nullptr;

OculJob::~OculJob() {
  End(false);
  BaseDocument::Free(document);
  StatusClear();
}

Bool OculJob::RenderCamera(int32 c, OculJobSettings& settings, const OculOutput& output,
                           OculProgressHookFn hook, RenderProgressData& record) {
  BaseObject* camera = UseRigCamera(document, c);
  if (!camera) return false;
  BaseContainer& s = settings.Current();
  // output still holds the path as it was before the first render, so camera 2 writes to
  // F/cam002/N and not to a folder inside camera 1's.
  s.SetFilename(RS_PATH, output.CameraPath(c));
  settings.Apply();
  record.cameraName = camera->GetName();
  record.camera = c;
  record.dialog = dialog;
  // The camera name may have changed, so the text is due again; shownPercent stays, as the
  // percentage runs on across the renders.
  record.textShown = false;
  RenderDocument(document, s, hook, &record, settings.Target(), RENDERFLAGS_EXTERNAL,
                 GetBaseThread());
  // Later renders get the stopped thread and return at once.
  if (CheckBreak()) End(false);
  return true;
}

void OculShowProgress(RenderProgressData& record, double x,
                      String (*textOf)(const RenderProgressData&)) {
  const int32 percent = int32(x * 100.0);
  if (percent != record.shownPercent) {
    // An open dialog sets the status bar beside its own bar.
    if (!record.dialog || !record.dialog->ShowsProgress()) StatusSetBar(percent);
    record.shownPercent = percent;
  }
  if (record.textShown && !record.dialog) return;
  const String text = textOf(record);
  if (!record.textShown) {
    StatusSetText(text);
    record.textShown = true;
  }
  if (!record.dialog) return;
  record.dialog->SetProgress(x, text);
  record.dialog->UpdateProgress();
}

Bool OculJob::EscapePressed() {
  // A fresh container for each event: an answer without a key code must not read an earlier one.
  BaseContainer keyEvent;
  if (!GetInputEvent(BFM_INPUT_KEYBOARD, keyEvent)) return false;
  if (keyEvent.GetLong(BFM_INPUT_CHANNEL) != KEY_ESC) return false;
  // Taking the event empties the queue: the stop request keeps the job stopped after it.
  End(false);
  return true;
}

OculJobSettings::OculJobSettings(BaseDocument* doc) : renderData(doc->GetActiveRenderData()) {
  if (!renderData) return;
  renderData->GetData(&current);
  saved = current.GetClone(0, nullptr);
  // One bitmap for the whole run: the size stays, and a frame-sized block per render would
  // cost more than the job's own work.
  target = BaseBitmap::Alloc();
  if (target) target->Init(current.GetLong(RS_WIDTH), current.GetLong(RS_HEIGHT), 24, 0);
}

OculJobSettings::~OculJobSettings() {
  BaseBitmap::Free(target);
  delete saved;
}

void OculJobSettings::Apply() { renderData->SetData(&current, true); }

void OculJobSettings::Restore() { renderData->SetData(saved, true); }

Bool OculOutput::Prepare(const BaseContainer& settings, BaseDocument* doc) {
  Filename path = settings.GetFilename(RS_PATH);
  if (!path.Content()) {
    GeOutString(String(kNoOutputPath), GEMB_OK);
    return false;
  }
  const Filename sceneFolder = doc ? doc->GetDocumentPath() : Filename();
  if (IsRelative(path) && sceneFolder.Content()) path = sceneFolder + path;
  folder = path.GetDirectory();
  file = path.GetFile();
  CreateFolder(folder);
  return true;
}

Filename OculOutput::CameraPath(int32 c) const {
  const Filename cameraFolder = folder + Filename(String("cam00") + String::IntToString(c));
  CreateFolder(cameraFolder);
  return cameraFolder + file;
}

BaseDocument* OculCopyDocument(BaseDocument* doc) {
  if (!doc) return nullptr;
  return static_cast<BaseDocument*>(doc->GetClone(COPYFLAGS_DOCUMENT, nullptr));
}

Bool OculStartOwnedJob(OculJob* job, BaseDocument* copy, OculDialog* dialog) {
  if (!job) {
    BaseDocument::Free(copy);
    return false;
  }
  job->SetDocument(copy);
  job->SetDialog(dialog);
  return job->Start(THREADMODE_ASYNCHRONOUS, THREADPRIORITY_BELOW);
}

Bool OculStartJob(OculJob* job, BaseDocument* copy, OculDialog* dialog) {
  OculJobList::ReapFinished();
  if (!OculStartOwnedJob(job, copy, dialog)) {
    // A job that was allocated but did not start owns the copy, and its destructor frees it.
    DeleteObj(job);
    return false;
  }
  // Only started jobs are listed, so ReapFinished can take an inactive one as ended.
  OculJobList::Add(job);
  return true;
}

void OculReleaseJob(OculJob* job) {
  if (!job) return;
  job->End(true);
  DeleteObj(job);
}

void OculReleaseJobs() { OculJobList::ReleaseAll(); }
