// BaseContainer and BrowseContainer as the plug-in uses them.
#include <vector>

#include "layer_fixture.h"

namespace {

using ContainerTest = LayerTest;

// The values run from 1 to 8. The tests below use 500 and 1000 as ids that FillEveryKind does not
// write, so a new enumerator must stay clear of them.
enum { ID_LONG = 1, ID_REAL, ID_BOOL, ID_STRING, ID_FILE, ID_TIME, ID_VECTOR, ID_NESTED };

// Stores one entry for each id of the enum. The values are repeated as literals in the tests that
// call this, for example 42, "text" and the nested 5, so a change here has to be made there as
// well.
void FillEveryKind(BaseContainer& c) {
  c.SetLong(ID_LONG, 42);
  c.SetReal(ID_REAL, 2.5);
  // The 7 shows that a bool is reduced to its truth value when stored: it reads back as 1 through
  // both GetBool and GetLong.
  c.SetBool(ID_BOOL, 7);
  c.SetString(ID_STRING, String("text"));
  c.SetFilename(ID_FILE, Filename("out/a.tif"));
  c.SetTime(ID_TIME, BaseTime(1, 3));
  c.SetVector(ID_VECTOR, LVector{1, 2, 3});
  BaseContainer nested(99);
  nested.SetLong(1, 5);
  c.SetContainer(ID_NESTED, nested);
}

// Returns the ids in the order the browse yields them, duplicates included if there were any. The
// browse is local and starts at the first entry, so calling this does not move a browse the caller
// has open.
std::vector<int32> BrowsedIds(const BaseContainer& c) {
  std::vector<int32> ids;
  BrowseContainer browse(&c);
  int32 id = 0;
  GeData* data = nullptr;
  while (browse.GetNext(&id, &data)) {
    // A null value is reported but does not end the walk, so the returned list still shows how far
    // the browse came.
    EXPECT_NE(data, nullptr);
    ids.push_back(id);
  }
  return ids;
}

TEST_F(ContainerTest, EveryKindComesBackWithItsType) {
  BaseContainer c;
  FillEveryKind(c);

  EXPECT_EQ(c.GetLong(ID_LONG), 42);
  EXPECT_EQ(c.GetReal(ID_REAL), 2.5);
  EXPECT_EQ(c.GetBool(ID_BOOL), 1);
  EXPECT_EQ(c.GetLong(ID_BOOL), 1);  // a bool is kept as an integer
  EXPECT_EQ(Text(c.GetString(ID_STRING)), "text");
  EXPECT_EQ(Text(c.GetFilename(ID_FILE)), "out/a.tif");
  EXPECT_TRUE(c.GetTime(ID_TIME) == BaseTime(1, 3));
  const LVector v = c.GetVector(ID_VECTOR);
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, 2);
  EXPECT_EQ(v.z, 3);
  const BaseContainer nested = c.GetContainer(ID_NESTED);
  EXPECT_EQ(nested.GetId(), 99);
  EXPECT_EQ(nested.GetLong(1), 5);

  // Pairs an id with the type GetType must report. The bool row expects GEDATA_LONG because there
  // is no separate bool kind in storage, and id 1000, which was not set, must report GEDATA_NONE.
  const std::pair<int32, int32> types[] = {
      {ID_LONG, GEDATA_LONG},     {ID_REAL, GEDATA_REAL},        {ID_BOOL, GEDATA_LONG},
      {ID_STRING, GEDATA_STRING}, {ID_FILE, GEDATA_FILENAME},    {ID_TIME, GEDATA_TIME},
      {ID_VECTOR, GEDATA_VECTOR}, {ID_NESTED, GEDATA_CONTAINER}, {1000, GEDATA_NONE},
  };
  for (auto [id, type] : types) EXPECT_EQ(c.GetType(id), type) << id;
}

