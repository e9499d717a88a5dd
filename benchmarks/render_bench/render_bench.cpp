// From process start to file on disk, against POV-Ray 3.7 on the same scenes:
//
//   render_bench [OUTPUT_FOLDER] [RUNS] [PART]
//
// PART runs one part alone: `process` (3 and 4), `limit` (5), `scaling` (2) or `placement` (6);
// all by default.
//
// 1. Writes two scenes as a user saves them (primitives; primitives and a 1M-triangle OBJ torus)
//    and the same scenes for POV-Ray, each mesh as one mesh2.
// 2. The render step alone, in this process, from one thread to all: seconds and parallel
//    efficiency (time on one thread / (threads x time)), beside the same number of one-thread
//    render steps run side by side (time of one alone / time of them all): as much as this
//    machine gives the render on that many threads.
// 3. The whole process: `hexaform SCENE --render` against `povray`, both on one, four and all
//    processors, the best of RUNS (default 3) each; wall time, peak memory and the cores each
//    kept busy.
// 4. The demo through the rig at its own 320 x 180: time per view and cores kept busy.
// 5. Camera and shadow rays per second of the render step, on one thread and all, beside what the
//    ray tracer reaches alone on the same rays, recorded and traced again by a loop that does
//    nothing else (and, in brackets, the rate inside the render's own tracing calls).
// 6. The mesh scene's render step with its mesh in world space (as renders place it) and as an
//    instance (as the desktop preview places it), alternated, on one thread and all.
//
// Anti-aliasing match: the ray tracer takes 4 jittered samples in a 2 x 2 grid on every pixel.
// POV-Ray runs with +AM1 +A0.0 +R2 +J1.0: every pixel whose first ray differs from a neighbour's
// at all is supersampled with a jittered 2 x 2 grid; flat areas keep a single ray, so POV-Ray
// never does more work per pixel than the ray tracer.
#include <OpenImageIO/imageio.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_scenes.h"
#include "machine_ceiling.h"
#include "measured_run.h"
#include "pov_scene.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/evaluate.h"
#include "scene/scene_file.h"
#include "tracing_rates.h"

namespace fs = std::filesystem;
using namespace hexaform::render;
using namespace hexaform::render::bench;

namespace {

constexpr int kSamples = 4;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct BenchScene {
  std::string name;
  fs::path hxf, pov;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "render_bench: %s\n", what.c_str());
  std::exit(1);
}

// Saves the document and its POV-Ray translation beside it; the document is read back from its
// file, as the whole-process run will read it.
BenchScene writeScene(std::unique_ptr<hexaform::scene::Document> doc, const fs::path& folder,
                      const std::string& name) {
  BenchScene out{name, folder / (name + ".hxf"), folder / (name + ".pov")};
  doc->folder = folder;  // mesh sources are relative to it
  std::string error;
  if (!hexaform::scene::saveScene(*doc, out.hxf, error)) fail(error);
  auto read = hexaform::scene::loadScene(out.hxf);
  if (!read.document) fail(read.error);
  hexaform::scene::evaluate(*read.document);
  std::ofstream(out.pov) << povScene(renderSceneOf(*read.document, kWidth, kHeight), kWidth,
                                     kHeight);
  return out;
}

// The render step alone on 1, 2, 4, ... and all threads, a fresh renderer each time so that the
// acceleration structure is built in every measurement; the best of `runs` at each count. Beside
// it, the ceiling this machine sets: as many one-thread render steps side by side, against one
// alone.
void renderStepScaling(const BenchScene& s, int all, int runs) {
  const auto loadStart = std::chrono::steady_clock::now();
  auto read = hexaform::scene::loadScene(s.hxf);
  if (!read.document) fail(read.error);
  const double load = secondsSince(loadStart);
  hexaform::scene::evaluate(*read.document);
  const RenderScene scene = renderSceneOf(*read.document, kWidth, kHeight);
  std::printf("%s: scene file read in %.3f s\n", s.name.c_str(), load);
  auto renderStep = [&] {
    RayRenderer renderer;
    Image image;
    const RenderOutcome r = renderer.render(scene, {kWidth, kHeight, kSamples}, image, {});
    if (r.status != RenderStatus::Completed) fail("render failed: " + r.message);
    return r.rays;
  };
  std::vector<int> threads;
  for (int t = 1; t < all; t *= 2) threads.push_back(t);
  threads.push_back(all);
  double single = 0;
  for (int t : threads) {
    double seconds = 0;
    std::uint64_t rays = 0;
    {
      tbb::global_control limit(tbb::global_control::max_allowed_parallelism, t);
      for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        rays = renderStep();
        const double took = secondsSince(start);
        seconds = run == 0 ? took : std::min(seconds, took);
      }
    }
    if (t == 1) single = seconds;
    const double copies = copiesSeconds(t, runs, renderStep);
    std::printf(
        "  render step %2d thread(s): %7.3f s  %7.2f Mrays/s  efficiency %3.0f %%"
        "  (%2d one-thread steps at once: %3.0f %%)\n",
        t, seconds, double(rays) / seconds / 1e6, 100.0 * single / (t * seconds), t,
        100.0 * single / copies);
  }
}

