#include "sequence.h"

#include <unistd.h>

#include <future>
#include <system_error>

#include "disk/same_file.h"
#include "finished_views.h"
#include "render/file_write.h"

namespace hexaform::render {

namespace {

// A problem of the settings, naming the render settings (or the option) it comes from.
std::string atSetting(const std::string& problem, const std::string& setting) {
  if (setting == kSpanOption) return problem + " (option " + setting + ")";
  return problem + " (render settings " + setting + ")";
}

}  // namespace

SequencePlan planSequence(const SequenceSettings& s, const DocumentTimes& document) {
  SequencePlan plan;
  if (auto p = optionsProblem({s.image.width, s.image.height, 1}); !p.empty()) {
    plan.error = atSetting(p, "RS_WIDTH, RS_HEIGHT");
    return plan;
  }
  if (auto p = optionsProblem(s.image); !p.empty()) {
    plan.error = atSetting(p, "RS_SAMPLES");
    return plan;
  }
  FramePlan frames = planFrames(s.range, document);
  if (s.span) frames = restrictFrames(std::move(frames), *s.span);
  if (!frames.error.empty()) {
    plan.error = atSetting(frames.error, frames.setting);
    return plan;
  }
  if (!s.outputPath.empty()) {
    const OutputTarget target = resolveOutput(s.outputPath, s.formatCode);
    if (!target.error.empty()) {
      plan.error = atSetting(target.error, "RS_PATH");
      return plan;
    }
    plan.target = target;
  }
  plan.frames = std::move(frames.frames);
  return plan;
}

std::vector<std::filesystem::path> SequencePlan::files() const {
  std::vector<std::filesystem::path> all;
  if (target)
    for (std::size_t k = 0; k < frames.size(); ++k) all.push_back(file(k));
  return all;
}

namespace {

// The folder the files go to: made when missing, and refused when it cannot be written.
std::string prepareFolder(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::error_code checked;
  if (!std::filesystem::is_directory(folder, checked)) {
    const std::error_code& why = ec ? ec : checked;
    return "cannot create the output folder '" + folder.string() + "'" +
           (why ? ": " + why.message() : "");
  }
  if (::access(folder.c_str(), W_OK) != 0)
    return "the output folder '" + folder.string() + "' cannot be written";
  return {};
}

// Overall progress: frame k of n covers k/n .. (k+1)/n; values that would go back are dropped.
class SequenceProgress {
 public:
  SequenceProgress(const RenderHooks& hooks, std::size_t frames)
      : hooks_(hooks), frames_(double(frames)) {}

  RenderHooks forFrame(std::size_t k) {
    return {[this, k](double p) { report((double(k) + p) / frames_); }, hooks_.stop};
  }

 private:
  void report(double overall) {
    if (!hooks_.progress || overall <= last_) return;
    last_ = overall;
    hooks_.progress(overall);
  }

  const RenderHooks& hooks_;
  double frames_;
  double last_ = -1;
};

// The file of one frame, written on a thread of its own while the next frame is evaluated and
// rendered; the sequence takes its result before it goes on, so files are counted in frame order
// and the sequence ends only once the last is whole.
class FrameFileWrite {
 public:
  struct Written {
    std::string error;  // empty when the file is whole
    Image image;
  };

  FrameFileWrite(Image image, std::filesystem::path file, const codec::ImageFormat* format,
                 bool alpha)
      : file_(file),
        writing_(std::async(std::launch::async, [=, image = std::move(image)]() mutable {
          const FileWrite writing;  // an ending process lets it close first
          std::string error = writeImage(image, file, format, alpha);
          return Written{std::move(error), std::move(image)};
        })) {}
  const std::filesystem::path& file() const { return file_; }
  Written finish() { return writing_.get(); }

