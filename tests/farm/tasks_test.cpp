// How the farm tool cuts the wanted frames of each camera into array tasks, and how a
// job's record of them is kept.
#include <gtest/gtest.h>

#include <cstdlib>

#include "farm/job_record.h"

namespace farm_test {
namespace {

using hexaform::farm::JobRecord;
using hexaform::farm::Task;
using hexaform::farm::tasksFor;

// Each row of wanted belongs to one camera, counted from 1, and its columns match the positions in
// frames. A task is the camera with its first and last frame.
TEST(Tasks, EachCamerasRunsOfWantedFramesCutIntoChunks) {
  // Positions 1 to 3 are wanted in the case that uses this, which are frames 2, 4 and 6. In chunks
  // of two that gives 2 to 4 and 6 to 6: the chunk counts wanted frames, not the distance between
  // their numbers.
  const std::vector<int> everyOther{0, 2, 4, 6, 8};  // a frame step of 2
  struct Case {
    const char* name;
    std::vector<int> frames;
    std::vector<std::vector<bool>> wanted;
    // 0 leaves each run whole; gaps still split it.
    int chunk;
    std::vector<Task> tasks;
  };
  const Case cases[] = {
      {"uncut", {0, 1, 2}, {{1, 1, 1}, {1, 1, 1}}, 0, {{1, 0, 2}, {2, 0, 2}}},
      {"chunks with a short last one",
       {0, 1, 2, 3, 4},
       {{1, 1, 1, 1, 1}},
       2,
       {{1, 0, 1}, {1, 2, 3}, {1, 4, 4}}},
      {"a chunk larger than the range", {5, 6, 7}, {{1, 1, 1}}, 10, {{1, 5, 7}}},
      {"gaps split runs",
       {0, 1, 2, 3, 4, 5},
       {{1, 0, 1, 1, 0, 1}},
       0,
       {{1, 0, 0}, {1, 2, 3}, {1, 5, 5}}},
      {"a camera with nothing wanted has no task", {0, 1}, {{0, 0}, {0, 1}}, 0, {{2, 1, 1}}},
      {"frame numbers, not positions", everyOther, {{0, 1, 1, 1, 0}}, 2, {{1, 2, 4}, {1, 6, 6}}},
      {"nothing wanted", {0, 1}, {{0, 0}}, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tasksFor(c.frames, c.wanted, c.chunk), c.tasks);
  }
}

TEST(Tasks, ARecordReadsBackAsItWasKept) {
  // The folder is not created here, so keeping a record has to make it when it is missing.
  const std::filesystem::path state =
      std::filesystem::temp_directory_path() / ("hexaform-farm-record-" + std::to_string(getpid()));
  ::setenv("HEXAFORM_FARM_STATE", state.c_str(), 1);
  JobRecord record;
  record.job = "42";
  // The quotes and the space must survive being written and read, and turn up again in the camera
  // folder's name.
  record.scene = "shot 'one'";
  record.parent = "/farm/shots";
  record.frames = {3, 4};
  record.files = {"out/a0003.png", "out/a0004.png"};
  record.chunk = 1;
  record.partition = "render";
  record.renderOptions = {"--samples", "2"};
  record.tasks = {{1, 3, 3}, {8, 4, 4}};
  std::string error;
  ASSERT_TRUE(saveRecord(record, error)) << error;
  const std::optional<JobRecord> read = hexaform::farm::loadRecord("42", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->scene, record.scene);
  EXPECT_EQ(read->parent, record.parent);
  EXPECT_EQ(read->frames, record.frames);
  EXPECT_EQ(read->files, record.files);
  EXPECT_EQ(read->chunk, 1);
  EXPECT_EQ(read->partition, "render");
  EXPECT_EQ(read->renderOptions, record.renderOptions);
  EXPECT_EQ(read->tasks, record.tasks);
  EXPECT_EQ(read->cameraFolder(8), "/farm/shots/shot 'one'_Camera8");

  // An unknown job gives an empty result and a message naming it, which the caller can show.
  EXPECT_FALSE(hexaform::farm::loadRecord("43", error));
  EXPECT_NE(error.find("no job 43"), std::string::npos) << error;
  std::filesystem::remove_all(state);
}

}  // namespace
}  // namespace farm_test
