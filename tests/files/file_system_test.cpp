// The file-system functions on real files and folders, and the layer's recursive creation.
#include <unistd.h>

#include "files_fixture.h"
#include "hxf_filesystem.h"

namespace {

using FileSystemTest = FilesTest;

TEST_F(FileSystemTest, CreateDirRecMakesEveryMissingLevel) {
  EXPECT_TRUE(GeFCreateDirRec(At("a/b/c")));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(GeFExist(At("a/b/c"), true));
}

TEST_F(FileSystemTest, CreateDirRecOfAnExistingPathCreatesNothing) {
  fs::create_directories(dir / "x/y");
  // Making or removing an entry in x would change the modification time of x, so an equal stamp at
  // the end shows that neither call touched it.
  auto stamp = fs::last_write_time(dir / "x");
  EXPECT_TRUE(GeFCreateDirRec(At("x/y")));
  EXPECT_TRUE(GeFCreateDirRec(At("x")));
  // The default iterator is the end of the directory, so the distance is the number of entries: y
  // alone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "x"), {}), 1);
  EXPECT_TRUE(fs::is_empty(dir / "x/y"));
  EXPECT_EQ(fs::last_write_time(dir / "x"), stamp);
}

TEST_F(FileSystemTest, CreateDirRecWithoutAParentFails) {
  // Names whose directory part is empty, whether they exist or not.
  fs::path cwd = fs::current_path();
  // Bare names resolve against the current directory, which belongs to the whole process. It is
  // put back at the end, before the fixture removes the scratch folder.
  fs::current_path(dir);
  fs::create_directory("here");
  // "here" exists and still fails, so the result depends on the missing directory part and not on
  // whether the folder is there.
  for (const char* name : {"here", "nowhere", "/", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(GeFCreateDirRec(Filename(name)));
  }
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  fs::current_path(cwd);
}

TEST_F(FileSystemTest, CreateDirRecStopsAtAFileInTheWay) {
  WriteFile("block", "a file");
  EXPECT_FALSE(GeFCreateDirRec(At("block/sub/leaf")));
  EXPECT_TRUE(fs::is_regular_file(dir / "block"));
  // A file of that name is a failure, whereas a folder that already exists counts as success in
  // CreateDirNeedsItsParent.
  EXPECT_FALSE(GeFCreateDir(At("block")));
  // Levels made before the failing one stay.
  fs::create_directory(dir / "made");
  WriteFile("made/file", "x");
  EXPECT_FALSE(GeFCreateDirRec(At("made/file/leaf")));
  EXPECT_TRUE(fs::is_directory(dir / "made"));
}

TEST_F(FileSystemTest, CreateDirNeedsItsParent) {
  // GeFCreateDir makes one level: with p missing, p/q fails and p is not made on the way.
  EXPECT_FALSE(GeFCreateDir(At("p/q")));
  EXPECT_FALSE(fs::exists(dir / "p"));
  EXPECT_TRUE(GeFCreateDir(At("p")));
  EXPECT_TRUE(GeFCreateDir(At("p")));  // a folder that is there already is a folder afterwards
}

TEST_F(FileSystemTest, ExistTellsFilesFromFolders) {
  WriteFile("file", "x");
  fs::create_directory(dir / "folder");
  struct Case {
    const char* name;
    bool asFile, asFolder;
  };
  const Case cases[] = {{"file", true, false}, {"folder", false, true}, {"none", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GeFExist(At(c.name), false), c.asFile);
    EXPECT_EQ(GeFExist(At(c.name), true), c.asFolder);
  }
}

TEST_F(FileSystemTest, RelativePathsLeadFromTheCurrentDirectory) {
  fs::path cwd = fs::current_path();
  fs::current_path(dir);
  // A bare name has no parent to create it from: its one level is made on its own.
  EXPECT_FALSE(GeFCreateDirRec(Filename("rel/deeper")));
  EXPECT_TRUE(GeFCreateDir(Filename("rel")));
  EXPECT_TRUE(GeFCreateDirRec(Filename("rel/deeper")));
  WriteFile("rel/deeper/f", "content");
  EXPECT_TRUE(GeFExist(Filename("rel/deeper/f")));
  EXPECT_TRUE(GeFCopyFile(Filename("rel/deeper/f"), Filename("rel/g"), 0));
  // ReadFile builds its path from dir, so it finds the copy whatever the current directory is.
  // That the copy is there shows that the relative names led into the scratch folder.
  fs::current_path(cwd);
  EXPECT_EQ(ReadFile("rel/g"), ReadFile("rel/deeper/f"));
}

TEST_F(FileSystemTest, CopyFileCopiesFilesOnly) {
  WriteFile("src", "source bytes");
  WriteFile("old", "to be replaced");
  fs::create_directories(dir / "folder/inner");
  EXPECT_TRUE(GeFCopyFile(At("src"), At("dst"), 0));
  EXPECT_EQ(ReadFile("dst"), ReadFile("src"));
  // With no flags an existing file is replaced. The old text has 14 bytes and the new one 12, so a
  // tail left over from the old contents would show in the comparison.
  EXPECT_TRUE(GeFCopyFile(At("src"), At("old"), 0));
  EXPECT_EQ(ReadFile("old"), ReadFile("src"));

  WriteFile("kept", "keep me");
  // With this flag an existing target makes the call fail, so false can mean that nothing needed
  // doing as well as that the copy went wrong.
  EXPECT_FALSE(GeFCopyFile(At("src"), At("kept"), GE_FCOPY_KEEP_EXISTING));
  EXPECT_EQ(ReadFile("kept"), ByteList({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));

  EXPECT_FALSE(GeFCopyFile(At("folder"), At("folder2"), 0));
  EXPECT_FALSE(fs::exists(dir / "folder2"));
  // A folder as the target is refused. The file is neither put inside it nor put in its place.
  EXPECT_FALSE(GeFCopyFile(At("src"), At("folder"), 0));
  EXPECT_TRUE(fs::is_directory(dir / "folder/inner"));
  EXPECT_FALSE(GeFCopyFile(At("missing"), At("dst2"), 0));
  // Missing parent folders of the target are not created, unlike with GeFCreateDirRec.
  EXPECT_FALSE(GeFCopyFile(At("src"), At("no/such/dst"), 0));
}

TEST_F(FileSystemTest, CopyOntoItselfLeavesTheFileWhole) {
  WriteFile("same", "all of it");
  EXPECT_FALSE(GeFCopyFile(At("same"), At("same"), 0));
  // The two names differ as text but lead to one file, so comparing the strings would not be
  // enough. Opening the target for writing would empty the source before it was read; the nine
  // bytes of "all of it" must survive.
  EXPECT_FALSE(GeFCopyFile(At("same"), At("./same"), 0));
  EXPECT_EQ(ReadFile("same").size(), 9u);
}

TEST_F(FileSystemTest, RenameMovesFilesAndFoldersButReplacesNothing) {
  WriteFile("f", "file");
  fs::create_directories(dir / "d/sub");
  WriteFile("d/sub/x", "x");
  EXPECT_TRUE(GeFRename(At("f"), At("g")));
  EXPECT_TRUE(GeFRename(At("d"), At("e")));
  EXPECT_FALSE(fs::exists(dir / "f"));
  EXPECT_TRUE(fs::is_regular_file(dir / "e/sub/x"));

  WriteFile("other", "other");
  fs::create_directory(dir / "empty");
  EXPECT_FALSE(GeFRename(At("g"), At("other")));
  // An empty folder in the way is refused too, although the POSIX rename call would let a folder
  // replace it. The check for an existing target therefore has to be made apart from the rename
  // itself.
  EXPECT_FALSE(GeFRename(At("e"), At("empty")));
  EXPECT_EQ(ReadFile("other").size(), 5u);
  EXPECT_TRUE(fs::is_regular_file(dir / "e/sub/x"));
  EXPECT_FALSE(GeFRename(At("missing"), At("h")));

  // The target is the full new name and not the folder to move into: e becomes empty/moved, and
  // its contents come along.
  EXPECT_TRUE(GeFMove(At("e"), At("empty/moved")));
  EXPECT_TRUE(fs::is_regular_file(dir / "empty/moved/sub/x"));
}

TEST_F(FileSystemTest, KillRemovesFoldersOnlyWhenAskedTo) {
  WriteFile("f", "x");
  fs::create_directories(dir / "full/sub");
  fs::create_directory(dir / "empty");
  EXPECT_TRUE(GeFKill(At("f")));
  EXPECT_FALSE(fs::exists(dir / "f"));
  // Without flags even an empty folder is refused. The directory flag allows empty ones, and a
  // folder with contents needs the recursive flag as well.
  EXPECT_FALSE(GeFKill(At("empty")));
  EXPECT_TRUE(GeFKill(At("empty"), GE_FKILL_DIRECTORY));
  EXPECT_FALSE(GeFKill(At("full"), GE_FKILL_DIRECTORY));
  // The refused call must not have deleted a part of the contents before giving up.
  EXPECT_TRUE(fs::exists(dir / "full/sub"));
  EXPECT_TRUE(GeFKill(At("full"), GE_FKILL_DIRECTORY | GE_FKILL_RECURSIVE));
  EXPECT_FALSE(fs::exists(dir / "full"));
  EXPECT_FALSE(GeFKill(At("missing")));
}

TEST_F(FileSystemTest, AttributesAndTimes) {
  WriteFile(".hidden", "x");
  fs::create_directory(dir / "folder");
  // The whole value is compared, so no other attribute may be set. The leading dot of the name is
  // what makes the file hidden.
  EXPECT_EQ(GeFGetAttributes(At(".hidden")), uint32(GE_FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GeFGetAttributes(At("folder")), uint32(GE_FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GeFGetAttributes(At("missing")), 0u);
  // The second argument holds the new values and the third the mask of attributes to change.
  // Read-only in both sets it; 0 with read-only in the mask clears it again further down.
  EXPECT_TRUE(
      GeFSetAttributes(At(".hidden"), GE_FILE_ATTRIBUTE_READONLY, GE_FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GeFGetAttributes(At(".hidden")) & GE_FILE_ATTRIBUTE_READONLY);
  // Hidden follows from the name, so it cannot be cleared without a rename, and the call says so
  // by failing.
  EXPECT_FALSE(GeFSetAttributes(At(".hidden"), 0, GE_FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(GeFSetAttributes(At(".hidden"), 0, GE_FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(GeFGetAttributes(At(".hidden")) & GE_FILE_ATTRIBUTE_READONLY);

  // The six fields all differ, so a mix-up such as month for day would show in the text:
  // 2021-03-04 and 05:06:07.
  LocalFileTime set{2021, 3, 4, 5, 6, 7};
  EXPECT_TRUE(GeSetFileTime(At(".hidden"), GE_FILETIME_MODIFIED, &set));
  LocalFileTime got;
  EXPECT_TRUE(GeGetFileTime(At(".hidden"), GE_FILETIME_MODIFIED, &got));
  String date, clock;
  DateToString(got, &date, &clock);
  EXPECT_EQ(Text(date), "2021-03-04");
  EXPECT_EQ(Text(clock), "05:06:07");
  EXPECT_FALSE(GeGetFileTime(At("missing"), GE_FILETIME_MODIFIED, &got));
}

TEST_F(FileSystemTest, SearchFindsAFileBelowAFolder) {
  fs::create_directories(dir / "a/b");
  WriteFile("a/b/target.txt", "x");
  Filename found;
  EXPECT_TRUE(GeSearchFile(At(""), Filename("target.txt"), &found));
  // This compares the files themselves and not the spelling of the two paths.
  EXPECT_TRUE(fs::equivalent(Text(found), dir / "a/b/target.txt"));
  EXPECT_FALSE(GeSearchFile(At(""), Filename("b"), &found));  // a folder is not a file
}

TEST_F(FileSystemTest, ProgramsRunWithoutAShell) {
  String args[] = {String("-c"), String("exit 3")};
  // With true as the last argument the result carries the exit status of the program: 3 gives
  // false here, 0 gives true below.
  EXPECT_FALSE(GeExecuteProgramEx(Filename("sh"), args, 2, true));
  String ok[] = {String("-c"), String("exit 0")};
  EXPECT_TRUE(GeExecuteProgramEx(Filename("sh"), ok, 2, true));
  // A path with shell syntax is one argument, never a command.
  String quoted[] = {String(("$(touch " + (dir / "pwned").string() + ")").c_str())};
  // The program "true" ignores its arguments and succeeds. Had a shell expanded the argument,
  // touch would have left the file behind.
  EXPECT_TRUE(GeExecuteProgramEx(Filename("true"), quoted, 1, true));
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(GeExecuteProgramEx(Filename((dir / "no-program").c_str()), nullptr, 0, true));
}

TEST_F(FileSystemTest, PlacesOfTheHost) {
  // On Linux this link leads to the executable of the running process, which gives a value to
  // compare with that does not come from the host.
  EXPECT_EQ(Text(GeGetStartupApplication()), fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(Text(GeGetStartupPath()), fs::read_symlink("/proc/self/exe").parent_path().string());
  EXPECT_EQ(Text(GeGetStartupWritePath()), Text(GeGetHXFPath(HXF_PATH_STARTUPWRITE)));
  EXPECT_FALSE(Text(GeGetStartupWritePath()).empty());
  // An unknown path number gives an empty name.
  EXPECT_EQ(Text(GeGetHXFPath(999)), "");
  uint64 mine = 0, total = 0, free = 0;
  EXPECT_TRUE(GeFGetDiskFreeSpace(At(""), mine, total, free));
  // All three numbers start at 0, and 0 <= 0 would satisfy the next check, so this one shows that
  // the call filled them in.
  EXPECT_GT(total, 0u);
  EXPECT_LE(free, total);
}

}  // namespace
