// Folder listings: each entry once, with its own name and attributes.
#include <map>

#include "files_fixture.h"
#include "hxf_browsefiles.h"

namespace {

using BrowseTest = FilesTest;

// What a listing said of one name. The count tells how often that name came up, so a duplicate
// shows even though the map holds one element per name.
struct Seen {
  bool folder;
  int64 size;
  bool hidden, readOnly;
  int count;
};

std::map<std::string, Seen> List(const Filename& folder) {
  std::map<std::string, Seen> seen;
  BrowseFiles* b = BrowseFiles::Alloc();
  EXPECT_TRUE(b->Init(folder, 0));
  while (b->GetNext()) {
    Seen& s = seen[Text(b->GetFilename())];
    // A name seen for the first time is inserted with all members zero, so its count goes from 0
    // to 1. A repeated name overwrites the attributes and reaches 2, which the count check in the
    // first test reports.
    s = {bool(b->IsDir()), b->GetSize(), bool(b->IsHidden()), bool(b->IsReadOnly()), s.count + 1};
  }
  // Asking again after the end must still answer false and not start over.
  EXPECT_FALSE(b->GetNext());
  BrowseFiles::Free(b);
  EXPECT_EQ(b, nullptr);
  return seen;
}

TEST_F(BrowseTest, AListingGivesEachEntryOnceByItsOwnName) {
  WriteFile("notes.txt", "12345");
  WriteFile(".hidden", "");
  fs::create_directories(dir / "tex/deeper");
  WriteFile("tex/wood.jpg", "x");
  WriteFile("locked", "ab");
  fs::permissions(dir / "locked", fs::perms::owner_write, fs::perm_options::remove);

  std::map<std::string, Seen> seen = List(At(""));
  // The four are notes.txt, .hidden, tex and locked. What lies inside tex must not appear, as a
  // listing covers one level.
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [name, s] : seen) EXPECT_EQ(s.count, 1) << name;
  EXPECT_FALSE(seen["notes.txt"].folder);
  EXPECT_EQ(seen["notes.txt"].size, 5);
  EXPECT_TRUE(seen["tex"].folder);
  EXPECT_TRUE(seen[".hidden"].hidden);
  EXPECT_FALSE(seen["notes.txt"].hidden);
  EXPECT_TRUE(seen["locked"].readOnly);
  EXPECT_FALSE(seen["notes.txt"].readOnly);
  EXPECT_EQ(List(At("tex")).size(), 2u);
}

TEST_F(BrowseTest, EntriesAddedDuringTheListingDoNotAppear) {
  for (const char* name : {"a", "b", "c"}) WriteFile(name, "x");
  BrowseFiles* b = BrowseFiles::Alloc();
  ASSERT_TRUE(b->Init(At(""), 0));
  int n = 0;
  while (b->GetNext()) {
    // Were new files picked up, each pass would feed the loop another entry and n would pass 3.
    WriteFile("new" + std::to_string(n), "x");
    ++n;
  }
  EXPECT_EQ(n, 3);
  BrowseFiles::Free(b);
}

TEST_F(BrowseTest, ALinkToAFolderIsNotListedAsAFolder) {
  // Followed, a link to its own parent would make a tree walk endless.
  fs::create_directory(dir / "sub");
  fs::create_directory_symlink(dir, dir / "sub/up");
  std::map<std::string, Seen> seen = List(At("sub"));
  // This comes first because looking up a missing name with [] would insert an entry whose folder
  // is false, and the next check would pass for nothing.
  ASSERT_EQ(seen.count("up"), 1u);
  EXPECT_FALSE(seen["up"].folder);
}

TEST_F(BrowseTest, AMissingFolderOrAnEmptyOneListsNothing) {
  fs::create_directory(dir / "empty");
  EXPECT_TRUE(List(At("empty")).empty());
  BrowseFiles* b = BrowseFiles::Alloc();
  EXPECT_FALSE(b->Init(At("missing"), 0));
  EXPECT_FALSE(b->GetNext());
  EXPECT_EQ(Text(b->GetFilename()), "");
  EXPECT_FALSE(b->IsDir());
  BrowseFiles::Free(b);
  BrowseFiles::Free(b);  // a null listing is released quietly
}

TEST_F(BrowseTest, VolumesIncludeTheRoot) {
  BrowseVolumes* v = BrowseVolumes::Alloc();
  v->Init();
  std::map<std::string, int> mounts;
  while (v->GetNext()) {
    ++mounts[Text(v->GetFilename())];
    EXPECT_FALSE(Text(v->GetVolumeName()).empty());
  }
  // If the root is missing, [] inserts it with 0 and this comparison fails.
  EXPECT_EQ(mounts["/"], 1);
  for (const auto& [mount, count] : mounts) EXPECT_EQ(count, 1) << mount;
  BrowseVolumes::Free(v);
}

}  // namespace
