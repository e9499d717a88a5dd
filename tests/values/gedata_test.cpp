// GeData as the plug-in uses it, alone and inside containers, and links resolved in a document.
#include "hxf_baselink.h"
#include "layer_fixture.h"
#include "table/groups.h"
#include "table/stores.h"

namespace {

using GeDataTest = LayerTest;

TEST_F(GeDataTest, RoundTripsOfEveryKind) {
  const GeData empty, integer(int32(42)), real(2.5), time(BaseTime(1, 3)),
      file(Filename("out/a.tif")), text(String("text"));

  EXPECT_EQ(empty.GetType(), GEDATA_NONE);
  EXPECT_EQ(integer.GetType(), GEDATA_LONG);
  EXPECT_EQ(real.GetType(), GEDATA_REAL);
  EXPECT_EQ(time.GetType(), GEDATA_TIME);
  EXPECT_EQ(file.GetType(), GEDATA_FILENAME);
  EXPECT_EQ(text.GetType(), GEDATA_STRING);

  EXPECT_EQ(integer.GetLong(), 42);
  EXPECT_EQ(integer.GetReal(), 42.0);
  EXPECT_EQ(real.GetReal(), 2.5);
  // The fraction is dropped, so 2.5 reads as 2. The opposite direction, 42 to 42.0, loses nothing.
  EXPECT_EQ(real.GetLong(), 2);
  EXPECT_TRUE(time.GetTime() == BaseTime(1, 3));
  EXPECT_EQ(Text(file.GetFilename()), "out/a.tif");
  EXPECT_EQ(Text(text.GetString()), "text");
}

// These readers take no default, so a mismatch gives zero, an empty name, an empty text or a
// default time. The text "7" is used to show that digits are not parsed: GetLong answers 0.
TEST_F(GeDataTest, ReadersOfAnotherKindAnswerTheNeutralValue) {
  const GeData text(String("7"));
  EXPECT_EQ(text.GetLong(), 0);
  EXPECT_EQ(text.GetReal(), 0.0);
  EXPECT_FALSE(text.GetFilename().Content());
  EXPECT_TRUE(text.GetTime() == BaseTime());
  EXPECT_EQ(GeData(int32(3)).GetString().GetLength(), 0);
}

TEST_F(GeDataTest, CopiesAreIndependentAndFreeEmpties) {
  GeData a(String("first"));
  GeData b(a);
  GeData c(int32(1));
  c = a;  // the integer is replaced by a copy of the text
  // Replaces the text in a after b and c were made from it. If either shared storage with a, its
  // text would be lost or changed here.
  a = GeData(BaseTime(2, 1));
  EXPECT_EQ(Text(b.GetString()), "first");
  EXPECT_EQ(Text(c.GetString()), "first");
  EXPECT_TRUE(a.GetTime() == BaseTime(2, 1));

  c.Free();
  EXPECT_EQ(c.GetType(), GEDATA_NONE);
  // Free must clear the raw value as well as the type, so that nothing of the released text
  // remains in the store.
  EXPECT_EQ(c.Store()->value, 0);
}

TEST_F(GeDataTest, ValuesInContainers) {
  BaseContainer c;
  // The value goes in as a GeData and is read below in three ways: by the container's typed
  // reader, through GetData, and through a browse.
  c.SetData(1, GeData(BaseTime(5, 2)));
  c.SetData(2, GeData(int32(-3)));
  ASSERT_NE(c.GetData(1), nullptr);
  EXPECT_TRUE(c.GetTime(1) == BaseTime(5, 2));
  EXPECT_EQ(c.GetData(2)->GetLong(), -3);

  GeData* data = nullptr;
  int32 id = 0;
  BrowseContainer browse(&c);
  ASSERT_TRUE(browse.GetNext(&id, &data));
  EXPECT_EQ(id, 1);
  EXPECT_TRUE(data->GetTime() == BaseTime(5, 2));
}

// A document stand-in: the lookup answers the node for target 5 of this document alone.
int documentTag = 0;
// The two integers lend nothing but their addresses. The casts below turn these into distinct node
// pointers that are compared and passed on in these tests, but not dereferenced as nodes.
int linkedNode = 0;
HxfNode* Document() { return reinterpret_cast<HxfNode*>(&documentTag); }
HxfNode* Node() { return reinterpret_cast<HxfNode*>(&linkedNode); }
// Answers null unless the document, the target and the requested kind all fit. Target 5 asked for
// as INSTANCE_OBJECT gives Node(), while target 6, or target 5 asked for as a material, gives
// null.
HxfNode* Lookup(HxfNode* document, const hexaform::Link& link, int32 instanceOf) {
  if (document != Document() || link.target != 5) return nullptr;
  return instanceOf == INSTANCE_ANY || instanceOf == INSTANCE_OBJECT ? Node() : nullptr;
}

class LinkTest : public LayerTest {
 protected:
  // The lookup is installed through a free function and outlives the fixture object, so it is
  // removed here to keep one test's lookup from answering in the next.
  ~LinkTest() override { hexaform::setLinkLookup(nullptr); }
  BaseDocument* Doc() { return HxfHandleOf<BaseDocument>(Document()); }
  // Sets the link on the host container found through Store(), beneath the layer's own setters.
  void PutLink(BaseContainer& c, int32 id, uint64_t target) {
    hexaform::containerOf(c.Store()).set(id, hexaform::Link{target});
  }
};

TEST_F(LinkTest, NoLinkResolvesToNull) {
  hexaform::setLinkLookup(Lookup);
  const GeData text(String("not a link"));
  EXPECT_EQ(text.GetBaseLink(), nullptr);
  EXPECT_EQ(text.GetLink(Doc()), nullptr);
  EXPECT_EQ(text.GetLinkAtom(Doc()), nullptr);
  // An absent entry resolves to null just as an entry of another kind does.
  EXPECT_EQ(BaseContainer().GetObjectLink(1, Doc()), nullptr);
}

TEST_F(LinkTest, LinksResolveInTheirDocumentThroughTheSceneLookup) {
  BaseContainer c;
  PutLink(c, 1, 5);
  PutLink(c, 2, 6);
  EXPECT_EQ(c.GetType(1), GEDATA_LINK);

  // Without a lookup nothing resolves.
  hexaform::setLinkLookup(nullptr);
  EXPECT_EQ(c.GetData(1)->GetLink(Doc()), nullptr);

  hexaform::setLinkLookup(Lookup);
  // Points at the value inside the container, so c must outlive it.
  const GeData* data = c.GetData(1);
  EXPECT_EQ(HxfNodeOf(data->GetLink(Doc())), Node());
  EXPECT_EQ(HxfNodeOf(data->GetLinkAtom(Doc(), INSTANCE_OBJECT)), Node());
  EXPECT_EQ(HxfNodeOf(c.GetObjectLink(1, Doc())), Node());
  EXPECT_EQ(c.GetMaterialLink(1, Doc()), nullptr);   // not of that kind
  EXPECT_EQ(c.GetData(2)->GetLink(Doc()), nullptr);  // target not in the document
  EXPECT_EQ(data->GetLink(nullptr), nullptr);

  // The copy carries the link's target and not a resolved node, so the document has to be given
  // again to follow it.
  const GeData copy(*data);  // a copied link still leads to the same node
  EXPECT_EQ(HxfNodeOf(copy.GetLink(Doc())), Node());
}

}  // namespace

