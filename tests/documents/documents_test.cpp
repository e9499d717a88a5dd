// Documents through the layer: clones, parameters, load, merge and save.
#include <fstream>

#include "document_fixture.h"

namespace {

using Time = std::pair<double, double>;

class Clone : public DocumentProbeTest {};

TEST_F(Clone, IsIndependentOfItsOriginal) {
  HxfNode* doc = open(demo());
  setTime(doc, 4, 25);
  // Taken at 4/25, with the width, camera and floor still as the file has them. Everything changed
  // below comes after this point and must not reach the copy.
  HxfNode* copy = clone(doc);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, doc);
  // A clone is owned by whoever asked for it and is counted apart from the open documents.
  EXPECT_EQ(host.documents().ownedByPlugins(), 1u);

  // The original changes in every respect the jobs rely on ...
  setTime(doc, 9, 25);
  fn<void(HxfNode*, int32, int32)>("probe_set_render_long")(doc, RS_WIDTH, 111);
  ASSERT_TRUE(useCamera(doc, "Key Light"));
  // Freed in the original only. If the copy shared its objects, the search for the floor further
  // down would fail.
  fn<void(HxfNode*)>("probe_free_node")(search(doc, "Floor"));
  ASSERT_EQ(search(doc, "Floor"), nullptr);

  // ... and the copy keeps what it was given.
  EXPECT_EQ(time(copy), Time(4, 25));
  // 320 is the width from before the clone was taken, not the 111 written to the original since.
  EXPECT_EQ(fn<int32(HxfNode*, int32)>("probe_render_long")(copy, RS_WIDTH), 320);
  EXPECT_EQ(renderCamera(copy), "Demo Camera");
  HxfNode* floor = search(copy, "Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(name(floor), "Floor");

  // The other way round too.
  setTime(copy, 1, 25);
  EXPECT_EQ(time(doc), Time(9, 25));

  free(copy);
  // Freeing the clone ends the plug-in's ownership and leaves the opened document as the only open
  // one.
  EXPECT_EQ(host.documents().ownedByPlugins(), 0u);
  EXPECT_EQ(host.documents().openCount(), 1u);
}

TEST_F(Clone, CarriesLiveRenderSettings) {
  HxfNode* doc = open(demo());
  // The path is set after opening, so the clone has to take it from memory; copying what the scene
  // file says would lose it.
  fn<void(HxfNode*, const char*)>("probe_set_live_path")(doc, "renders/shot.png");
  EXPECT_EQ(text<HxfNode*>("probe_render_path", doc), "renders/shot.png");
  HxfNode* copy = clone(doc);
  EXPECT_EQ(text<HxfNode*>("probe_render_path", copy), "renders/shot.png");
  free(copy);
}

class Parameters : public DocumentProbeTest {};

TEST_F(Parameters, TimesRoundTrip) {
  HxfNode* doc = open(demo());
  // The layer's times are reduced fractions.
  struct Case {
    // What is written and what comes back. 5/25 is divided by 5 to give 1/5, -3/30 by 3 to give
    // -1/10 with the sign on the numerator, and 250/25 becomes 10/1.
    Time set, read;
  } cases[] = {{{0, 1}, {0, 1}},
               {{5, 25}, {1, 5}},
               {{-3, 30}, {-1, 10}},
               {{7, 3}, {7, 3}},
               {{250, 25}, {10, 1}}};
  for (const Case& c : cases) {
    setTime(doc, c.set.first, c.set.second);
    // The pairs are compared number by number, so an equal time in other terms fails. Times used
    // elsewhere in these tests, such as 4/25, are already reduced for this to work.
    EXPECT_EQ(time(doc), c.read) << c.set.first << "/" << c.set.second;
  }
}

TEST_F(Parameters, NumbersAndNamesRoundTrip) {
  HxfNode* doc = open(demo());
  fn<void(HxfNode*, int32)>("probe_set_fps")(doc, 24);
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_fps")(doc), 24);
  fn<void(HxfNode*, double)>("probe_set_lod")(doc, 0.5);
  // 0.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(fn<double(HxfNode*)>("probe_lod")(doc), 0.5);
  fn<void(HxfNode*)>("probe_set_changed")(doc);
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_changed")(doc), 1);
  EXPECT_EQ(text<HxfNode*>("probe_document_name", doc), "demo.hxf");
  fn<void(HxfNode*, const char*)>("probe_set_document_name")(doc, "shot.hxf");
  EXPECT_EQ(text<HxfNode*>("probe_document_name", doc), "shot.hxf");
  // The path is kept apart from the name: the change to shot.hxf does not show in it.
  EXPECT_EQ(text<HxfNode*>("probe_document_path", doc), source("examples"));
}

TEST_F(Parameters, TheAccessorsWriteWithoutRangeChecksAndReadWithNoFlags) {
  HxfNode* doc = open(demo());
  // Opening the scene may leave entries of its own, and the counts below are for the six calls
  // that follow.
  host.journal().clear();
  fn<void(HxfNode*, int32)>("probe_set_fps")(doc, 24);
  setTime(doc, 1, 2);
  fn<void(HxfNode*, double)>("probe_set_lod")(doc, 0.5);
  // The reads come in the order of the writes, frame rate, time, level of detail, so that entry i
  // of one list belongs to entry i of the other.
  fn<int32(HxfNode*)>("probe_fps")(doc);
  time(doc);
  fn<double(HxfNode*)>("probe_lod")(doc);
  const auto sets = events("parameter-set"), gets = events("parameter-get");
  ASSERT_EQ(sets.size(), 3u);
  ASSERT_EQ(gets.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sets[i].fields["flags"], DESCFLAGS_SET_DONTCHECKMINMAX) << i;
    EXPECT_EQ(gets[i].fields["flags"], 0) << i;
    EXPECT_EQ(sets[i].fields["node"], "document");
    EXPECT_EQ(sets[i].fields["result"], true);
    EXPECT_EQ(sets[i].fields["id"], gets[i].fields["id"]) << "each value read where it was written";
  }
  // The id is journaled as an array, here a path of a single level.
  EXPECT_EQ(sets[0].fields["id"], nlohmann::json::array({DOCUMENT_FPS}));
}

