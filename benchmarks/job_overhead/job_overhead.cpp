// The render job's own cost per rendered view, and its share of a real render.
//
//   job_overhead [FRAMES]
//
// 1. FRAMES (default 1000) frames x 8 cameras at 1920 x 1080 settings with the null renderer:
//    the whole job timed, nothing subtracted, divided by the number of views.
// 2. The same with a render call that does nothing but report it has finished: what the job
//    itself costs; the difference to 1 is the host's render call.
// 3. The demo scene at 320 x 180, one frame through the eight cameras with the ray tracer: the
//    job's own cost from 2 as a share of a real view.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "scene/document.h"
#include "scene/scene_file.h"
#include "table/table_host.h"

namespace {

namespace fs = std::filesystem;
using hexaform::scene::FilePath;
using hexaform::scene::Time;

constexpr int kCameras = 8;
constexpr int32 kRender = 1024741, kMergeRig = 1024743;

int32 FinishAtOnce(HxfNode*, HxfRenderHook hook, void* data, HxfBitmap*, const HxfContainerStore*,
                   int32, HxfThread*) {
  if (hook) hook(1.0, RENDERPROGRESSTYPE_DURINGRENDERING, data);
  return RENDERRESULT_OK;
}

struct Run {
  const char* renderer;  // "ray", "null", or "nothing" for a render call that does nothing
  int width, height, frames;
};

// Seconds the render command's job takes from the command to the end of its thread.
double timeJob(const Run& run, const fs::path& out) {
  hexaform::TableHost host;
  HxfGeneralGroup general = *host.table().general;
  if (std::string(run.renderer) == "nothing") {
    general.RenderDocument = FinishAtOnce;
    const_cast<HxfTable&>(host.table()).general = &general;
  } else {
    host.rendering().choose(run.renderer);
  }
  std::string error;
  if (!host.load(OCULANE_PLUGIN_FOLDER, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  auto read = hexaform::scene::loadScene(HEXAFORM_SOURCE_DIR "/examples/demo.hxf");
  hexaform::scene::Document& doc = host.documents().open(std::move(read.document));
  auto& settings = doc.activeRenderData()->settings;
  settings.set(RS_WIDTH, run.width);
  settings.set(RS_HEIGHT, run.height);
  settings.set(RS_FRAMEMODE, FRAME_MODE_MANUAL);
  settings.set(RS_FRAMEFROM, Time(0, 25));
  settings.set(RS_FRAMETO, Time(run.frames - 1, 25));
  settings.set(RS_PATH, FilePath{(out / "shot.png").string()});
  const hexaform::Command* merge = host.commands().find(kMergeRig);
  merge->execute(&doc);

  const auto start = std::chrono::steady_clock::now();
  host.commands().find(kRender)->execute(&doc);
  while (host.threads().running() > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each run in a process of its own, so that what one renderer leaves behind (worker threads,
// a grown heap) does not weigh on the next.
double microsPerView(const Run& run, const fs::path& out) {
  fs::remove_all(out);
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) std::exit(1);
  const pid_t child = ::fork();
  if (child == 0) {
    const double micros = timeJob(run, out) * 1e6 / (double(run.frames) * kCameras);
    const ssize_t written = ::write(pipeEnds[1], &micros, sizeof micros);
    std::_Exit(written == sizeof micros ? 0 : 1);
  }
  double micros = 0;
  const bool read = ::read(pipeEnds[0], &micros, sizeof micros) == sizeof micros;
  ::waitpid(child, nullptr, 0);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  if (!read) std::exit(1);
  return micros;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1000;
  const fs::path out =
      fs::temp_directory_path() / ("oculane-job-overhead-" + std::to_string(::getpid()));

  const double job = microsPerView({"nothing", 1920, 1080, frames}, out);
  const double null = microsPerView({"null", 1920, 1080, frames}, out);
  const double ray = microsPerView({"ray", 320, 180, 1}, out);
  fs::remove_all(out);

  std::printf("views: %d frames x %d cameras at 1920 x 1080\n", frames, kCameras);
  std::printf("null renderer, whole job:      %9.1f us per view\n", null);
  std::printf("do-nothing render, whole job:  %9.1f us per view (the job's own cost)\n", job);
  std::printf("host's render call (null):     %9.1f us per view\n", null - job);
  std::printf("ray tracer, 320 x 180 demo:    %9.1f us per view\n", ray);
  std::printf("job's share of a real view:    %9.3f %%\n", 100.0 * job / ray);
  return 0;
}