TEST_F(ContainerTest, DefaultsWhenAbsentOrOfAnotherKind) {
  BaseContainer c;
  c.SetString(ID_STRING, String("text"));
  // The entry exists but holds text, so the caller's default of -1 comes back; the text is not
  // converted to a number. The next line gets the same answer for an id with no entry.
  EXPECT_EQ(c.GetLong(ID_STRING, -1), -1);
  EXPECT_EQ(c.GetLong(ID_LONG, -1), -1);
  EXPECT_EQ(c.GetReal(ID_REAL, 0.5), 0.5);
  EXPECT_EQ(c.GetBool(ID_BOOL, true), 1);
  EXPECT_EQ(Text(c.GetString(ID_LONG, String("none"))), "none");
  EXPECT_EQ(Text(c.GetFilename(ID_STRING, Filename("def.tif"))), "def.tif");
  EXPECT_TRUE(c.GetTime(ID_TIME, BaseTime(2, 1)) == BaseTime(2, 1));
  EXPECT_EQ(c.GetVector(ID_VECTOR, LVector{4, 5, 6}).z, 6);
  // No default can be passed for a container here, so the wrong kind yields an empty one, in which
  // id 1 has no type.
  EXPECT_EQ(c.GetContainer(ID_STRING).GetType(1), GEDATA_NONE);
  // GetData takes no default either: a missing entry is a null pointer, which callers must check
  // before reading through it.
  EXPECT_EQ(c.GetData(ID_LONG), nullptr);
}

TEST_F(ContainerTest, NumbersReadAsEitherKind) {
  BaseContainer c;
  c.SetLong(1, 25);
  c.SetReal(2, -2.7);
  // 1e12 lies far outside the int32 range. Reading it as an integer clamps to the nearest limit,
  // 2147483647, and -1e12 clamps to the lowest value.
  c.SetReal(3, 1e12);
  c.SetReal(4, -1e12);
  EXPECT_EQ(c.GetReal(1), 25.0);
  EXPECT_EQ(c.GetLong(2), -2);  // towards zero
  EXPECT_EQ(c.GetLong(3), 2147483647);
  // The lowest int32 is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  EXPECT_EQ(c.GetLong(4), -2147483647 - 1);
  EXPECT_EQ(c.GetData(3)->GetLong(), 2147483647);
}

TEST_F(ContainerTest, IdentifiersOfNewAndCopiedContainers) {
  EXPECT_EQ(BaseContainer().GetId(), -1);
  const BaseContainer seven(7);
  EXPECT_EQ(seven.GetId(), 7);
  EXPECT_EQ(BaseContainer(seven).GetId(), 7);
}

TEST_F(ContainerTest, BrowseWalksInInsertionOrder) {
  BaseContainer c;
  EXPECT_TRUE(BrowsedIds(c).empty());  // false at once on an empty container

  c.SetLong(30, 1);
  c.SetLong(10, 2);
  c.SetString(20, String("x"));
  c.SetLong(10, 3);  // a replaced entry keeps its place
  // Four writes leave three entries: the second write to id 10 changes its value from 2 to 3
  // without moving it behind 20.
  EXPECT_EQ(BrowsedIds(c), (std::vector<int32>{30, 10, 20}));

  BrowseContainer browse(&c);
  int32 id = 0;
  GeData* data = nullptr;
  ASSERT_TRUE(browse.GetNext(&id, &data));
  ASSERT_TRUE(browse.GetNext(&id, &data));
  EXPECT_EQ(id, 10);
  EXPECT_EQ(data->GetLong(), 3);
  // Two entries have been read by now. Reset puts the position back before the first, so the next
  // call yields 30 and not 20.
  browse.Reset();
  ASSERT_TRUE(browse.GetNext(&id, &data));
  EXPECT_EQ(id, 30);
}

