// The layer's time arithmetic, case by case, with the assertion reports it makes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "hxf_assert.h"
#include "hxf_basetime.h"

namespace {
// Collects the file and line of each assertion report, in order. SetUp empties it for each test,
// and loops that compare reports case by case empty it again.
std::vector<std::pair<std::string, int32>> reports;
}

// Stands outside the unnamed namespace because the time code has to link to it.
void GeAssertReport(int32 line, const char* file) { reports.emplace_back(file, line); }

namespace {

using Report = std::vector<std::pair<std::string, int32>>;
const Report kNoReport;
// The numbers passed here are source lines of hxf_basetime: 31 for the fraction constructor, 44
// for SetDenominator and 53 for Quantize. Moving those assertions means changing the tests.
Report ReportAt(int32 line) { return {{"hxf_basetime", line}}; }

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class BaseTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { reports.clear(); }
};

// Compares the fields exactly, so 6/4 does not pass for 3/2, and a NaN left in either field fails.
void ExpectFraction(const BaseTime& t, double num, double den) {
  EXPECT_EQ(t.numerator, num);
  EXPECT_EQ(t.denominator, den);
}

struct FromSeconds {
  double seconds, num, den;
};

TEST_F(BaseTimeTest, FromSecondsRoundsToMillisecondsAndClamps) {
  // 2.5 s is 2500/1000, reduced to 5/2. -0.0004 s is -0.4 ms and rounds to 0, while 0.0005 s is
  // half a millisecond and rounds up to 1/1000. Beyond 1e15 seconds the value is clamped.
  const FromSeconds cases[] = {
      {2.5, 5, 2},     {-0.0004, 0, 1},   {0.0005, 1, 1000}, {1.0 / 3.0, 333, 1000},
      {1e16, 1e15, 1}, {-1e16, -1e15, 1}, {-2.5, -5, 2},
  };
  for (const FromSeconds& c : cases) {
    SCOPED_TRACE(c.seconds);
    ExpectFraction(BaseTime(c.seconds), c.num, c.den);
  }
  EXPECT_EQ(reports, kNoReport);
}

struct FromFraction {
  double num, den, rnum, rden;
  Report report;
};

TEST_F(BaseTimeTest, FromFractionRoundsSignsAndRepairsTheDenominator) {
  // 2.6/3.4 rounds to 3/3 and reduces to 1/1. A denominator that rounds to 0 is replaced by 1 and
  // reported. In -7/-0.4 the signs cancel first, which gives 7/1.
  const FromFraction cases[] = {
      {3, -6, -1, 2, kNoReport},    {-3, -6, 1, 2, kNoReport},  {0, -5, 0, 1, kNoReport},
      {-3, 6, -1, 2, kNoReport},    {6, 4, 3, 2, kNoReport},    {2.6, 3.4, 1, 1, kNoReport},
      {7, 0.4, 7, 1, ReportAt(31)}, {5, 0, 5, 1, ReportAt(31)}, {-7, -0.4, 7, 1, ReportAt(31)},
  };
  for (const FromFraction& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.num << "/" << c.den);
    reports.clear();
    ExpectFraction(BaseTime(c.num, c.den), c.rnum, c.rden);
    EXPECT_EQ(reports, c.report);
  }
}

TEST_F(BaseTimeTest, SetDenominatorKeepsTheValueUnlessBelowOne) {
  BaseTime t(3, 1);
  // The new denominator is scaled for but neither rounded nor reduced: 3/1 becomes 7.5/2.5 in
  // value only if the numerator follows, and the next check fixes what the fields hold.
  t.SetDenominator(2.5);
  ExpectFraction(t, 3, 2.5);
  EXPECT_EQ(reports, kNoReport);

  t.SetDenominator(0.5);
  ExpectFraction(t, 3, 1);
  EXPECT_EQ(reports, ReportAt(44));
}

TEST_F(BaseTimeTest, QuantizeRoundsDownToWholeFrames) {
  // 25/3 is 8.33 frames, so 8/25.
  BaseTime third(1, 3);
  third.Quantize(25);
  ExpectFraction(third, 8, 25);

  BaseTime late(-1, 3);  // rounds down, away from zero
  // -25/3 is -8.33 frames, and rounding down gives -9, not -8.
  late.Quantize(25);
  ExpectFraction(late, -9, 25);
  EXPECT_EQ(reports, kNoReport);

  BaseTime slow(7, 2);
  slow.Quantize(0.5);  // taken as 1 fps: whole seconds
  ExpectFraction(slow, 3, 1);
  EXPECT_EQ(reports, ReportAt(53));
}