// The best (shortest) of `runs` runs of the command on `cpus` processors (0: all of them).
MeasuredRun bestOf(int runs, const std::vector<std::string>& command, const fs::path& folder,
                   const fs::path& log, int cpus = 0) {
  MeasuredRun best;
  for (int i = 0; i < runs; ++i) {
    const MeasuredRun run = runMeasured(command, folder, log, cpus);
    if (run.exitCode != 0) return run;
    if (best.exitCode != 0 || run.seconds < best.seconds) best = run;
  }
  return best;
}

void printRun(const char* who, int threads, const MeasuredRun& run, const fs::path& log) {
  if (run.exitCode != 0) {
    std::printf("  %-9s did not finish (exit %d), see %s\n", who, run.exitCode, log.c_str());
    return;
  }
  std::printf("  %-9s %2d threads: %7.3f s  peak %6.1f MiB  %4.1f cores busy\n", who, threads,
              run.seconds, run.peakMiB, run.cpuSeconds / run.seconds);
}

// Mean absolute difference of two 8-bit pictures of equal size, in 0..255 per channel, so that
// the two renderers are seen to do the same work; negative when they cannot be compared.
double meanDifference(const fs::path& a, const fs::path& b) {
  std::vector<float> pixels[2];
  int size[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    auto in = OIIO::ImageInput::open((i == 0 ? a : b).string());
    if (!in) return -1;
    const auto& layout = in->spec();
    size[i] = layout.width * layout.height;
    pixels[i].resize(std::size_t(size[i]) * 3);
    if (!in->read_image(0, 0, 0, 3, OIIO::TypeDesc::FLOAT, pixels[i].data())) return -1;
  }
  if (size[0] != size[1] || size[0] == 0) return -1;
  double sum = 0;
  for (std::size_t k = 0; k < pixels[0].size(); ++k) sum += std::fabs(pixels[0][k] - pixels[1][k]);
  return 255.0 * sum / double(pixels[0].size());
}

// Both programs at each thread count, pinned to that many processors; all of them come last, so
// that the pictures compared are the all-core ones.
void wholeProcess(const BenchScene& s, const fs::path& folder, int all, int runs) {
  const std::string theirs = s.name + "-povray.png";  // ours: the scene's frame 0 in out/
  const fs::path ourLog = folder / (s.name + "-hexaform.log");
  const fs::path theirLog = folder / (s.name + "-povray.log");
  std::printf("%s, whole process, %d x %d, %d samples per pixel:\n", s.name.c_str(), kWidth,
              kHeight, kSamples);
  for (const int threads : {1, 4, all}) {
    const int cpus = threads == all ? 0 : threads;
    const MeasuredRun hexaform = bestOf(
        runs, {HEXAFORM_PROGRAM, s.hxf.string(), "--render", "--samples", std::to_string(kSamples)},
        folder, ourLog, cpus);
    const MeasuredRun povray =
        bestOf(runs,
               {"povray", "-D", "-V", "-GA", "+I" + s.pov.string(), "+O" + theirs,
                "+W" + std::to_string(kWidth), "+H" + std::to_string(kHeight), "+FN", "+AM1",
                "+A0.0", "+R2", "+J1.0", "File_Gamma=sRGB", "+WT" + std::to_string(threads)},
               folder, theirLog, cpus);
    printRun("hexaform", threads, hexaform, ourLog);
    printRun("POV-Ray", threads, povray, theirLog);
    if (hexaform.exitCode == 0 && povray.exitCode == 0)
      std::printf("  %2d threads: hexaform is %.1fx faster than POV-Ray\n", threads,
                  povray.seconds / hexaform.seconds);
  }
  const double difference = meanDifference(folder / "out" / (s.name + "0000.png"), folder / theirs);
  if (difference >= 0)
    std::printf("  pictures differ by %.2f of 255 per channel on average\n", difference);
}

// The scene as its file has it at its time.
RenderScene renderSceneFrom(const BenchScene& s) {
  auto read = hexaform::scene::loadScene(s.hxf);
  if (!read.document) fail(read.error);
  hexaform::scene::evaluate(*read.document);
  return renderSceneOf(*read.document, kWidth, kHeight);
}