TEST_F(ContainerTest, BrowsePositionSurvivesEntriesAddedMeanwhile) {
  BaseContainer c;
  c.SetLong(0, 0);
  c.SetLong(1, 1);
  BrowseContainer browse(&c);
  int32 id = -1;
  GeData* data = nullptr;
  ASSERT_TRUE(browse.GetNext(&id, &data));
  // The browse has already passed id 0 when 998 entries are added. Growth of that size may move
  // the container's storage, so the position must hold without relying on old entry addresses.
  for (int32 i = 2; i < 1000; ++i) c.SetLong(i, i);

  // Starts at 1 because id 0 was read above. It is also the id and value expected next, and ends
  // at 1000 after id 999.
  int32 seen = 1;
  while (browse.GetNext(&id, &data)) {
    EXPECT_EQ(id, seen);
    EXPECT_EQ(data->GetLong(), seen);
    ++seen;
  }
  EXPECT_EQ(seen, 1000);
}

TEST_F(ContainerTest, CopiesAreIndependent) {
  BaseContainer original(5);
  FillEveryKind(original);
  const BaseContainer constructed(original);
  BaseContainer assigned;
  assigned.SetLong(500, 1);
  assigned = original;
  BaseContainer* clone = original.GetClone(0, nullptr);
  ASSERT_NE(clone, nullptr);

  EXPECT_TRUE(constructed == original);
  EXPECT_TRUE(assigned == original);
  EXPECT_TRUE(*clone == original);
  EXPECT_EQ(assigned.GetType(500), GEDATA_NONE);  // assignment replaces, not merges

  original.SetLong(ID_LONG, -1);
  original.SetString(ID_STRING, String("changed"));
  // The nested container is taken out, changed and stored again with SetContainer. The three
  // copies must still find 5 in theirs, which shows that copying reaches into nested containers
  // too.
  BaseContainer nested = original.GetContainer(ID_NESTED);
  nested.SetLong(1, -5);
  original.SetContainer(ID_NESTED, nested);

  const BaseContainer* copies[] = {&constructed, &assigned, clone};
  for (const BaseContainer* copy : copies) {
    EXPECT_TRUE(*copy != original);
    EXPECT_EQ(copy->GetLong(ID_LONG), 42);
    EXPECT_EQ(Text(copy->GetString(ID_STRING)), "text");
    EXPECT_EQ(copy->GetContainer(ID_NESTED).GetLong(1), 5);
  }

  // The clone's storage is the host allocator's, as the plug-in's delete expects.
  clone->~BaseContainer();
  // The destructor has to run before this, while the memory is still valid. The allocator's true
  // result confirms that the block was one of its own.
  EXPECT_TRUE(host.memory().free(clone));
}

TEST_F(ContainerTest, MergeAddsAndReplaces) {
  BaseContainer settings;
  settings.SetLong(RS_WIDTH, 640);
  settings.SetLong(RS_HEIGHT, 480);
  BaseContainer changes;
  changes.SetLong(RS_HEIGHT, 360);
  changes.SetFilename(RS_PATH, Filename("out/cam001/r.tif"));

  // The three outcomes of a merge are covered: the width is absent from the changes and stays 640,
  // the height goes from 480 to 360 in its old place, and the path is appended last.
  settings.MergeContainer(changes);
  EXPECT_EQ(settings.GetLong(RS_WIDTH), 640);
  EXPECT_EQ(settings.GetLong(RS_HEIGHT), 360);
  EXPECT_EQ(Text(settings.GetFilename(RS_PATH)), "out/cam001/r.tif");
  EXPECT_EQ(BrowsedIds(settings), (std::vector<int32>{RS_WIDTH, RS_HEIGHT, RS_PATH}));

  // Source and target are the same object here, so the merge must cope with reading the entries it
  // is writing. Neither the number of entries nor their order may change.
  settings.MergeContainer(settings);
  EXPECT_EQ(BrowsedIds(settings), (std::vector<int32>{RS_WIDTH, RS_HEIGHT, RS_PATH}));
}

}  // namespace