struct ReduceCase {
  double num, den, rnum, rden;
};

TEST_F(BaseTimeTest, ReduceOnTheIntegerAndTheRealPath) {
  // The last three rows hold values of 2^32 and more, too large for 32-bit integers. A numerator
  // or denominator that vanishes gives 0/1 instead of a division by zero.
  const ReduceCase cases[] = {
      {6, 4, 3, 2},
      {-6, 4, -3, 2},
      {0.0005, 7, 0, 1},
      {7, 0.0005, 0, 1},
      {5, 0.5, 0, 1},  // a denominator that truncates to 0 on the integer path
      {4294967296.0, 2, 2147483648.0, 1},
      {1e18, 1000, 1e15, 1},
      {6e9, 4e9, 3, 2},
  };
  for (const ReduceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.num << "/" << c.den);
    BaseTime t;
    // Set directly, because the constructor would already have rounded and reduced them.
    t.numerator = c.num;
    t.denominator = c.den;
    t.Reduce();
    ExpectFraction(t, c.rnum, c.rden);
  }
}

TEST_F(BaseTimeTest, FramesAndSeconds) {
  EXPECT_EQ(BaseTime(1, 3).ToFrame(25), 8);
  // ToFrame cuts toward zero: -8.33 becomes -8, where Quantize gives -9.
  EXPECT_EQ(BaseTime(-1, 3).ToFrame(25), -8);
  // 2 * 29.97 = 59.94, cut to 59.
  EXPECT_EQ(BaseTime(2, 1).ToFrame(29.97), 59);
  EXPECT_EQ(BaseTime(1e16).ToFrame(25), 2147483647);  // saturates, never overflows
  EXPECT_DOUBLE_EQ(BaseTime(5, 2).Get(), 2.5);
  EXPECT_EQ(BaseTime().Get(), 0.0);
}

TEST_F(BaseTimeTest, AdditionGoesThroughTheFraction) {
  // 1/3 + 1/6 is 9/18 over the product of the denominators, reduced to 1/2.
  ExpectFraction(BaseTime(1, 3) + BaseTime(1, 6), 1, 2);
  ExpectFraction(BaseTime(1, 2) + BaseTime(-1, 2), 0, 1);
  ExpectFraction(BaseTime(0, 1) + BaseTime(1, 25), 1, 25);
  EXPECT_EQ(reports, kNoReport);
}

TEST_F(BaseTimeTest, ComparisonCrossMultiplies) {
  // 0.5 s becomes 500/1000 and reduces to 1/2, so the fields agree.
  EXPECT_TRUE(BaseTime(1, 2) == BaseTime(0.5));
  EXPECT_FALSE(BaseTime(1, 2) != BaseTime(0.5));

  BaseTime unreduced;
  unreduced.numerator = 2;
  unreduced.denominator = 4;
  EXPECT_FALSE(unreduced == BaseTime(1, 2));  // the fields, not the value
  // Cross-multiplied, 2 * 2 against 1 * 4: equal, so <= holds in both directions.
  EXPECT_TRUE(unreduced <= BaseTime(1, 2));
  EXPECT_TRUE(BaseTime(1, 2) <= unreduced);

  EXPECT_TRUE(BaseTime(1, 3) <= BaseTime(1, 2));
  EXPECT_FALSE(BaseTime(1, 2) <= BaseTime(1, 3));
  EXPECT_TRUE(BaseTime(-1, 2) <= BaseTime());
  EXPECT_TRUE(BaseTime(7, 25) <= BaseTime(7, 25));
}

}  // namespace

