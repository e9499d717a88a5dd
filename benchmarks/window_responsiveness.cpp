// How the desktop window keeps up: run with QT_QPA_PLATFORM=offscreen (or on a display).
//
//   window_responsiveness [RUNS] [SCENE ...]
//
// For each scene, RUNS times (default 5). Without scenes: the demo, and `torus`, the demo with a
// generated torus of a million triangles (an OBJ file of 36 MB) in place of its pyramid.
// 1. Start: the scene opened as the program opens it, the window shown, and the time from the
//    window showing to each preview pass the window shows: the coarsest, the first at full size
//    and the last refinement.
// 2. Edits: the first object that is neither camera nor light moved, then the first mesh, each
//    five times, and the time from the edit to the first pass shown and to the last.
// 3. The event loop while those previews refine, and while "Oculane Render" renders the scene's
//    frames through the eight rig cameras with the ray tracer: a timer of interval 0 marks each
//    turn of Qt's loop, and the gaps between turns are how long the window could not answer.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/plugin_menu.h"
#include "desktop/preview_panel.h"
#include "desktop/preview_renderer.h"
#include "render_bench/bench_scenes.h"
#include "scene/object.h"
#include "scene/scene_file.h"
#include "table/table_host.h"

namespace {

namespace fs = std::filesystem;
using hexaform::desktop::Desktop;
using hexaform::desktop::PreviewPanel;
using hexaform::desktop::PreviewRenderer;

constexpr int kPatienceMs = 60000;

// Values in milliseconds, reported as their median, 99th percentile and largest.
struct Spread {
  std::vector<double> ms;
  void print(const char* what) {
    if (ms.empty()) {
      std::printf("  %-40s none\n", what);
      return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-40s median %7.1f ms  99th %7.1f ms  largest %7.1f ms  (%zu)\n", what,
                ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back(),
                ms.size());
  }
};

// The gaps between turns of Qt's loop while it runs.
class LoopTurns {
 public:
  LoopTurns() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      gaps.ms.push_back(double(now - last_) / 1e6);
      last_ = now;
    });
  }
  void start() {
    clock_.start();
    last_ = 0;
    timer_.start(0);
  }
  void stop() { timer_.stop(); }
  Spread gaps;

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
};

// Turns Qt's loop until `done` holds or the patience runs out.
void waitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < kPatienceMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// When each pass of the preview's latest request was shown, in ms after `mark()`.
class PassTimes {
 public:
  explicit PassTimes(PreviewPanel& panel) {
    QObject::connect(&panel, &PreviewPanel::passShown, [this](int pass, bool final) {
      const double at = double(clock_.nsecsElapsed()) / 1e6;
      if (first < 0) first = at;
      if (fullSize < 0 && PreviewRenderer::refinements()[std::size_t(pass)].divisor == 1)
        fullSize = at;
      if (final) last = at;
    });
  }
  void mark() {
    first = fullSize = last = -1;
    clock_.start();
  }
  bool finished() const { return last >= 0; }
  double first = -1, fullSize = -1, last = -1;

 private:
  QElapsedTimer clock_;
};

struct Window {
  hexaform::TableHost host;
  std::unique_ptr<Desktop> desktop;
  bool ok = false;

