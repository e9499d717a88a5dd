// What the render job and the sequence job share: the job object with its document copy, the
// render settings it rewrites and restores, the camera folders, one render through one rig
// camera, and the list of started jobs that releases them once their thread has ended.
#ifndef OCUL_JOB_H
#define OCUL_JOB_H

#include "../_api/hxf_document.h"
#include "../_api/hxf_filename.h"
#include "../_api/hxf_render.h"
#include "../_api/hxf_thread.h"
#include "OculRig.h"

class BaseBitmap;
class OculDialog;
class OculJobSettings;
class OculOutput;

// What a job hands its progress hook with each render call.
struct RenderProgressData {
  String cameraName;
  int32 camera = 0;         // 1 to RIG_CAMERA_COUNT
  double frame = 0.0;       // frame number being rendered
  double frameCount = 0.0;  // frame steps in the range
  int32 render = 0;         // index of this render in the job's run
  int32 renderCount = 0;    // renders the run makes when nothing stops it
  OculDialog* dialog = nullptr;
  // What the status line shows of this render already: a hook call reports only changes, as
  // the renderer calls it for every tile.
  int32 shownPercent = -1;
  Bool textShown = false;
};

// Shows the overall progress x and the status text textOf makes, in the status line and in
// the record's dialog; the text is made only when it is shown.
void OculShowProgress(RenderProgressData& record, double x,
                      String (*textOf)(const RenderProgressData&));

typedef void (*OculProgressHookFn)(double, RENDERPROGRESSTYPE, void*);

class OculJob : public HXFThread {
 public:
  // Ends the thread without waiting: the owner destroys a job only once Main has returned.
  ~OculJob() override;

  // The job owns doc from now on.
  virtual void SetDocument(BaseDocument* doc) { document = doc; }
  // Not owned; must outlive Main.
  virtual void SetDialog(OculDialog* dlg) { dialog = dlg; }

 protected:
  // Renders the document through rig camera c with settings into its camera folder. False
  // when the rig lacks the camera; the user has then been told.
  Bool RenderCamera(int32 c, OculJobSettings& settings, const OculOutput& output,
                    OculProgressHookFn hook, RenderProgressData& record);
  // An escape key event stops the job, and the stop stays raised after the event is taken.
  Bool EscapePressed();

  BaseDocument* document = nullptr;
  OculDialog* dialog = nullptr;

 private:
  friend class OculJobList;
  OculJob* nextStarted = nullptr;
};

// The active render settings of a document as a job rewrites them for each render, with the
// copy taken at the start that restores them at the end.
class OculJobSettings {
 public:
  explicit OculJobSettings(BaseDocument* doc);
  ~OculJobSettings();
  OculJobSettings(const OculJobSettings&) = delete;
  OculJobSettings& operator=(const OculJobSettings&) = delete;

  // False when the document has no render settings or the copy could not be made.
  Bool Ready() const { return renderData && saved; }
  RenderData* Data() const { return renderData; }
  BaseContainer& Current() { return current; }
  // The bitmap every render of the run draws into, of the settings' size; null when it could
  // not be made (the renderer then only writes the files).
  BaseBitmap* Target() const { return target; }
  // Stores the current values into the render settings.
  void Apply();
  void Restore();

 private:
  RenderData* renderData;
  BaseContainer current;
  BaseContainer* saved = nullptr;
  BaseBitmap* target = nullptr;
};

// The output path split into its folder F and file name N; camera c renders to F/cam00c/N.
class OculOutput {
 public:
  // Creates F when missing, a relative path taken in the folder of doc's scene file (as the host
  // renders it; a scene never saved keeps the working folder). False, after telling the user,
  // when the settings name no path.
  Bool Prepare(const BaseContainer& settings, BaseDocument* doc);
  // The camera's path, its folder created when missing.
  Filename CameraPath(int32 c) const;

 private:
  Filename folder;
  Filename file;
};

// Clones doc (null stays null) for a job to own.
BaseDocument* OculCopyDocument(BaseDocument* doc);

// Hands the copy to job and starts it. The job is kept until its thread has ended; when it
// was not allocated or cannot start, it and the copy are released and the answer is false.
Bool OculStartJob(OculJob* job, BaseDocument* copy, OculDialog* dialog);

// The same for an owner that keeps the job (the control dialog) and releases it with
// OculReleaseJob; when it cannot start, only the copy's ownership has passed to the job.
Bool OculStartOwnedJob(OculJob* job, BaseDocument* copy, OculDialog* dialog);

// Releases a job its owner keeps (null is nothing), after its thread has ended: a job still
// running is stopped and waited for first.
void OculReleaseJob(OculJob* job);

// Ends every started job, waits for it and releases it: the plug-in's end.
void OculReleaseJobs();

#endif
