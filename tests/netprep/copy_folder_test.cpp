// The preparation's folder copy: what it leaves out, at every level, and what it does with
// links; run in a real host through the command's own code.
#include "folder_tree.h"
#include "probe_test.h"

namespace netprep_test {
namespace {

using Contents = std::map<std::string, std::string>;

// Every entry below root: a folder as "/", a link as "-> TARGET", a file as its bytes.
Contents contentsOf(const fs::path& root) {
  Contents contents;
  // The iterator does not enter linked folders by default, so a link such as "up" to ".." cannot
  // send the listing round in circles.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().lexically_relative(root).generic_string();
    // Links are tested first because is_directory follows them: a link to a folder would be listed
    // as "/", and one to nowhere would be read as a file.
    if (it->is_symlink())
      contents[name] = "-> " + fs::read_symlink(it->path()).string();
    else
      contents[name] = it->is_directory() ? "/" : readFile(it->path());
  }
  return contents;
}

// Makes the entries of contents below root.
void make(const fs::path& root, const Contents& contents) {
  fs::create_directories(root);
  // Entries come in the order of their names, which suits links too, since a link can be made
  // before its target exists. Folders need no entry of their own when they hold a file: writeFile
  // makes the parents, as for "deep/er/keep".
  for (const auto& [name, what] : contents) {
    if (what == "/")
      fs::create_directories(root / name);
    else if (what.rfind("-> ", 0) == 0)
      fs::create_symlink(what.substr(3), root / name);
    else
      writeFile(root / name, what);
  }
}

class CopyFolder : public testing_support::ProbeTest {
 protected:
  CopyFolder() : ProbeTest(PREP_PROBE) {}
  ScratchFolder scratch;
  fs::path source() { return scratch.path() / "S"; }
  fs::path target() { return scratch.path() / "S_Camera1"; }

  Bool copy(const std::string& skip) {
    // The temporary paths live until the end of the whole call expression, so the pointers from
    // c_str() stay valid while the probe copies.
    return fn<Bool(const char*, const char*, const char*)>("probe_copy_folder")(
        source().c_str(), target().c_str(), skip.c_str());
  }
};

TEST_F(CopyFolder, LeavesOutTheSceneFileAndCameraFoldersAtEveryLevel) {
  struct Case {
    const char* name;
    // The target is written as contentsOf lists it, with each folder spelled out: a source of just
    // "tex/wood.jpg" gives both "tex" and "tex/wood.jpg".
    Contents source, target;
  };
  const Case cases[] = {
      {"the skip file at every level",
       {{"S.hxf", "scene"}, {"notes.txt", "notes"}, {"tex/wood.jpg", "wood"}, {"tex/S.hxf", "x"}},
       {{"notes.txt", "notes"}, {"tex", "/"}, {"tex/wood.jpg", "wood"}}},
      {"folders beginning with Camera",
       {{"Camera/a", "a"}, {"Cameras/b", "b"}, {"Camera1/c", "c"}, {"MyCamera/d", "d"}},
       {{"MyCamera", "/"}, {"MyCamera/d", "d"}}},
      {"a Camera folder two levels down",
       {{"deep/er/Camera/e", "e"}, {"deep/er/keep", "k"}},
       {{"deep", "/"}, {"deep/er", "/"}, {"deep/er/keep", "k"}}},
      {"an empty source", {}, {}},
      {"a link to the parent folder is the same link, not followed",
       {{"notes.txt", "notes"}, {"up", "-> .."}},
       {{"notes.txt", "notes"}, {"up", "-> .."}}},
      {"links to a file, a folder and nowhere are the same links",
       {{"wood.jpg", "wood"},
        {"link.jpg", "-> wood.jpg"},
        {"tex", "/"},
        {"t", "-> tex"},
        {"abs", "-> /no/such/place"}},
       {{"wood.jpg", "wood"},
        {"link.jpg", "-> wood.jpg"},
        {"tex", "/"},
        {"t", "-> tex"},
        {"abs", "-> /no/such/place"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One scratch folder serves the whole table, so leftovers of one case would show up in the
    // listings of the next.
    fs::remove_all(source());
    fs::remove_all(target());
    make(source(), c.source);
    const Contents before = contentsOf(source());

    EXPECT_TRUE(copy("S.hxf"));
    // Listing a missing folder would throw, so this check has to stop the test first. For the
    // empty source it also shows that the folder itself was made.
    ASSERT_TRUE(fs::is_directory(target()));
    EXPECT_EQ(contentsOf(target()), c.target);
    EXPECT_EQ(contentsOf(source()), before);
  }
}

TEST_F(CopyFolder, WithoutAFolderListingItAnswersFalseAndCopiesNothing) {
  make(source(), {{"notes.txt", "notes"}});
  // A host that has no listing to give.
  HxfFileBrowseGroup noListings = *host.table().fileBrowse;
  // Only this copy of the group is changed, and the host's own stays as it is. The copy is a
  // local, so it must live until the probe has been called.
  noListings.Alloc = []() -> HxfBrowseFiles* { return nullptr; };
  table.fileBrowse = &noListings;

  EXPECT_FALSE(copy("S.hxf"));
  // A false answer still leaves the empty target folder behind, so the caller has to reckon with
  // it.
  EXPECT_TRUE(fs::is_directory(target()));
  EXPECT_TRUE(fs::is_empty(target()));
}

}  // namespace
}  // namespace netprep_test
