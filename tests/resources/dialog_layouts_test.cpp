// Dialog layouts of a resource set, and the faults a layout file can have.
#include "app/dialog_layouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using hexaform::DialogLayout;
using hexaform::GadgetKind;

// A plug-in folder whose res/dialogs holds the given files.
class LayoutFolder {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;
  // The process id keeps test processes that run side by side apart. Within one process the path
  // is the same each time, so one LayoutFolder must be gone before the next is made.
  explicit LayoutFolder(const Files& files)
      : folder_(fs::temp_directory_path() / ("hexaform-layouts-" + std::to_string(getpid()))) {
    // An aborted run may have left files under the same process id, and they would be read as
    // extra layouts.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "res" / "dialogs");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before a test reads it.
    for (const auto& [name, text] : files)
      std::ofstream(folder_ / "res" / "dialogs" / name) << text;
  }
  ~LayoutFolder() { fs::remove_all(folder_); }
  const fs::path& path() const { return folder_; }

 private:
  fs::path folder_;
};

TEST(DialogLayoutsTest, ALayoutIsATreeOfGadgetsWithTextsOrStringIds) {
  LayoutFolder folder(LayoutFolder::Files{{"control.json", R"({
    "id": 10015, "title": "Oculane",
    "gadgets": [
      {"kind": "image", "id": 10032},
      {"kind": "group", "id": 10016, "columns": 2, "children": [
        {"kind": "static", "text": 10005},
        {"kind": "button", "id": 10017, "text": "Merge"}
      ]},
      {"kind": "filename", "id": 10023},
      {"kind": "progress", "id": 10025}
    ]})"}});
  std::map<int32_t, DialogLayout> layouts;
  std::string error;
  ASSERT_TRUE(hexaform::readDialogLayouts(folder.path(), layouts, error)) << error;
  // The check has to precede layouts[10015], because operator[] would insert an empty layout for
  // an absent id and hide the failure.
  ASSERT_EQ(layouts.count(10015), 1u);
  const DialogLayout& d = layouts[10015];
  EXPECT_EQ(d.title, "Oculane");
  EXPECT_EQ(d.root.id, 10015);
  // The count covers the direct children: image, group, filename and progress. The static and the
  // button belong to the group, so index 1 is the group and index 3 the progress bar.
  ASSERT_EQ(d.root.children.size(), 4u);
  const auto& group = d.root.children[1];
  EXPECT_EQ(group.kind, GadgetKind::Group);
  EXPECT_EQ(group.columns, 2);
  ASSERT_EQ(group.children.size(), 2u);
  // The JSON type of "text" decides the field: the number 10005 lands in textId, the quoted
  // "Merge" in text.
  EXPECT_EQ(group.children[0].textId, 10005);
  EXPECT_EQ(group.children[1].text, "Merge");
  EXPECT_EQ(d.root.children[3].kind, GadgetKind::Progress);
}

TEST(DialogLayoutsTest, AFolderWithoutDialogsHasNone) {
  std::map<int32_t, DialogLayout> layouts;
  std::string error;
  // A missing folder is a success with no layouts, not a fault, so a plug-in without dialogs still
  // loads.
  EXPECT_TRUE(
      hexaform::readDialogLayouts(fs::temp_directory_path() / "no-such-plugin", layouts, error));
  EXPECT_TRUE(layouts.empty());
}

TEST(DialogLayoutsTest, FaultsNameTheFileAndThePlace) {
  // Builds 40 groups, each the child of the one before. Every level closes with the same "]}", so
  // the result is well-formed JSON and depth is its one fault.
  const std::string deep = [] {
    std::string open, close;
    for (int i = 0; i < 40; ++i) {
      open += R"({"kind": "group", "children": [)";
      close += "]}";
    }
    return R"({"id": 1, "gadgets": [)" + open + close + "]}";
  }();
  struct Case {
    const char* name;
    std::string text, message;
  };
  const Case cases[] = {
      {"bad JSON", "{\n\"id\": 1,\n\"gadgets\": [\n", "a.json:4: not valid JSON"},
      {"no id", R"({"gadgets": []})", "a.json: id: missing"},
      {"no gadgets", R"({"id": 3})", "a.json: gadgets: missing"},
      {"unknown kind", R"({"id": 3, "gadgets": [{"kind": "buton"}]})",
       "a.json: gadgets[0].kind: unknown kind 'buton'"},
      {"negative id", R"({"id": 3, "gadgets": [{"kind": "button", "id": -2}]})",
       "a.json: gadgets[0].id: out of range"},
      {"children of a button", R"({"id": 3, "gadgets": [{"kind": "button", "children": []}]})",
       "a.json: gadgets[0].children: not a field of a button"},
      {"nesting", deep, "groups nest too deeply"},
  };
  for (const auto& c : cases) {
    // Folder, map and error are made anew for each case, so no file or message carries over from
    // the one before.
    LayoutFolder folder(LayoutFolder::Files{{"a.json", c.text}});
    std::map<int32_t, DialogLayout> layouts;
    std::string error;
    EXPECT_FALSE(hexaform::readDialogLayouts(folder.path(), layouts, error)) << c.name;
    // A substring match leaves room for other text around the message, such as a folder before the
    // file name.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

TEST(DialogLayoutsTest, ALayoutDefinedTwiceIsRefused) {
  LayoutFolder folder(LayoutFolder::Files{{"a.json", R"({"id": 7, "gadgets": []})"},
                                          {"b.json", R"({"id": 7, "gadgets": []})"}});
  std::map<int32_t, DialogLayout> layouts;
  std::string error;
  EXPECT_FALSE(hexaform::readDialogLayouts(folder.path(), layouts, error));
  // The fault is reported against b.json, so a.json has to be read first; the order of the files
  // is part of what is tested.
  EXPECT_NE(error.find("b.json: id: dialog 7 is defined twice"), std::string::npos) << error;
}

}  // namespace
