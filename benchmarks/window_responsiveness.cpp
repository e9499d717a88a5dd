// How the desktop window keeps up: run with QT_QPA_PLATFORM=offscreen (or on a display).
//
//   window_responsiveness [RUNS]
//
// 1. First preview: the demo scene at 640 x 360 handed to the preview renderer, timed until
//    its coarsest pass, its first pass at full size and its last refinement arrive (RUNS times,
//    default 10; median and best).
// 2. Event-loop gap: the window on the demo with the rig merged, "Oculane Render" rendering
//    every frame through the eight cameras with the ray tracer while the preview refines; a
//    timer of interval 0 marks each turn of Qt's loop, and the longest gap between two turns
//    is the longest the window could not answer the user.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/plugin_menu.h"
#include "desktop/preview_renderer.h"
#include "scene/scene_file.h"
#include "table/table_host.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using hexaform::desktop::PreviewPass;
using hexaform::desktop::PreviewRenderer;

const std::string kDemo = std::string(HEXAFORM_SOURCE_DIR) + "/examples/demo.hxf";

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct PassTimes {
  double coarse = 0, fullSize = 0, final = 0;
};

PassTimes timeOnePreview(PreviewRenderer& renderer, std::mutex& mutex, std::condition_variable& cv,
                         std::vector<std::pair<PreviewPass, Clock::time_point>>& arrived) {
  hexaform::scene::ReadResult read = hexaform::scene::loadScene(kDemo);
  {
    std::lock_guard lock(mutex);
    arrived.clear();
  }
  const auto start = Clock::now();
  hexaform::desktop::PreviewRequest request;
  request.snapshot = std::move(read.document);
  request.width = 640;
  request.height = 360;
  const uint64_t number = renderer.request(std::move(request));
  std::unique_lock lock(mutex);
  cv.wait(lock, [&] { return !arrived.empty() && arrived.back().first.final; });
  PassTimes t;
  for (const auto& [pass, at] : arrived) {
    if (pass.request != number) continue;
    if (pass.pass == 0) t.coarse = ms(at - start);
    if (pass.image.width() == 640 && !t.fullSize) t.fullSize = ms(at - start);
    if (pass.final) t.final = ms(at - start);
  }
  return t;
}

void firstPreview(int runs) {
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<std::pair<PreviewPass, Clock::time_point>> arrived;
  PreviewRenderer renderer([&](PreviewPass pass) {
    std::lock_guard lock(mutex);
    arrived.emplace_back(std::move(pass), Clock::now());
    cv.notify_all();
  });
  std::vector<PassTimes> times;
  for (int r = 0; r < runs; ++r) times.push_back(timeOnePreview(renderer, mutex, cv, arrived));
  auto report = [&](const char* what, double PassTimes::*field) {
    std::vector<double> v;
    for (const PassTimes& t : times) v.push_back(t.*field);
    std::sort(v.begin(), v.end());
    std::printf("  %-34s median %7.1f ms   best %7.1f ms\n", what, v[v.size() / 2], v.front());
  };
  std::printf("first preview of the demo at 640 x 360, %d runs, %u hardware threads:\n", runs,
              std::thread::hardware_concurrency());
  report("coarsest pass (160 x 90, 1 spp)", &PassTimes::coarse);
  report("full size (640 x 360, 1 spp)", &PassTimes::fullSize);
  report("last refinement (640 x 360, 4 spp)", &PassTimes::final);
}

void eventLoopGap() {
  hexaform::TableHost host;
  std::string error;
  if (!host.load(OCULANE_PLUGIN_FOLDER, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return;
  }
  hexaform::desktop::Desktop desktop(host);
  QString problem;
  desktop.session().open(QString::fromStdString(kDemo), problem);
  desktop.window().show();
  const fs::path out = fs::temp_directory_path() / "window_responsiveness";
  fs::remove_all(out);
  desktop.session().edit("Output path", [&](hexaform::scene::Document& doc) {
    doc.activeRenderData()->settings.set(RS_PATH,
                                         hexaform::scene::FilePath{(out / "demo.png").string()});
  });
  auto& menu = *desktop.window().pluginMenu();
  menu.rebuild();
  menu.entry("Merge Oculane Rig")->trigger();

  std::vector<double> gaps;
  QElapsedTimer clock;
  qint64 last = 0;
  QTimer turn;
  QObject::connect(&turn, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    gaps.push_back((now - last) / 1e6);
    last = now;
    if (host.threads().running() == 0) QApplication::quit();
  });
  QTimer::singleShot(0, [&] {
    menu.rebuild();
    menu.entry("Oculane Render")->trigger();
    clock.start();
    turn.start(0);
  });
  QApplication::exec();
  const double seconds = clock.nsecsElapsed() / 1e9;
  desktop.shutDown();
  std::sort(gaps.begin(), gaps.end());
  std::printf(
      "event loop during \"Oculane Render\" of the demo (11 frames x 8 cameras, ray "
      "tracer, %.2f s):\n",
      seconds);
  std::printf("  %zu turns; longest gap %.1f ms, 99th percentile %.2f ms, median %.3f ms\n",
              gaps.size(), gaps.back(), gaps[gaps.size() * 99 / 100], gaps[gaps.size() / 2]);
  fs::remove_all(out);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  firstPreview(runs);
  eventLoopGap();
  return 0;
}