  explicit Window(const std::string& scene) {
    std::string error;
    if (!host.load(OCULANE_PLUGIN_FOLDER, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return;
    }
    desktop = std::make_unique<Desktop>(host);
    QString problem;
    ok = desktop->session().open(QString::fromStdString(scene), problem);
    if (!ok) std::fprintf(stderr, "%s\n", problem.toStdString().c_str());
  }
  ~Window() {
    if (desktop) desktop->shutDown();
  }
  PreviewPanel& preview() { return *desktop->window().preview(); }
};

// What an edit moves, and the times it took.
struct EditTarget {
  const char* what;
  std::function<hexaform::scene::Object*(hexaform::scene::Document&)> find;
  std::string moved = "none";  // its name in the scene
  Spread first, last;
  LoopTurns turns;
};

hexaform::scene::Object* firstShape(hexaform::scene::Document& doc) {
  for (const auto& object : doc.objects())
    if (object->type != hexaform::scene::ObjectType::Camera &&
        object->type != hexaform::scene::ObjectType::Light)
      return object.get();
  return nullptr;
}

hexaform::scene::Object* firstMesh(hexaform::scene::Document& doc) {
  for (const auto& object : doc.objects())
    if (object->type == hexaform::scene::ObjectType::Mesh) return object.get();
  return nullptr;
}

// Moves the target five times, each time until its last refinement is shown.
void edits(Window& w, PassTimes& times, EditTarget& target) {
  target.turns.start();
  for (int edit = 0; edit < 5; ++edit) {
    times.mark();
    w.desktop->session().edit("Position X", [&](hexaform::scene::Document& doc) {
      if (auto* object = target.find(doc)) {
        object->transform.position.x += 1;
        target.moved = object->name;
      }
    });
    waitFor([&] { return times.finished(); });
    target.first.ms.push_back(times.first);
    target.last.ms.push_back(times.last);
  }
  target.turns.stop();
}

void startAndEdits(const std::string& scene, int runs) {
  Spread first, fullSize, last;
  EditTarget targets[] = {{"the first shape", firstShape}, {"the first mesh", firstMesh}};
  for (int run = 0; run < runs; ++run) {
    Window w(scene);
    if (!w.ok) return;
    PassTimes times(w.preview());
    times.mark();
    w.desktop->window().show();
    waitFor([&] { return times.finished(); });
    first.ms.push_back(times.first);
    fullSize.ms.push_back(times.fullSize);
    last.ms.push_back(times.last);
    for (EditTarget& target : targets) edits(w, times, target);
  }
  std::printf("the window on %s, %d runs:\n", fs::path(scene).filename().c_str(), runs);
  first.print("shown to the first pass");
  fullSize.print("shown to the first pass at full size");
  last.print("shown to the last refinement");
  for (EditTarget& target : targets) {
    std::printf(" edits of %s (%s):\n", target.what, target.moved.c_str());
    target.first.print("edit to its first pass");
    target.last.print("edit to its last refinement");
    target.turns.gaps.print("event loop gaps while edits refine");
  }
}

void renderGaps(const std::string& scene) {
  Window w(scene);
  if (!w.ok) return;
  const fs::path out = fs::temp_directory_path() / "window_responsiveness";
  std::error_code ignored;
  fs::remove_all(out, ignored);
  w.desktop->session().edit("Output path", [&](hexaform::scene::Document& doc) {
    doc.activeRenderData()->settings.set(RS_PATH,
                                         hexaform::scene::FilePath{(out / "view.png").string()});
  });
  w.desktop->window().show();
  auto& menu = *w.desktop->window().pluginMenu();
  menu.rebuild();
  menu.entry("Merge Oculane Rig")->trigger();
  menu.rebuild();
  LoopTurns turns;
  QElapsedTimer clock;
  clock.start();
  menu.entry("Oculane Render")->trigger();
  turns.start();
  waitFor([&] { return w.host.threads().running() > 0 || clock.elapsed() > 1000; });
  waitFor([&] { return w.host.threads().running() == 0; });
  turns.stop();
  std::printf("  \"Oculane Render\" through the eight rig cameras: %.2f s\n",
              clock.elapsed() / 1e3);
  turns.gaps.print("event loop gaps while it renders");
  fs::remove_all(out, ignored);
}

}  // namespace

// The demo with a torus of a million triangles in place of its pyramid, written into `folder`;
// empty when it cannot be.
std::string torusDemo(const fs::path& folder) {
  fs::create_directories(folder);
  auto demo = hexaform::scene::loadScene(fs::path(HEXAFORM_SOURCE_DIR) / "examples/demo.hxf");
  hexaform::scene::Object* pyramid = demo.document ? firstMesh(*demo.document) : nullptr;
  if (!pyramid || !hexaform::render::bench::writeTorusObj(folder / "torus.obj", 1000, 500))
    return {};
  pyramid->mesh.source = "torus.obj";
  pyramid->transform.scale = {1, 1, 1};  // the torus is 190 across, the pyramid's points 1
  demo.document->folder = folder;
  std::string error;
  const fs::path file = folder / "torus-demo.hxf";
  if (!hexaform::scene::saveScene(*demo.document, file, error)) return {};
  return file.string();
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<std::string> scenes(argv + std::min(argc, 2), argv + argc);
  if (scenes.empty()) scenes = {std::string(HEXAFORM_SOURCE_DIR) + "/examples/demo.hxf", "torus"};
  const fs::path torusFolder = fs::temp_directory_path() / "window_responsiveness_torus";
  for (std::string& scene : scenes)
    if (scene == "torus" && (scene = torusDemo(torusFolder)).empty())
      return std::fprintf(stderr, "cannot write the torus scene into %s\n", torusFolder.c_str()), 1;
  std::printf("%u hardware threads\n", std::thread::hardware_concurrency());
  for (const std::string& scene : scenes) {
    startAndEdits(scene, runs);
    renderGaps(scene);
  }
  std::error_code ignored;
  fs::remove_all(torusFolder, ignored);
  return 0;
}