 private:
  std::filesystem::path file_;
  std::future<Written> writing_;
};

// The first frame file that is one of the run's own files, as a message; empty when none.
std::string clashWithRunFiles(const SequencePlan& plan, const std::vector<RunFile>& runFiles) {
  if (!plan.target) return "";
  for (std::size_t k = 0; k < plan.frames.size(); ++k)
    for (const RunFile& run : runFiles)
      if (const std::filesystem::path frame = plan.file(k); disk::sameFile(frame, run.file))
        return "cannot write " + frame.string() + ": it is " + run.role + " " + run.file.string();
  return "";
}

// Ends the sequence early, saying how far it got.
SequenceOutcome& endEarly(SequenceOutcome& o, RenderStatus status, const std::string& why) {
  o.status = status;
  o.reason = why;
  o.message =
      why + "; " + std::to_string(o.written) + (o.written == 1 ? " file" : " files") + " written";
  return o;
}

}  // namespace

SequenceOutcome renderSequence(Renderer& renderer, const SequenceSettings& s,
                               const DocumentTimes& document, const SceneForFrame& sceneFor,
                               const SequenceHooks& hooks) {
  SequenceOutcome outcome;
  SequencePlan plan = planSequence(s, document);
  outcome.frames = plan.frames.size();
  if (!plan.frames.empty()) outcome.lastFrame = plan.frames.back().number;
  if (plan.error.empty())
    if (auto p = clashWithRunFiles(plan, s.runFiles); !p.empty())
      plan.error = atSetting(p, "RS_PATH");
  if (plan.error.empty() && plan.target && !plan.frames.empty())
    if (auto p = prepareFolder(plan.file(0)); !p.empty()) plan.error = atSetting(p, "RS_PATH");
  if (!plan.error.empty()) {
    outcome.status = RenderStatus::Failed;
    outcome.message = plan.error;
    return outcome;
  }

  auto tell = [&](const std::filesystem::path& file, FrameFile what) {
    if (hooks.file) hooks.file(file, what);
  };
  SequenceProgress progress(hooks, plan.frames.size());
  std::optional<FrameFileWrite> pending;  // the last frame's file, being written
  // Takes the pending write's result: false with the sequence ended when it failed.
  auto finishPending = [&]() {
    if (!pending) return true;
    FrameFileWrite::Written written = pending->finish();
    const std::filesystem::path file = pending->file();
    pending.reset();
    if (!written.error.empty()) {
      endEarly(outcome, RenderStatus::Failed, written.error);
      return false;
    }
    ++outcome.written;
    tell(file, FrameFile::Written);
    outcome.lastImage = std::move(written.image);
    return true;
  };
  // Ends the sequence, once the pending file is written; a failed write is what it reports.
  auto end = [&](RenderStatus status, const std::string& why) {
    if (finishPending()) endEarly(outcome, status, why);
    return outcome;
  };

  for (std::size_t k = 0; k < plan.frames.size(); ++k) {
    const int number = plan.frames[k].number;
    const std::string frameName = "frame " + std::to_string(number);
    if (s.skipFinished && plan.target &&
        isFinishedView(plan.file(k), s.image.width, s.image.height)) {
      ++outcome.skipped;
      tell(plan.file(k), FrameFile::Kept);
      progress.forFrame(k).progress(1.0);
      continue;
    }
    std::optional<RenderScene> scene = sceneFor(plan.frames[k]);
    if (!scene) return end(RenderStatus::Failed, frameName + ": the scene could not be evaluated");
    Image image;
    const RenderOutcome r = renderer.render(*scene, s.image, image, progress.forFrame(k));
    outcome.rays += r.rays;
    if (r.status == RenderStatus::Stopped) return end(r.status, "stopped at " + frameName);
    if (r.status == RenderStatus::Failed) return end(r.status, frameName + ": " + r.message);
    if (!finishPending()) return outcome;
    if (!plan.target) {
      outcome.lastImage = std::move(image);
      continue;
    }
    pending.emplace(std::move(image), plan.file(k), plan.target->format, s.writeAlpha);
  }
  finishPending();
  return outcome;
}

}  // namespace hexaform::render