TEST_F(Parameters, EditModesAreFiveToSeven) {
  HxfNode* doc = open(demo());
  // 4 and 8 lie just outside the range, 5 and 7 are its ends.
  for (int32 mode : {0, 4, 5, 6, 7, 8})
    EXPECT_EQ(fn<Bool(HxfNode*, int32)>("probe_is_edit_mode")(doc, mode), mode >= 5 && mode <= 7)
        << mode;
}

TEST_F(Parameters, AFrameRateBelowOneIsRefused) {
  HxfNode* doc = open(demo());
  fn<void(HxfNode*, int32)>("probe_set_fps")(doc, 0);
  // The refused 0 leaves the previous rate in place; it is not raised to 1.
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_fps")(doc), 25);
}

TEST_F(Parameters, ANodeThatIsNoDocumentGivesTheDefaults) {
  HxfNode* doc = open(demo());
  HxfNode* floor = search(doc, "Floor");
  ASSERT_NE(floor, nullptr);
  setTime(doc, 4, 25);
  // A time written to an object must be dropped, neither failing nor reaching the document that
  // holds the object.
  setTime(floor, 9, 25);
  // The default time is 0/1, so its denominator is never zero.
  EXPECT_EQ(time(floor), Time(0, 1));
  // Neither number can be a default, so a probe that left them untouched would be noticed.
  double num = -1, den = -1;
  fn<void(HxfNode*, double*, double*)>("probe_min_time")(floor, &num, &den);
  EXPECT_EQ(Time(num, den), Time(0, 1));
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_fps")(floor), 0);
  EXPECT_EQ(fn<double(HxfNode*)>("probe_lod")(floor), 0.0);
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_changed")(floor), 0);
  EXPECT_EQ(text<HxfNode*>("probe_document_name", floor), "");
  EXPECT_EQ(time(doc), Time(4, 25)) << "the object's write reached no document";
}

class Files : public DocumentProbeTest {};

TEST_F(Files, AnUnreadableFileLoadsNothingAndLeavesNothing) {
  // This one document is the baseline: a failed load must leave the open count at 1.
  open(demo());
  const auto broken = scratch() / "broken.hxf";
  // Broken off after a key, so it is not valid JSON. The temporary stream is closed at the end of
  // the statement, before the file is loaded.
  std::ofstream(broken) << "{ \"format\": ";
  for (const std::string& file : {(scratch() / "missing.hxf").string(), broken.string()}) {
    // Counted anew for each file, right before the load, so whatever a failed load allocates and
    // keeps shows up as a difference.
    const int64_t blocks = host.memory().liveBlocks();
    EXPECT_EQ(load(file, 3), nullptr) << file;
    EXPECT_EQ(host.memory().liveBlocks(), blocks) << file;
    EXPECT_EQ(host.documents().ownedByPlugins(), 0u) << file;
    EXPECT_EQ(host.documents().openCount(), 1u) << file;
  }
}