namespace {

// Year and hour vary by argument, the rest is fixed. The tests below rely on day 21 and second 5
// when they check that an original was left alone.
DateTimeData Moment(int32 year, int32 hour) {
  DateTimeData t;
  t.year = year;
  t.month = 12;
  t.day = 21;
  t.hour = hour;
  t.minute = 30;
  t.second = 5;
  return t;
}

bool Same(const DateTimeData& a, const DateTimeData& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

// The data comes back as an untyped pointer. The cast is valid because the same type id is asked
// for, and a null for any other kind passes through it unchanged. The pointer is writable even
// though the value is const.
DateTimeData* DateTimeOf(const GeData& d) {
  return static_cast<DateTimeData*>(d.GetCustomDataType(CUSTOMDATATYPE_DATETIME));
}
DateTimeData* DateTimeOf(const BaseContainer& c, int32 id) {
  return static_cast<DateTimeData*>(c.GetCustomDataType(id, CUSTOMDATATYPE_DATETIME));
}

TEST_F(GeDataTest, CustomDataIsACopyReadInPlaceOnlyAsItsOwnType) {
  DateTimeData moment = Moment(2026, 18);
  const GeData value(CUSTOMDATATYPE_DATETIME, moment);
  EXPECT_EQ(value.GetType(), CUSTOMDATATYPE_DATETIME);
  DateTimeData* held = DateTimeOf(value);
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, &moment) << "the value holds a copy of its own";
  EXPECT_TRUE(Same(*held, moment));
  moment.hour = 3;
  EXPECT_EQ(DateTimeOf(value)->hour, 18);

  // Built-in kinds and the neighbouring id must both be refused, since the caller would otherwise
  // cast the record to a wrong type.
  for (int32 other : {int32(GEDATA_NONE), int32(GEDATA_TIME), int32(GEDATA_CONTAINER),
                      int32(CUSTOMDATATYPE_DATETIME + 1)})
    EXPECT_EQ(value.GetCustomDataType(other), nullptr) << other;
  // The integer in this list equals the custom type's id, so a value that happens to match the id
  // must not be taken for the type.
  for (const GeData& plain : {GeData(), GeData(int32(CUSTOMDATATYPE_DATETIME)), GeData(2.0),
                              GeData(BaseTime(1, 2)), GeData(String("x"))})
    EXPECT_EQ(DateTimeOf(plain), nullptr) << "kind " << plain.GetType();

  const GeData unknown(CUSTOMDATATYPE_DATETIME + 1, moment);
  EXPECT_EQ(unknown.GetType(), GEDATA_NONE) << "a type the host does not know stays empty";

  GeData copy(value);
  DateTimeOf(copy)->day = 1;
  EXPECT_EQ(DateTimeOf(value)->day, 21) << "copies are independent";
  EXPECT_EQ(DateTimeOf(copy)->day, 1);
}

TEST_F(GeDataTest, CustomDataInAContainerIsTheEntrysOwnAndTravelsWithCopies) {
  BaseContainer c;
  c.SetData(7, GeData(CUSTOMDATATYPE_DATETIME, Moment(2026, 18)));
  c.SetLong(8, 1);
  EXPECT_EQ(c.GetType(7), CUSTOMDATATYPE_DATETIME);
  // This pointer leads to the record held by the entry, so it belongs to the container and must
  // not be freed by the caller.
  DateTimeData* entry = DateTimeOf(c, 7);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(Same(*entry, Moment(2026, 18)));
  EXPECT_EQ(DateTimeOf(c, 8), nullptr) << "an entry of another kind";
  EXPECT_EQ(DateTimeOf(c, 9), nullptr) << "no entry";
  EXPECT_EQ(c.GetCustomDataType(7, GEDATA_LONG), nullptr);
  EXPECT_EQ(static_cast<DateTimeData*>(c.GetData(7)->GetCustomDataType(CUSTOMDATATYPE_DATETIME)),
            entry)
      << "the container's value and the entry are one";

  entry->hour = 23;  // changed in place
  EXPECT_EQ(DateTimeOf(c, 7)->hour, 23);
  // Copied after the hour was set to 23, so the two compare equal until the copy's second is
  // changed to 59.
  BaseContainer copy(c);
  ASSERT_NE(DateTimeOf(copy, 7), nullptr);
  EXPECT_NE(DateTimeOf(copy, 7), entry);
  EXPECT_TRUE(copy == c);
  DateTimeOf(copy, 7)->second = 59;
  EXPECT_TRUE(copy != c) << "the record takes part in comparisons";
  EXPECT_EQ(DateTimeOf(c, 7)->second, 5);
}

}  // namespace
