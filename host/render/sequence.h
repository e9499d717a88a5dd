// Rendering what a document's render settings ask for: each frame of the range, scene by scene as
// the caller evaluates it, written to one image file per frame.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frames.h"
#include "image_output.h"
#include "renderer.h"

namespace hexaform::render {

// A file of the run the render is part of (what it is to the run, and its name), which no frame
// may replace: the scene, its meshes, the journal...
struct RunFile {
  std::string role;
  std::filesystem::path file;
};

// What a render of a sequence uses: from the render settings, with the setting each comes from
// (image.width RS_WIDTH, image.height RS_HEIGHT, range.frameMode RS_FRAMEMODE, range.from and
// range.to RS_FRAMEFROM and RS_FRAMETO, range.fps RS_FPS, range.frameStep RS_FRAMESTEP,
// outputPath RS_PATH, image.samplesPerPixel RS_SAMPLES unless the run overrides it), and from
// whoever asks for the render (the span, skipping, the run's files).
struct SequenceSettings {
  RenderOptions image;  // every frame's size and samples
  FrameRange range;
  std::optional<FrameSpan> span;  // only these of the range's frames
  // The file name every frame's file is made from (see framePath); a relative one is taken in
  // the working folder. Empty renders without writing files.
  std::filesystem::path outputPath;
  int32_t formatCode = 0;         // the render settings' code of the files' format; 0: by extension
  bool writeAlpha = false;        // add the coverage as an alpha channel to the files
  bool skipFinished = false;      // leave out frames whose file is there and finished
  std::vector<RunFile> runFiles;  // a frame that would be one of them is refused
};

// The scene of one frame, evaluated by the caller at the frame's time; none when it cannot be.
using SceneForFrame = std::function<std::optional<RenderScene>(const SequenceFrame&)>;

struct SequencePlan {
  std::vector<SequenceFrame> frames;
  std::optional<OutputTarget> target;  // what the files are named from; none without an output path
  std::string error;                   // set instead when the settings cannot be rendered

  // The file of frame k, made when asked so that a long sequence keeps no list of names.
  std::filesystem::path file(std::size_t k) const { return framePath(*target, frames[k].number); }
  std::vector<std::filesystem::path> files() const;  // one per frame; empty without a target
};

// The frames and files the settings ask for, without rendering or touching the disk.
SequencePlan planSequence(const SequenceSettings& settings, const DocumentTimes& document);

// What the sequence did with a frame's file: wrote it, or kept it as finished before.
enum class FrameFile { Written, Kept };

// A render's hooks, and who is told of each frame's file as the sequence is done with it (in
// frame order, on the calling thread; may be empty).
struct SequenceHooks : RenderHooks {
  std::function<void(const std::filesystem::path&, FrameFile)> file;
};

// Counts, not lists: a sequence of any length ends with an outcome of the same size.
struct SequenceOutcome {
  RenderStatus status = RenderStatus::Completed;
  std::string message;           // what failed, or where it stopped, and the files written
  std::string reason;            // the same without the files ("stopped at frame 3")
  std::size_t frames = 0;        // frames planned
  std::optional<int> lastFrame;  // the number of the last one planned
  std::size_t written = 0;       // files written
  std::size_t skipped = 0;       // finished files left as they were
  Image lastImage;               // the last frame rendered to its end
  std::uint64_t rays = 0;
};

// Renders every planned frame with `renderer` and writes its file, each while the next frame
// renders, and returns once the last file is whole; the output folder is created when missing.
// Progress runs from 0 to 1 over the whole sequence, each frame an equal share, and never
// decreases; the stop test is the renderer's. A stopped frame writes no file, and nothing after it
// is rendered. Bad settings, a folder that cannot be made or written, a scene that cannot be
// evaluated and a file that cannot be written all end it as Failed with a message.
SequenceOutcome renderSequence(Renderer& renderer, const SequenceSettings& settings,
                               const DocumentTimes& document, const SceneForFrame& sceneFor,
                               const SequenceHooks& hooks);

}  // namespace hexaform::render
