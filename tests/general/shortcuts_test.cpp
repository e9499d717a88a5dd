// Keyboard shortcuts: added, found by stroke and by command, removed, saved and loaded.
#include <filesystem>
#include <fstream>
#include <vector>

#include "general_probe_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32 kShift = 1, kCtrl = 2;
constexpr int32 kRender = 1024743, kDialog = 1024741;

class ShortcutsTest : public GeneralProbeTest {
 protected:
  Bool add(int32 qualifier, int32 key, int32 command, int32 address = 0) {
    return call<Bool(int32, int32, int32, int32)>("gprobe_shortcut_add")(qualifier, key, command,
                                                                         address);
  }
  int32 count() { return call<int32()>("gprobe_shortcut_count")(); }
  // The probe returns how many shortcuts match, which may be more than the array holds. With 10
  // matches only 8 ids are returned, and without the min the range would run past the array.
  std::vector<int32> commandsOf(int32 qualifier, int32 key, int32 address = 0) {
    int32 ids[8] = {};
    int32 n = call<int32(int32, int32, int32, int32*, int32)>("gprobe_shortcut_find")(
        qualifier, key, address, ids, 8);
    return {ids, ids + std::min(n, 8)};
  }
  // The results are positions in the shortcut list, capped at 8 as above. They hold only until an
  // earlier shortcut is removed.
  std::vector<int32> indicesOf(int32 command) {
    int32 indices[8] = {};
    int32 n = call<int32(int32, int32*, int32)>("gprobe_shortcut_find_id")(command, indices, 8);
    return {indices, indices + std::min(n, 8)};
  }
};

TEST_F(ShortcutsTest, AddedShortcutsAreFoundByStrokeAndByCommand) {
  ASSERT_TRUE(add(kCtrl, 'R', kRender));
  ASSERT_TRUE(add(kShift, 'R', kDialog));
  ASSERT_TRUE(add(kCtrl, 'R', kDialog, 200));
  ASSERT_TRUE(add(0, 'D', kDialog));
  EXPECT_EQ(count(), 4);

  // Address 0 in a search matches shortcuts of any address, so the one added with address 200 is
  // found too. A search for 200 finds that one alone and leaves out the shortcut with address 0.
  EXPECT_EQ(commandsOf(kCtrl, 'R'), (std::vector<int32>{kRender, kDialog}));
  EXPECT_EQ(commandsOf(kCtrl, 'R', 200), (std::vector<int32>{kDialog}));
  EXPECT_EQ(commandsOf(0, 'R'), std::vector<int32>{}) << "the qualifier is part of the stroke";
  // Positions follow the order of adding: 0 is Ctrl+R for kRender, and the three for kDialog come
  // after it.
  EXPECT_EQ(indicesOf(kDialog), (std::vector<int32>{1, 2, 3}));

  int32 fields[4] = {};
  // The fields come back as qualifier, key, command and address. Index 2 is the third shortcut
  // added.
  EXPECT_EQ(call<int32(int32, int32*)>("gprobe_shortcut_get")(2, fields), GEDATA_LONG);
  EXPECT_EQ(std::vector<int32>(fields, fields + 4), (std::vector<int32>{kCtrl, 'R', kDialog, 200}));
  EXPECT_EQ(call<int32(int32, int32*)>("gprobe_shortcut_get")(4, fields), GEDATA_NONE)
      << "past the list is an empty container";
}

TEST_F(ShortcutsTest, FindWritesNoMoreThanAskedButCountsAll) {
  for (int32 command = 1; command <= 3; ++command) ASSERT_TRUE(add(kCtrl, 'X', command));
  int32 ids[3] = {-1, -1, -1};
  // Three shortcuts match but there is room for two: ids 1 and 2 are written, 3 is returned, and
  // the last slot keeps its -1.
  EXPECT_EQ(call<int32(int32, int32, int32, int32*, int32)>("gprobe_shortcut_find")(kCtrl, 'X', 0,
                                                                                    ids, 2),
            3);
  EXPECT_EQ(ids[1], 2);
  EXPECT_EQ(ids[2], -1);
}

TEST_F(ShortcutsTest, IncompleteOrRepeatedShortcutsAreRefused) {
  ASSERT_TRUE(add(kCtrl, 'R', kRender));
  // A repeat means the same stroke and the same command. One stroke may carry several commands, as
  // Ctrl+X does in the test before.
  EXPECT_FALSE(add(kCtrl, 'R', kRender)) << "the same shortcut twice";
  EXPECT_FALSE(add(kCtrl, 0, kRender)) << "no key";
  EXPECT_FALSE(add(kCtrl, 'R', 0)) << "no command";
  EXPECT_EQ(count(), 1);
}

TEST_F(ShortcutsTest, RemovingShiftsTheLaterOnes) {
  auto remove = call<Bool(int32)>("gprobe_shortcut_remove");
  add(0, 'A', 1);
  add(0, 'B', 2);
  add(0, 'C', 3);
  // Three shortcuts take indices 0 to 2, so 3 is the first one out of range.
  EXPECT_FALSE(remove(3));
  EXPECT_FALSE(remove(-1));
  // Removing B at index 1 moves C from index 2 to 1, which the search by command then reports.
  ASSERT_TRUE(remove(1));
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(indicesOf(3), (std::vector<int32>{1}));
  EXPECT_EQ(commandsOf(0, 'B'), std::vector<int32>{});
}

TEST_F(ShortcutsTest, SavedSetLoadsInPlaceOrAdded) {
  fs::path file = fs::temp_directory_path() / "oculane_shortcuts.json";
  add(kCtrl, 'R', kRender);
  add(0, 'D', kDialog, 200);
  ASSERT_TRUE(call<Bool(const char*)>("gprobe_shortcut_save")(file.c_str()));
  auto load = call<Bool(const char*, Bool)>("gprobe_shortcut_load");

  // This takes out Ctrl+R, leaving D in the list; Shift+Z joins it but is not in the file. Loading
  // with true then adds just Ctrl+R, making 3. Loading with false puts the file's two in place of
  // all, so Shift+Z goes.
  call<Bool(int32)>("gprobe_shortcut_remove")(0);
  add(kShift, 'Z', 7);
  ASSERT_TRUE(load(file.c_str(), true));
  EXPECT_EQ(count(), 3) << "added: the one still there is not repeated";
  ASSERT_TRUE(load(file.c_str(), false));
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(commandsOf(kCtrl, 'R'), (std::vector<int32>{kRender}));
  EXPECT_EQ(commandsOf(0, 'D', 200), (std::vector<int32>{kDialog}));

  // The three texts fail at different depths: no JSON at all, an object where a list is needed,
  // and a list whose entry has no key. Loading with false shows that the old set is dropped only
  // after the file proves good; clearing first would leave 0 shortcuts.
  for (const char* bad : {"not json", "{\"key\": 1}", "[{\"key\": 0, \"command\": 5}]"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // opens the file.
    std::ofstream(file) << bad;
    EXPECT_FALSE(load(file.c_str(), false)) << bad;
    EXPECT_EQ(count(), 2) << "a file that cannot be read changes nothing";
  }
  fs::remove(file);
  EXPECT_FALSE(load(file.c_str(), false));
}

}  // namespace