// The render step's rays per second against the ray tracer's own on the same rays.
void tracingLimit(const BenchScene& s, int all, int runs) {
  const RenderScene scene = renderSceneFrom(s);
  std::printf("%s, camera and shadow rays per second, structure built:\n", s.name.c_str());
  for (const int threads : {1, all}) {
    const TracingRates r = tracingRates(scene, kWidth, kHeight, kSamples, threads, runs);
    std::printf(
        "  %2d thread(s): render step %7.2f Mrays/s, ray tracer alone %7.2f Mrays/s: %3.0f %%"
        "  (inside the render's own calls %7.2f Mrays/s: %3.0f %%)\n",
        threads, r.renderStep / 1e6, r.embreeAlone / 1e6, 100.0 * r.renderStep / r.embreeAlone,
        r.insideCalls / 1e6, 100.0 * r.renderStep / r.insideCalls);
  }
}

// What placing meshes as instances costs a render: the render step (its structure built) with
// meshes in world space and as instances in turn, and the median of the pairs' ratios.
void meshPlacements(const BenchScene& s, int all, int runs) {
  const RenderScene scene = renderSceneFrom(s);
  auto seconds = [&](MeshPlacement meshes) {
    RayRenderer renderer(meshes);
    Image image;
    const auto start = std::chrono::steady_clock::now();
    const RenderOutcome r = renderer.render(scene, {kWidth, kHeight, kSamples}, image, {});
    if (r.status != RenderStatus::Completed) fail("render failed: " + r.message);
    return secondsSince(start);
  };
  std::printf("%s, render step with meshes in world space and as instances, %d pairs:\n",
              s.name.c_str(), 2 * runs + 1);
  for (const int threads : {1, all}) {
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
    std::vector<double> world, instanced, ratio;
    for (int pair = 0; pair < 2 * runs + 1; ++pair) {
      world.push_back(seconds(kMeshesInWorld));
      instanced.push_back(seconds(kLargeMeshesInstanced));
      ratio.push_back(instanced.back() / world.back());
    }
    for (auto* v : {&world, &instanced, &ratio}) std::sort(v->begin(), v->end());
    const std::size_t m = ratio.size() / 2;
    std::printf("  %2d thread(s): in world %7.3f s, as instances %7.3f s: %.3fx (%.3f to %.3f)\n",
                threads, world[m], instanced[m], ratio[m], ratio.front(), ratio.back());
  }
}

void rigViews(const fs::path& folder) {
  const fs::path rig = folder / "rig";
  fs::remove_all(rig);
  fs::create_directories(rig);
  // A copy of the demo with its mesh: its renders go beside the scene file, not into the sources.
  const fs::path demo(DEMO_SCENE);
  fs::copy_file(demo, rig / demo.filename());
  fs::copy_file(demo.parent_path() / "pyramid.obj", rig / "pyramid.obj");
  const MeasuredRun run =
      runMeasured({HEXAFORM_PROGRAM, (rig / demo.filename()).string(), "--run", "Merge Oculane Rig",
                   "--run", "Oculane Render", "--samples", std::to_string(kSamples)},
                  rig, rig / "hexaform.log");
  int views = 0;
  std::error_code missing;
  for (const auto& entry : fs::recursive_directory_iterator(rig / "out", missing))
    views += entry.path().extension() == ".png";
  std::printf("the demo through the rig, 320 x 180:\n");
  if (run.exitCode != 0 || views == 0) {
    std::printf("  did not finish (exit %d), see %s\n", run.exitCode,
                (rig / "hexaform.log").c_str());
    return;
  }
  std::printf("  %d views in %.3f s: %.1f ms per view, %.1f cores busy, peak %.1f MiB\n", views,
              run.seconds, 1000.0 * run.seconds / views, run.cpuSeconds / run.seconds, run.peakMiB);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured, also into a file
  const fs::path folder = fs::absolute(argc > 1 ? argv[1] : "render-bench");
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const std::string part = argc > 3 ? argv[3] : "";
  if (!part.empty() && part != "process" && part != "limit" && part != "scaling" &&
      part != "placement")
    fail("the part is process, limit, scaling or placement, not " + part);
  auto inPart = [&](const char* name) { return part.empty() || part == name; };
  const int all = usableProcessors();
  fs::create_directories(folder);
  if (!writeTorusObj(folder / "torus.obj", 1000, 500)) fail("cannot write the mesh file");
  const BenchScene scenes[] = {
      writeScene(primitivesScene("out/primitives.png"), folder, "primitives"),
      writeScene(meshScene("out/mesh.png", "torus.obj"), folder, "mesh")};

  // Whole processes first: a child's peak counts the pages it shared with this process when it
  // was forked, and the render steps below make this process large.
  if (inPart("process")) {
    for (const auto& s : scenes) wholeProcess(s, folder, all, runs);
    rigViews(folder);
  }
  if (inPart("limit"))
    for (const auto& s : scenes) tracingLimit(s, all, runs);
  if (inPart("scaling"))
    for (const auto& s : scenes) renderStepScaling(s, all, runs);
  if (inPart("placement")) meshPlacements(scenes[1], all, runs);
  return 0;
}
