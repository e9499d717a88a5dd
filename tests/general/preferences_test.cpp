// View colours, texture search paths and plug-in preferences kept by the host.
#include <filesystem>
#include <fstream>

#include "general_probe_fixture.h"

namespace {

namespace fs = std::filesystem;

using PreferencesTest = GeneralProbeTest;

// Both colours are read before anything is written, so the last check can compare the grid with
// its own earlier value.
TEST_F(PreferencesTest, ViewColoursAreKeptPerElement) {
  auto get = call<void(int32, double*)>("gprobe_view_color");
  auto set = call<void(int32, const double*)>("gprobe_set_view_color");
  double background[3], grid[3];
  get(VIEWCOLOR_BACKGROUND, background);
  get(VIEWCOLOR_GRID_MAJOR, grid);
  // If the two elements began with equal colours, reads that ignored the element id would go
  // unnoticed.
  EXPECT_NE(std::vector<double>(background, background + 3), std::vector<double>(grid, grid + 3));
  const double red[3] = {1.0, 0.0, 0.0};
  set(VIEWCOLOR_BACKGROUND, red);
  double now[3];
  get(VIEWCOLOR_BACKGROUND, now);
  EXPECT_EQ(std::vector<double>(now, now + 3), std::vector<double>(red, red + 3));
  get(VIEWCOLOR_GRID_MAJOR, now);
  // Only the background was set to red, so a host that kept one colour for all elements would fail
  // here.
  EXPECT_EQ(std::vector<double>(now, now + 3), std::vector<double>(grid, grid + 3));
}

TEST_F(PreferencesTest, TexturesAreFoundBesideTheDocumentAndInTheGlobalPaths) {
  fs::path root = fs::temp_directory_path() / "oculane_textures";
  fs::create_directories(root / "scene" / "tex");
  fs::create_directories(root / "library");
  // The files hold a single letter, so the search has to go by name and place and cannot depend on
  // a readable image.
  std::ofstream(root / "scene" / "tex" / "wood.png") << "x";
  std::ofstream(root / "library" / "stone.png") << "x";
  const std::string scene = (root / "scene").string();

  auto setPath = call<Bool(int32, const char*)>("gprobe_set_texture_path");
  // TEXTUREPATH_COUNT is the first index past the end and -1 the one before the start; both must
  // be refused.
  EXPECT_FALSE(setPath(TEXTUREPATH_COUNT, "x"));
  EXPECT_FALSE(setPath(-1, "x"));
  ASSERT_TRUE(setPath(3, (root / "library").c_str()));
  EXPECT_EQ(text("gprobe_texture_path", int32(3)), (root / "library").string());
  EXPECT_EQ(text("gprobe_texture_path", int32(4)), "");

  auto generate = call<Bool(const char*, const char*, const char*, char*, int32)>(
      "gprobe_generate_texture_path");
  auto inSearchPath = call<Bool(const char*, const char*)>("gprobe_in_search_path");
  char found[512] = {};
  // The name carries no folder, yet the file lies in scene/tex, so the search has to cover the tex
  // folder below the document's folder.
  ASSERT_TRUE(generate(scene.c_str(), "wood.png", "", found, sizeof found));
  EXPECT_EQ(fs::path(found), root / "scene" / "tex" / "wood.png");
  // Nothing under scene has this name. It is found only through the library folder put in slot 3,
  // so setPath has to come first.
  ASSERT_TRUE(generate(scene.c_str(), "stone.png", "", found, sizeof found));
  EXPECT_EQ(fs::path(found), root / "library" / "stone.png");
  EXPECT_FALSE(generate(scene.c_str(), "glass.png", "", found, sizeof found));
  EXPECT_TRUE(inSearchPath("wood.png", scene.c_str()));
  // With library as the document's folder, wood.png is out of reach: it lies neither there nor in
  // the one global path that was set.
  EXPECT_FALSE(inSearchPath("wood.png", (root / "library").c_str()));
  fs::remove_all(root);
}

TEST_F(PreferencesTest, PluginPreferencesMergeOrReplace) {
  auto set = call<Bool(int32, int32, int32, Bool)>("gprobe_set_plugin_data");
  auto get = call<int32(int32, int32)>("gprobe_plugin_data");
  // -1 is the answer for an entry that does not exist.
  EXPECT_EQ(get(1024741, 1), -1);
  ASSERT_TRUE(set(1024741, 1, 10, true));
  // With true as the last argument the new entry joins those already there, so 1 -> 10 survives
  // the writing of 2 -> 20.
  ASSERT_TRUE(set(1024741, 2, 20, true));
  EXPECT_EQ(get(1024741, 1), 10);
  EXPECT_EQ(get(1024741, 2), 20);
  EXPECT_EQ(get(1024742, 1), -1) << "each plug-in has its own";
  // With false the new data replaces the whole container: entry 1 goes back to -1 and only 2 -> 21
  // is left.
  ASSERT_TRUE(set(1024741, 2, 21, false));
  EXPECT_EQ(get(1024741, 1), -1);
  EXPECT_EQ(get(1024741, 2), 21);
}

TEST_F(PreferencesTest, WorldContainerInstanceIsTheHostsOwn) {
  call<void(int32, int32)>("gprobe_world_instance_set")(4711, 3);
  // The value is looked up in the host directly and not through a plug-in call, so a plug-in
  // writing to a copy of its own would fail.
  const hexaform::Variant* v = host.world().find(4711);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->asLong(), 3);
}

}  // namespace
