// A long host operation handed a job's thread returns early once the thread is asked to stop,
// and leaves what it worked on as it was.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "scene/document.h"
#include "scene/scene_file.h"
#include "thread_probe.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using hexaform::scene::Document;
using hexaform::scene::Object;
using hexaform::scene::ObjectType;

// Large enough that its whole merge takes far longer than a stop, small enough for a quick test.
constexpr size_t kCubes = 8000;

// A scene of `count` cubes, each with a sphere below it, written to file.
void writeLargeScene(const fs::path& file, size_t count) {
  Document doc;
  for (size_t i = 0; i < count; ++i) {
    auto cube = std::make_unique<Object>();
    cube->name = "Cube " + std::to_string(i);
    cube->type = ObjectType::Cube;
    cube->transform.position = {double(i), 0, 0};
    Object& placed = doc.addObject(std::move(cube));
    auto sphere = std::make_unique<Object>();
    sphere->name = "Sphere " + std::to_string(i);
    sphere->type = ObjectType::Sphere;
    doc.addObject(std::move(sphere), &placed);
  }
  std::string error;
  ASSERT_TRUE(hexaform::scene::saveScene(doc, file, error)) << error;
}

class LongOperations : public thread_testing::ThreadProbeTest {
 protected:
  LongOperations()
      : scene(fs::temp_directory_path() /
              ("hexaform-long-" + std::to_string(::getpid()) + ".hxf")) {}
  ~LongOperations() override { fs::remove(scene); }

  // Merges the scene into the active document on a job thread; with stopAfterBegin, the thread
  // is asked to stop once the merge has begun. How long the caller waited after its request (or
  // for the whole merge), and what the merge answered.
  std::pair<Clock::duration, int32> mergeOnJobThread(bool stopAfterBegin) {
    Probe* t = newThread(WORK_MERGE);
    fn<void(Probe*, const char*)>("probe_thread_merge_into_active")(t, scene.c_str());
    const auto began = Clock::now();
    EXPECT_TRUE(start(t));
    const auto deadline = began + std::chrono::seconds(30);
    while (!fn<int32(Probe*)>("probe_thread_merging")(t) && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    auto from = began;
    if (stopAfterBegin) {
      // Well inside the read of the file, long before the merge would be done.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      from = Clock::now();
      end(t, true);
    }
    wait(t);
    const auto waited = Clock::now() - from;
    const int32 merged = fn<int32(Probe*)>("probe_thread_merged")(t);
    deleteThread(t);
    return {waited, merged};
  }

  fs::path scene;
};

TEST_F(LongOperations, AStoppedMergeReturnsEarlyAndAddsNothing) {
  enter();
  writeLargeScene(scene, kCubes);
  auto target = Document::makeNew();
  target->addObject(std::make_unique<Object>()).name = "Mine";
  Document& doc = host.documents().open(std::move(target));
  doc.changed = false;
  const std::string before = hexaform::scene::writeScene(doc).text;

  const auto [stoppedAfter, stoppedAnswer] = mergeOnJobThread(true);
  EXPECT_EQ(stoppedAnswer, 0);
  EXPECT_TRUE(hexaform::scene::writeScene(doc).text == before) << "the stopped merge added to it";
  EXPECT_FALSE(doc.changed);
  auto loads = events("load-document");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].fields["result"], false);
  EXPECT_EQ(loads[0].fields["error"], scene.string() + ": stopped");

  // The same merge left to run: it takes the whole scene, many times what the stop took.
  const auto [whole, answer] = mergeOnJobThread(false);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(doc.objects().size(), 1u + kCubes);
  EXPECT_LT(stoppedAfter * 4, whole)
      << "stopped after " << std::chrono::duration<double>(stoppedAfter).count() << " s, whole "
      << std::chrono::duration<double>(whole).count() << " s";
}

}  // namespace
