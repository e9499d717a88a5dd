// General group: rendering a document through its render view into files and a bitmap.
#include <tbb/parallel_for.h>

#include "../hosting/host.h"
#include "../hosting/nodes.h"
#include "../hosting/scene_values.h"
#include "../image/bitmap.h"
#include "general.h"
#include "render/document_render.h"
#include "render/scene_adapter.h"
#include "stop_check.h"
#include "stores.h"

namespace hexaform::general_group {

namespace {

// The last picture, where the caller's bitmap has its size.
void copyInto(const render::Image& image, HxfBitmap* target) {
  auto* bitmap = reinterpret_cast<Bitmap*>(target);
  // No scaling is done: a bitmap of any other size, a null one or an empty image leaves the target
  // as it was.
  if (!bitmap || image.empty() || bitmap->width() != image.width() ||
      bitmap->height() != image.height())
    return;
  const std::vector<uint8_t> rgba = image.toSrgb8();
  // Rows side by side: a rig view's copy would otherwise be a tenth of its time on one core.
  tbb::parallel_for(0, image.height(), [&](int y) {
    // Each task writes only the pixels of its own row, so the rows can run at once without a lock.
    for (int x = 0; x < image.width(); ++x) {
      // Four bytes per pixel, row after row: at width 640, the pixel x 3, y 2 starts at (2 * 640 +
      // 3) * 4 = 5132. The cast to size_t comes before the product so that large pictures do not
      // overflow an int. The fourth byte is not copied.
      const uint8_t* p = &rgba[(size_t(y) * image.width() + x) * 4];
      bitmap->setPixel(x, y, {p[0], p[1], p[2]});
    }
  });
}

int32 resultOf(render::RenderStatus status) {
  switch (status) {
    case render::RenderStatus::Completed:
      return RENDERRESULT_OK;
    case render::RenderStatus::Stopped:
      return RENDERRESULT_USERBREAK;
    case render::RenderStatus::Failed:
      // Failed leaves the switch and shares the last return with any value outside the
      // enumeration, so an unexpected status is never reported as success.
      break;
  }
  return RENDERRESULT_FAILED;
}

// The files of one render call, for its journal record.
struct RenderedFiles {
  nlohmann::json written = nlohmann::json::array(), kept = nlohmann::json::array();
};

nlohmann::json renderRecord(const scene::Document& doc, const render::SequenceSettings& sequence,
                            const render::DocumentRenderOutcome& rendered,
                            const RenderedFiles& files) {
  const render::SequenceOutcome& outcome = rendered.sequence;
  const scene::View* view = doc.renderView();
  nlohmann::json frames = nlohmann::json::array();
  for (const render::SequenceFrame& frame :
       render::planSequence(sequence, render::documentTimesOf(doc)).frames)
    frames.push_back(frame.number);
  return {{"time", {doc.time.num, doc.time.den}},
          {"frames", frames},
          {"camera", view && view->camera ? view->camera->name : ""},
          {"path", sequence.outputPath.string()},
          {"files", files.written},
          {"skipped", files.kept},
          {"status", resultOf(outcome.status)},
          {"message", outcome.message},
          {"problems", rendered.problems}};
}

// Where a render stopped and what the run had written by then, on the console and in the
// status line once the job has cleared it.
void tellStopped(Host& host, const std::string& camera, const render::SequenceOutcome& outcome) {
  const std::string line =
      "render " + outcome.reason + ", camera " + camera + "; " + host.runReport().filesWritten();
  host.print(line);
  host.console().noteStatus(line);
}

// "frame 3, camera Oculane Camera 5": the last frame the render planned.
std::string placeOf(const std::string& camera, const render::SequenceOutcome& outcome) {
  const std::string frame =
      outcome.lastFrame ? "frame " + std::to_string(*outcome.lastFrame) : "no frame";
  return frame + ", camera " + camera;
}

}  // namespace

int32 RenderDocument(HxfNode* docHandle, HxfRenderHook hook, void* data, HxfBitmap* bmp,
                     const HxfContainerStore* settings, int32, HxfThread* thread) {
  Host& host = Host::current();
  scene::Document* doc = Nodes::document(docHandle);
  if (!doc || !settings) {
    host.runReport().rendered(RunReport::Outcome::Failed, "there is no document to render", {});
    return RENDERRESULT_FAILED;
  }
  const render::SequenceSettings sequence =
      host.rendering().sequenceOf(sceneSettings(containerOf(settings)), doc->folder);
  render::SequenceHooks hooks;
  RenderedFiles files;
  hooks.file = [&](const std::filesystem::path& file, render::FrameFile what) {
    (what == render::FrameFile::Kept ? files.kept : files.written).push_back(file.string());
    host.renderedFile(file, what);
  };
  hooks.progress = [&](double p) {
    if (hook) hook(p, RENDERPROGRESSTYPE_DURINGRENDERING, data);
  };
  hooks.stop = stopCheckOf(thread);

  host.runReport().starting();
  render::DocumentRenderOutcome rendered =
      render::renderDocument(host.rendering().renderer(), *doc, sequence, hooks);
  const render::SequenceOutcome& outcome = rendered.sequence;
  copyInto(outcome.lastImage, bmp);

  host.journal().record("render", renderRecord(*doc, sequence, rendered, files));
  // The same failure for every camera of every frame is summed up once at the end of the run.
  const scene::View* view = doc->renderView();
  const std::string camera = view && view->camera ? view->camera->name : "(the editor's)";
  if (host.runReport().rendered(reportOf(outcome.status), outcome.message, rendered.problems,
                                {outcome.frames, placeOf(camera, outcome)}))
    tellStopped(host, camera, outcome);
  return resultOf(outcome.status);
}

}  // namespace hexaform::general_group