namespace {

// Times that are not finite numbers, from the seconds, from a fraction, from a sum that
// overflows and from fields set directly: each ends as a whole fraction, and the reduction
// ends (a NaN remainder once kept its divisor loop going for ever).
struct NonFiniteCase {
  const char* what;
  // A function and not a finished time, so that it is built inside the loop, after the reports
  // were cleared; otherwise the reports of all rows would arrive while the table is built.
  BaseTime (*make)();
  double num, den;
  Report report;
};

// Goes round the constructor, so that the values reach the operation under test unrounded and
// unclamped.
BaseTime Raw(double num, double den) {
  BaseTime t;
  t.numerator = num;
  t.denominator = den;
  return t;
}

// Tests Reduce alone on such fields, without the constructor's repair of the denominator.
BaseTime Fields(double num, double den) {
  BaseTime t = Raw(num, den);
  t.Reduce();
  return t;
}

// One frame at the given rate, 1/rate, with the rate left unreduced.
BaseTime StepOf(double rate) {
  BaseTime step;
  step.numerator = 1;
  step.SetDenominator(rate);
  return step;
}

TEST_F(BaseTimeTest, EveryOperationIsTotalOnNaNAndInfinities) {
  // A NaN numerator gives 0/1, an infinite one the limit of 1e15 with its sign, and an infinite
  // denominator 0/1. A NaN denominator becomes 1 with a report in the constructor, but gives 0/1
  // without one in Reduce. 1e308 + 1e308 overflows to infinity and ends at the limit; 1e300 *
  // 1e300 does so in the denominator and ends at 0/1.
  const NonFiniteCase cases[] = {
      {"seconds NaN", [] { return BaseTime(kNaN); }, 0, 1, kNoReport},
      {"seconds +inf", [] { return BaseTime(kInf); }, 1e15, 1, kNoReport},
      {"seconds -inf", [] { return BaseTime(-kInf); }, -1e15, 1, kNoReport},
      {"NaN/1", [] { return BaseTime(kNaN, 1); }, 0, 1, kNoReport},
      {"1/NaN", [] { return BaseTime(1, kNaN); }, 1, 1, ReportAt(31)},
      {"inf/3", [] { return BaseTime(kInf, 3); }, 1e15, 1, kNoReport},
      {"-inf/3", [] { return BaseTime(-kInf, 3); }, -1e15, 1, kNoReport},
      {"1/inf", [] { return BaseTime(1, kInf); }, 0, 1, kNoReport},
      {"inf/inf", [] { return BaseTime(kInf, kInf); }, 0, 1, kNoReport},
      {"sum overflowing the numerator", [] { return Raw(1e308, 1) + Raw(1e308, 1); }, 1e15, 1,
       kNoReport},
      {"sum overflowing the denominator", [] { return Raw(1, 1e300) + Raw(1, 1e300); }, 0, 1,
       kNoReport},
      {"frame step of 1e308 fps", [] { return BaseTime(1, 25) + StepOf(1e308); }, 0, 1, kNoReport},
      {"fields NaN/1", [] { return Fields(kNaN, 1); }, 0, 1, kNoReport},
      {"fields 1e300/NaN", [] { return Fields(1e300, kNaN); }, 0, 1, kNoReport},
      {"fields 25/inf", [] { return Fields(25, kInf); }, 0, 1, kNoReport},
      {"fields -inf/7", [] { return Fields(-kInf, 7); }, -1e15, 1, kNoReport},
  };
  for (const NonFiniteCase& c : cases) {
    SCOPED_TRACE(c.what);
    reports.clear();
    ExpectFraction(c.make(), c.num, c.den);
    EXPECT_EQ(reports, c.report);
  }
}

TEST_F(BaseTimeTest, DenominatorsAndRatesThatAreNotFiniteAreReported) {
  // Unlike the constructor, which takes 1/inf to 0/1 silently, SetDenominator and Quantize report
  // infinities as well as NaN and use 1.
  for (double bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    reports.clear();
    BaseTime t(3, 1);
    t.SetDenominator(bad);
    ExpectFraction(t, 3, 1);
    EXPECT_EQ(reports, ReportAt(44));

    reports.clear();
    BaseTime q(7, 2);
    q.Quantize(bad);  // taken as 1 fps
    ExpectFraction(q, 3, 1);
    EXPECT_EQ(reports, ReportAt(53));
  }
}

TEST_F(BaseTimeTest, FramesAndComparisonsOfTimesThatAreNotFinite) {
  EXPECT_EQ(BaseTime(1, 1).ToFrame(kNaN), 0);
  EXPECT_EQ(BaseTime(1, 1).ToFrame(kInf), 2147483647);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int.
  EXPECT_EQ(BaseTime(-1, 1).ToFrame(kInf), -2147483647 - 1);
  // Zero times infinity is NaN, which counts as frame 0.
  EXPECT_EQ(BaseTime().ToFrame(kInf), 0);

  BaseTime broken;
  broken.numerator = kNaN;
  EXPECT_FALSE(broken <= BaseTime(1, 1));  // a walk up to it ends at once
  EXPECT_FALSE(BaseTime(1, 1) <= broken);
  // The infinite time is clamped to 1e15 when it is made, so the two are equal.
  EXPECT_TRUE(BaseTime(1e15) <= BaseTime(kInf));
}

}  // namespace
