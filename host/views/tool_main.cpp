// hexaform-views: what the display shows, made from the eight camera views of a render:
// interlaced panel images, the calibration pattern and the wobble preview.
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "disk/same_file.h"
#include "views/interlace.h"
#include "views/pattern.h"
#include "views/wobble.h"

namespace {

namespace fs = std::filesystem;
using namespace hexaform::views;

// As the host's: 1 for work that failed, 2 for a command line it refuses.
constexpr int kExitFailed = 1, kExitUsage = 2;

// Returns the code it is given, so that a caller can report and leave in one statement; a caller
// that carries on drops the result.
int fail(const std::string& message, int code = kExitFailed) {
  std::fprintf(stderr, "hexaform-views: %s\n", message.c_str());
  return code;
}

// The first of `inputs` that `output` would write over (also through a link), as a message;
// empty when none.
std::string overwrites(const fs::path& output, const std::vector<fs::path>& inputs,
                       const std::string& what) {
  for (const fs::path& input : inputs)
    if (hexaform::disk::sameFile(output, input))
      return "cannot write " + output.string() + ": it is " + what + " " + input.string() +
             ", which this run reads";
  return "";
}

// Flattens the frames into the one list of inputs that an output path is checked against.
std::vector<fs::path> viewsOf(const std::vector<Frame>& frames) {
  std::vector<fs::path> views;
  for (const Frame& frame : frames)
    views.insert(views.end(), frame.views.begin(), frame.views.end());
  return views;
}

// Reports the error itself, so main only has to turn false into an exit code.
bool loadPanel(const std::string& file, Panel& panel) {
  const std::string error = readPanel(file, panel);
  if (!error.empty()) fail(error);
  return error.empty();
}

// One panel image per frame that every camera folder holds, into OUT/panel.
int interlaceFolder(const fs::path& out, const Panel& panel, const fs::path& panelFile) {
  std::vector<std::string> missing;
  const std::vector<Frame> frames = findFrames(out, panel.views, missing);
  for (const auto& line : missing) std::fprintf(stderr, "skipped %s\n", line.c_str());
  if (frames.empty()) return fail("no frame in " + out.string() + " has all its views");
  // OUT/panel may be a link into a camera folder: every file is checked before any is written.
  for (const Frame& frame : frames) {
    // A clash with any frame's view counts, not just with this frame's own: an image written early
    // could otherwise replace a view that a later frame has still to read.
    const fs::path file = out / "panel" / frame.name;
    std::string clash = overwrites(file, viewsOf(frames), "the view");
    if (clash.empty()) clash = overwrites(file, {panelFile}, "the panel file");
    if (!clash.empty()) return fail(clash, kExitUsage);
  }
  // Made only after the checks, so a refused run creates no folder.
  std::error_code ec;
  fs::create_directories(out / "panel", ec);
  if (ec) return fail("cannot make " + (out / "panel").string() + ": " + ec.message());
  const auto start = std::chrono::steady_clock::now();
  int written = 0;
  for (const Frame& frame : frames) {
    Views views;
    // Set by the first view that cannot be used. While it stays empty, views ends up with one
    // picture per camera, in the camera order that interlace expects.
    std::string error;
    for (const auto& file : frame.views) {
      OIIO::ImageBuf view;
      if (!(error = readView(file, view)).empty()) break;
      // The first view sets the size for the rest, because interleaving takes one width and height
      // for all of them.
      if (!views.empty() && (view.spec().width != views[0].spec().width ||
                             view.spec().height != views[0].spec().height)) {
        error = file.string() + " is not of the size of " + frame.views[0].string();
        break;
      }
      views.push_back(std::move(view));
    }
    if (error.empty()) error = writeWhole(interlace(panel, views), out / "panel" / frame.name);
    // A failed frame costs only its own image: the loop goes on, and the count of written images
    // settles the exit code.
    if (!error.empty()) {
      fail(error);
      continue;
    }
    ++written;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The total includes skipped names: 10 complete frames, one of which fails, and 1 skipped name
  // print 9 of 11, and the run returns 1. The lower bound on seconds avoids a division by zero.
  std::printf("interlaced %d of %zu frames into %s in %.2f s (%.1f frames/s)\n", written,
              frames.size() + missing.size(), (out / "panel").string().c_str(), seconds,
              written / std::max(seconds, 1e-9));
  return written == int(frames.size()) && missing.empty() ? 0 : 1;
}

int writePattern(const Panel& panel, const fs::path& file, const fs::path& panelFile) {
  if (std::string clash = overwrites(file, {panelFile}, "the panel file"); !clash.empty())
    return fail(clash, kExitUsage);
  // The pattern takes the same path as rendered views, so the panel's slant, offset and camera
  // order act on it just as on a frame.
  const std::string error = writeWhole(interlace(panel, calibrationViews(panel)), file);
  if (!error.empty()) return fail(error);
  std::printf("calibration pattern of %s: %s\n",
              panel.name.empty() ? "the panel" : panel.name.c_str(), file.string().c_str());
  return 0;
}

// The frame whose file name carries number `frame` (the digits before the extension).
const Frame* frameNumbered(const std::vector<Frame>& frames, int frame) {
  // demo0004.png has the stem demo0004, whose 0004 reads as 4. In shot12_0004 the 12 is passed
  // over, as the digits must end the stem.
  static const std::regex digits("(\\d+)$");
  for (const Frame& f : frames) {
    std::smatch match;
    // Kept in a variable because match refers into it.
    const std::string stem = fs::path(f.name).stem().string();
    if (!std::regex_search(stem, match, digits)) continue;
    // Digits beyond any integer name no frame.
    long long number = 0;
    const std::string text = match[1].str();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // When two names carry the same number, the first in the list wins. The pointer leads into
    // frames, which must outlive it.
    if (error == std::errc() && number == frame) return &f;
  }
  return nullptr;
}

int writeWobblePreview(const fs::path& out, int frame, fs::path file, int fps) {
  std::vector<std::string> missing;
  // No panel description is read for a wobble, so the number of cameras is fixed here.
  const std::vector<Frame> frames = findFrames(out, 8, missing);
  const Frame* chosen = frameNumbered(frames, frame);
  if (!chosen)
    return fail("no frame " + std::to_string(frame) + " with all eight views in " + out.string());
  // demo0004.png becomes OUT/wobbledemo0004.gif.
  if (file.empty()) file = out / ("wobble" + fs::path(chosen->name).stem().string() + ".gif");
  // Covers the views of every complete frame, not only those of the chosen one.
  if (std::string clash = overwrites(file, viewsOf(frames), "the view"); !clash.empty())
    return fail(clash, kExitUsage);
  // The preview is GIF data: any other name would give a file its readers refuse.
  if (file.extension() != ".gif")
    return fail("the wobble preview is a GIF: '" + file.string() +
                    "' needs the extension .gif (option --out)",
                kExitUsage);
  const std::string error = writeWobble(chosen->views, file, fps);
  if (!error.empty()) return fail(error);
  std::printf("wobble preview of %s: %s\n", chosen->name.c_str(), file.string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"hexaform-views: panel images and previews from the eight camera views"};
  app.require_subcommand(1);
  // Shared by the subcommands, of which exactly one runs. An empty file stands for that command's
  // default name.
  std::string out, panelFile, file;
  int frame = 0, fps = 8;

  auto* interlaceCmd = app.add_subcommand(
      "interlace", "Interleave OUT/cam001 ... OUT/cam008 frame by frame into OUT/panel");
  interlaceCmd->add_option("out", out, "The folder that holds cam001 ... cam008")->required();
  interlaceCmd->add_option("--panel", panelFile, "Panel description (JSON)")->required();

  auto* patternCmd = app.add_subcommand(
      "pattern", "The calibration pattern: each view a numbered solid colour, interlaced");
  patternCmd->add_option("--panel", panelFile, "Panel description (JSON)")->required();
  patternCmd->add_option("--out", file, "Image file to write (default pattern.png)");

  auto* wobbleCmd = app.add_subcommand(
      "wobble", "An animated GIF stepping through the eight views of one frame and back");
  wobbleCmd->add_option("out", out, "The folder that holds cam001 ... cam008")->required();
  wobbleCmd->add_option("--frame", frame, "The frame number")->required();
  wobbleCmd->add_option("--out", file, "GIF file to write (default OUT/wobbleNAME.gif)");
  // writeWobble does not check the rate itself; this range keeps zero and negative rates from it.
  wobbleCmd->add_option("--fps", fps, "Views a second")->check(CLI::Range(1, 50));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as an exception, with exit code 0; the library's various
    // error codes all become 2.
    return app.exit(e) == 0 ? 0 : kExitUsage;
  }

  Panel panel;
  if (*interlaceCmd)
    return loadPanel(panelFile, panel) ? interlaceFolder(out, panel, panelFile) : kExitFailed;
  if (*patternCmd)
    return loadPanel(panelFile, panel)
               ? writePattern(panel, file.empty() ? "pattern.png" : file, panelFile)
               : kExitFailed;
  // One subcommand is required, so with the other two ruled out this is wobble.
  return writeWobblePreview(out, frame, file, fps);
}
