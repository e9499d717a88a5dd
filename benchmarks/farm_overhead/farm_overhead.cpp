// What the farm costs on top of the render itself, on the single-node Slurm of
// scripts/slurm-local (started and stopped here; as root).
//
//   farm_overhead [WIDTH HEIGHT [SAMPLES]]
//
// The demo scene (11 frames) at WIDTH x HEIGHT (default 1920 x 1080):
// 1. rendered locally by the render job through the eight cameras, the whole process timed;
// 2. prepared for network rendering and rendered through Slurm as one array of eight tasks
//    (one per camera): submission, the wait for the last task and the gather timed;
// 3. the same array with the null renderer: what the farm costs when the tasks render nothing,
//    per task.
// Slurm runs as many tasks at once as the machine has CPUs, and each task's renderer uses every
// core, so 1 and 2 compare whole runs, not CPU time.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "scene/document.h"
#include "scene/scene_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTasks = 8;

// Runs a shell command line in folder, its output on the last line of what it printed into
// out; exits the benchmark when it fails.
double timed(const fs::path& folder, const std::string& command, std::string* out = nullptr) {
  const std::string line = "cd '" + folder.string() + "' && " + command;
  const auto start = Clock::now();
  FILE* pipe = ::popen(line.c_str(), "r");
  std::string text;
  char buffer[4096];
  for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    text.append(buffer, n);
  const int status = pipe ? ::pclose(pipe) : -1;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (status != 0) {
    std::fprintf(stderr, "failed: %s\n%s\n", command.c_str(), text.c_str());
    std::exit(1);
  }
  if (out) *out = text;
  return seconds;
}

std::string lastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// The demo at width x height in work/demo/demo.hxf.
void writeDemo(const fs::path& work, int width, int height) {
  auto demo = hexaform::scene::loadScene(HEXAFORM_SOURCE_DIR "/examples/demo.hxf");
  if (!demo.document) {
    std::fprintf(stderr, "%s\n", demo.error.c_str());
    std::exit(1);
  }
  demo.document->activeRenderData()->settings.set(RS_WIDTH, int32_t{width});
  demo.document->activeRenderData()->settings.set(RS_HEIGHT, int32_t{height});
  fs::create_directories(work / "demo");
  std::string error;
  if (!hexaform::scene::saveScene(*demo.document, work / "demo" / "demo.hxf", error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
}

struct FarmRun {
  double submit, wait, gather;
};

FarmRun throughTheFarm(const fs::path& work, const std::string& options, const char* out) {
  const std::string farm = std::string(HEXAFORM_FARM) + " ";
  std::string submitted;
  FarmRun run;
  run.submit = timed(work, farm + "submit . --scene demo " + options, &submitted);
  const std::string job = lastLine(submitted);
  run.wait = timed(work, farm + "status " + job + " --wait >/dev/null");
  run.gather = timed(work, farm + "gather " + job + " --out " + out + " >/dev/null");
  return run;
}

void report(const char* what, const FarmRun& run) {
  const double total = run.submit + run.wait + run.gather;
  std::printf("%-28s submit %6.2f s, tasks %7.2f s, gather %5.2f s, whole %7.2f s\n", what,
              run.submit, run.wait, run.gather, total);
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 1920;
  const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
  const std::string samples = argc > 3 ? argv[3] : "4";
  const fs::path work = fs::temp_directory_path() / ("farm-overhead-" + std::to_string(getpid()));
  fs::create_directories(work / "local");
  writeDemo(work, width, height);

  std::string started;
  timed(work, SLURM_LOCAL " start", &started);
  ::setenv("SLURM_CONF",
           lastLine(started).substr(lastLine(started).find("SLURM_CONF=") + 11).c_str(), 1);
  ::setenv("HEXAFORM_FARM_STATE", (work / "state").c_str(), 1);

  std::printf("demo, 11 frames x 8 cameras at %d x %d, %s samples, %u CPUs\n", width, height,
              samples.c_str(), std::thread::hardware_concurrency());
  const double local =
      timed(work / "local", std::string(HEXAFORM) + " ../demo/demo.hxf --samples " + samples +
                                " --run 'Merge Oculane Rig' --run 'Oculane Render'");
  std::printf("%-28s %7.2f s\n", "local render job", local);
  timed(work, std::string(HEXAFORM) +
                  " demo/demo.hxf --run 'Merge Oculane Rig' --run 'Prepare Oculane Scenes for "
                  "Network Rendering'");
  const FarmRun ray = throughTheFarm(work, "--samples " + samples, "ray");
  report("Slurm, 8 tasks, ray tracer", ray);
  std::printf("%-28s %7.2f s per task\n", "  beyond the local job",
              (ray.submit + ray.wait + ray.gather - local) / kTasks);
  // The frames are there now: a null render needs its own prepared copies.
  fs::remove_all(work / "demo");
  for (int c = 1; c <= kTasks; ++c) fs::remove_all(work / ("demo_Camera" + std::to_string(c)));
  writeDemo(work, width, height);
  timed(work, std::string(HEXAFORM) +
                  " demo/demo.hxf --run 'Merge Oculane Rig' --run 'Prepare Oculane Scenes for "
                  "Network Rendering'");
  const FarmRun null = throughTheFarm(work, "--renderer null", "null");
  report("Slurm, 8 tasks, null", null);
  std::printf("%-28s %7.2f s per task\n", "  farm overhead",
              (null.submit + null.wait + null.gather) / kTasks);

  timed(work, SLURM_LOCAL " stop");
  fs::remove_all(work);
}
