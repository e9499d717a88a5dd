// The host's file dialog through Filename::FileSelect, answered as the terminal host answers it.
#include "app/file_chooser.h"
#include "files_fixture.h"

namespace {

using FileSelectTest = FilesTest;

TEST_F(FileSelectTest, AChoiceFillsTheNameAndNothingChosenLeavesItAsItWas) {
  // Scripted answers are used up in order, one for each dialog. The empty one stands for a dialog
  // closed without a choice, so the second FileSelect returns false and the name keeps the first
  // answer.
  host.fileChooser().script("scenes/shot.hxf");
  host.fileChooser().script("");
  Filename name("before.hxf");
  EXPECT_TRUE(name.FileSelect(FILESELECTTYPE_SCENES, FILESELECT_LOAD, String("Open a scene")));
  EXPECT_EQ(Text(name.GetString()), "scenes/shot.hxf");
  EXPECT_FALSE(name.FileSelect(FILESELECTTYPE_SCENES, FILESELECT_LOAD, String("Open a scene")));
  EXPECT_EQ(Text(name.GetString()), "scenes/shot.hxf");

  // Both dialogs are in the journal, the one without a choice too, with an empty "chosen".
  auto asked = host.journal().events("file-select");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].fields["title"], "Open a scene");
  EXPECT_EQ(asked[0].fields["type"], FILESELECTTYPE_SCENES);
  EXPECT_EQ(asked[0].fields["chosen"], "scenes/shot.hxf");
  EXPECT_EQ(asked[1].fields["chosen"], "");
}

TEST_F(FileSelectTest, ANameToSaveUnderGetsTheSuffixItLacks) {
  // The suffix is appended unless the name already ends in it. Another suffix is not exchanged:
  // out/sheet.tif becomes out/sheet.tif.png.
  const struct {
    int mode;
    const char* answer;
    const char* chosen;
  } cases[] = {
      {FILESELECT_SAVE, "out/sheet", "out/sheet.png"},
      {FILESELECT_SAVE, "out/sheet.png", "out/sheet.png"},
      {FILESELECT_SAVE, "out/sheet.tif", "out/sheet.tif.png"},
      {FILESELECT_LOAD, "out/sheet", "out/sheet"},  // a file to open is taken as it is
      {FILESELECT_DIRECTORY, "out", "out"},
  };
  for (const auto& c : cases) {
    host.fileChooser().script(c.answer);
    // A new name for each case, so that an earlier answer cannot pass for this one.
    Filename name;
    EXPECT_TRUE(name.FileSelect(FILESELECTTYPE_IMAGES, c.mode, String("Sheet"), String("png")));
    EXPECT_EQ(Text(name.GetString()), c.chosen) << c.answer;
  }
}

// Without a script and without a terminal there is no one to ask.
TEST_F(FileSelectTest, WithoutATerminalNothingIsChosen) {
  hexaform::FileChooser chooser(host.console(), host.journal(), false);
  EXPECT_FALSE(chooser.choose({FILESELECTTYPE_ANYTHING, FILESELECT_LOAD, "Open", ""}));
  auto asked = host.journal().events("file-select");
  ASSERT_EQ(asked.size(), 1u);
  // The question is journaled even though no one was asked, and the entry says that the answer was
  // the default.
  EXPECT_EQ(asked[0].fields["answered_by"], "default");
}

}  // namespace