TEST_F(Files, ALoadedDocumentIsTheFilesAndTheCallers) {
  HxfNode* doc = load(demo(), 3);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(host.documents().ownedByPlugins(), 1u);
  // Loading does not open: the document belongs to the caller and is not in the host's list.
  EXPECT_EQ(host.documents().openCount(), 0u);
  EXPECT_EQ(text<HxfNode*>("probe_document_name", doc), "demo.hxf");
  EXPECT_EQ(renderCamera(doc), "Demo Camera");
  // The probe also gives the document up, as the count of owned documents shows, so there is no
  // free at the end of this test.
  EXPECT_TRUE(fn<Bool(HxfNode*)>("probe_kill_empties")(doc));
  EXPECT_EQ(host.documents().ownedByPlugins(), 0u);
}

TEST_F(Files, MergeAlwaysAsksForAMergeAndLoadPassesTheFilterAsItIs) {
  HxfNode* doc = open(demo());
  constexpr int32 kObjectsAndMaterials = SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS;
  struct Case {
    // The merge flag is added to whatever is given: 0 becomes the flag alone, and a filter that
    // already has it stays the same.
    int32 given, received;
  } cases[] = {{kObjectsAndMaterials, kObjectsAndMaterials | SCENEFILTER_MERGESCENE},
               {0, SCENEFILTER_MERGESCENE},
               {SCENEFILTER_MERGESCENE, SCENEFILTER_MERGESCENE},
               {kObjectsAndMaterials | SCENEFILTER_MERGESCENE,
                kObjectsAndMaterials | SCENEFILTER_MERGESCENE}};
  for (const Case& c : cases) {
    // Cleared in each round, so that exactly one load is found and it is the one of this case.
    host.journal().clear();
    EXPECT_TRUE(merge(doc, rig(), c.given));
    auto loads = events("load-document");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].fields["filter"], c.received) << c.given;
  }
  host.journal().clear();
  HxfNode* loaded = load(rig(), 3);
  ASSERT_EQ(events("load-document").size(), 1u);
  // A plain load passes 3 on unchanged, with no flag added.
  EXPECT_EQ(events("load-document")[0].fields["filter"], 3);
  free(loaded);
}

TEST_F(Files, AMergeKeepsTheDocumentsOwnSettings) {
  HxfNode* doc = open(demo());
  // Moved away from the start first, so a merge that took over the time of the merged scene could
  // be seen.
  setTime(doc, 7, 25);
  ASSERT_TRUE(merge(doc, rig(), 3));
  EXPECT_EQ(time(doc), Time(7, 25));
  EXPECT_EQ(text<HxfNode*>("probe_document_name", doc), "demo.hxf");
  EXPECT_EQ(renderCamera(doc), "Demo Camera");
  // One object from each scene: the merge adds to the document and replaces nothing of it.
  EXPECT_NE(search(doc, "Floor"), nullptr);
  EXPECT_NE(search(doc, "Oculane Frame"), nullptr);
}

TEST_F(Files, SaveThenLoadKeepsTheRenderCamera) {
  HxfNode* doc = open(demo());
  ASSERT_TRUE(merge(doc, rig(), 3));
  // This camera comes from the merged rig. The file therefore has to hold the merged objects and a
  // camera link that still finds the right one after loading.
  ASSERT_TRUE(useCamera(doc, "Oculane Camera 3"));
  fn<void(HxfNode*, const char*)>("probe_set_live_path")(doc, "renders/cam.png");
  const std::string file = (scratch() / "saved.hxf").string();
  ASSERT_TRUE(fn<Bool(HxfNode*, const char*, int32)>("probe_save")(doc, file.c_str(), FORMAT_HXF));

  HxfNode* again = load(file, 3);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(renderCamera(again), "Oculane Camera 3");
  EXPECT_EQ(text<HxfNode*>("probe_render_path", again), "renders/cam.png");
  free(again);
}

TEST_F(Files, SavingInAnotherFormatWritesNothing) {
  HxfNode* doc = open(demo());
  const auto file = scratch() / "other.abc";
  EXPECT_FALSE(fn<Bool(HxfNode*, const char*, int32)>("probe_save")(doc, file.c_str(), 1234));
  // Not even an empty file may be left, so the format has to be refused before the file is
  // created.
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace

TEST_F(DocumentProbeTest, TexturesOfMaterialsAndNoTags) {
  HxfNode* doc = open(demo());
  EXPECT_TRUE(fn<Bool(HxfNode*)>("probe_no_tags")(doc));
  int32 before = fn<int32(HxfNode*, const char*)>("probe_texture_count")(doc, "wood.png");
  EXPECT_GE(before, 1);
  // Counting must not change the document, so asking twice gives the same number.
  EXPECT_EQ(fn<int32(HxfNode*, const char*)>("probe_texture_count")(doc, "wood.png"), before);
}
