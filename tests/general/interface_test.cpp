// What a host without windows makes of interface calls: journal entries and message boxes.
#include "general_probe_fixture.h"

namespace {

using InterfaceTest = GeneralProbeTest;

// Each call goes through the probe library, and the test then reads the journal entries of that
// kind. The counts matter as much as the fields: one call must leave exactly one entry.
TEST_F(InterfaceTest, MouseWebPagesAndRedrawsAreJournaledOnly) {
  call<void(int32)>("gprobe_show_mouse")(MOUSE_HIDE);
  call<void(int32)>("gprobe_show_mouse")(MOUSE_SHOW);
  call<void(const char*)>("gprobe_open_html")("https://example.com/oculane");
  EXPECT_TRUE(call<Bool(int32)>("gprobe_draw_views")(4));

  auto mouse = events("mouse");
  ASSERT_EQ(mouse.size(), 2u);
  // Entries come in call order, so the hide is first and the show second.
  EXPECT_EQ(mouse[0].fields["visible"], false);
  EXPECT_EQ(mouse[1].fields["visible"], true);
  auto html = events("open-html");
  ASSERT_EQ(html.size(), 1u);
  EXPECT_EQ(html[0].fields["address"], "https://example.com/oculane");
  auto draw = events("draw-views");
  ASSERT_EQ(draw.size(), 1u);
  EXPECT_EQ(draw[0].fields["flags"], 4);
}

TEST_F(InterfaceTest, RangeErrorsTellTheAllowedValuesInTheirFormat) {
  // One row for each kind of range, with the limits and the text expected from them. One-sided
  // ranges take their limit from low, even for an upper bound: CHECKRANGE_BELOW with 0.5 and 9
  // says "less than 50%" and ignores the 9.
  struct Case {
    int32 range;
    double low, high;
    // The format turns the stored number into what the user reads: 0.5 as a percentage is 50%, and
    // the angle 3.14159265358979 in radians is 180 degrees. The last row's range, 9, is none of
    // the known kinds and gets the general text.
    int32 format;
    const char* text;
  } cases[] = {
      {CHECKRANGE_ABOVE, 0, 0, CHECKFORMAT_INTEGER, "Please enter a value greater than 0."},
      {CHECKRANGE_ABOVE_OR_AT, 2, 9, CHECKFORMAT_INTEGER, "Please enter a value of at least 2."},
      {CHECKRANGE_BELOW, 0.5, 9, CHECKFORMAT_PERCENT, "Please enter a value less than 50%."},
      {CHECKRANGE_BELOW_OR_AT, 1, 0, CHECKFORMAT_PERCENT, "Please enter a value of at most 100%."},
      {CHECKRANGE_INSIDE, 0, 10, CHECKFORMAT_INTEGER,
       "Please enter a value greater than 0 and less than 10."},
      {CHECKRANGE_INSIDE_OR_AT, 0.5, 2.5, CHECKFORMAT_LENGTH,
       "Please enter a value between 0.5 m and 2.5 m."},
      {CHECKRANGE_INSIDE_OR_AT_MIN, 0, 3.14159265358979, CHECKFORMAT_ANGLE,
       "Please enter a value of at least 0\u00b0 and less than 180\u00b0."},
      {CHECKRANGE_INSIDE_OR_AT_MAX, 1, 5, CHECKFORMAT_INTEGER,
       "Please enter a value greater than 1 and at most 5."},
      {CHECKRANGE_NOT_EQUAL, 7, 0, CHECKFORMAT_INTEGER, "Please enter a value other than 7."},
      {9, 0, 1, CHECKFORMAT_INTEGER, "The value entered is not allowed."},
  };
  auto dialog = call<void(int32, double, double, int32)>("gprobe_error_string_dialog");
  for (const Case& c : cases) dialog(c.range, c.low, c.high, c.format);
  auto boxes = events("message-box");
  // Stops the test on a mismatch, because the loop below pairs box i with row i.
  ASSERT_EQ(boxes.size(), std::size(cases));
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].fields["text"], cases[i].text);
}

TEST_F(InterfaceTest, MemoryStatisticsAreTheHostAllocatorsOwn) {
  auto stat = call<double(int32)>("gprobe_memory_stat");
  // A block of known size, taken straight from the host, puts a floor of 1000 under the bytes in
  // use. The probe's -1 for a missing statistic would fail that check too.
  void* block = host.memory().alloc(1000, true, 0, nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(stat(MEMORYSTAT_BYTES_IN_USE), 1000);
  EXPECT_EQ(stat(MEMORYSTAT_BYTES_IN_USE), double(host.memory().liveBytes()));
  // The peak can equal the present use but not fall below it.
  EXPECT_GE(stat(MEMORYSTAT_BYTES_PEAK), stat(MEMORYSTAT_BYTES_IN_USE));
  EXPECT_EQ(stat(MEMORYSTAT_BLOCKS), double(host.memory().liveBlocks()));
  EXPECT_EQ(stat(MEMORYSTAT_ALLOCATIONS), double(host.memory().allocations()));
  host.memory().free(block);
}

}  // namespace
