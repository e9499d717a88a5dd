// Gadget values: what each setter sends to the gadget (seen at the table, then handed on to
// the host), what the getters read back, TriState and drop areas.
#include <cmath>

#include "layer_fixture.h"
#include "scene/document.h"
#include "table/stores.h"

namespace {

using hexaform::Container;
using hexaform::gui::Gadget;
using hexaform::gui::GadgetKind;

// Drives the plug-in layer's gadget setters and getters through probe functions and checks both
// ends of the path. The fixture puts a copy of the host's dialog functions into the table with
// SendMessage exchanged, so a setter's message is first stored in sent and then carried on to the
// host. Tests read keys and numbers from the last stored message, and look at the host's own
// gadget for what arrived. The number and text fields exist in the opened dialog; the third id has
// no gadget.
constexpr int32 kNumber = 30001, kText = 30002, kMissing = 30099;
// The second range that is left out of an integer value.
constexpr int32 kNoMin = -2147483647, kNoMax = 2147483647;

// The value messages the plug-in sends, recorded on their way to the host.
std::vector<Container> sent;
// The dialog functions that stood in the table before the fixture replaced them; recorded messages
// are forwarded through this pointer.
const HxfDialogGroup* hostDialogGroup = nullptr;
// Stores the message before the host sees it, so one that the host refuses is in sent as well. The
// host's answer goes straight into result.
void recordSendMessage(HxfDialog* dlg, int32 id, HxfGadget* gadget, const HxfContainerStore* msg,
                       HxfVariantStore* result) {
  sent.push_back(hexaform::containerOf(msg));
  hostDialogGroup->SendMessage(dlg, id, gadget, msg, result);
}

// Gives a test an empty record and an open dialog. The record is global and would otherwise carry
// over from the test before. The table points at spy, so spy has to live as long as the dialog is
// used.
class ValuesTest : public DialogLayerTest {
 protected:
  ValuesTest() {
    sent.clear();
    // The host's pointer must be saved and its functions copied before the table is pointed at
    // spy. Done later, recordSendMessage would forward to itself without end.
    hostDialogGroup = table.dialog;
    spy = *table.dialog;
    spy.SendMessage = &recordSendMessage;
    table.dialog = &spy;
    // Opening comes after the exchange, so messages from here on pass the recorder. Opening itself
    // leaves no message there: tests below count on sent being empty until a setter runs.
    openWithFields(kNumber, kText);
  }

  // The keys of the last message, in the order they were written.
  std::vector<int32_t> keys() {
    std::vector<int32_t> k;
    for (const auto& e : sent.back().entries) k.push_back(e.key);
    return k;
  }
  // Needs a message in sent and the key in it with a number; nothing is checked before the
  // dereference. The same holds for integer().
  double real(int32_t key) { return *sent.back().find(key)->asNumber(); }
  int32_t integer(int32_t key) { return *sent.back().find(key)->asInteger(); }
  Gadget& gadget(int32 id) { return *hostDialog().gadget(id); }

  HxfDialogGroup spy;
};

TEST_F(ValuesTest, EachSetterWritesItsKeysInOrder) {
  const std::vector<int32_t> intKeys = {VALUE_VALUE, VALUE_FORMAT, VALUE_MIN,
                                        VALUE_MAX,   VALUE_STEP,   VALUE_TRISTATE};
  auto setLong =
      fn<Bool(void*, int32, int32, int32, int32, int32, int32, int32, int32)>("probe_set_long");
  // After the id come value, minimum, maximum, step, tristate and the second range. With both
  // limits at the left-out marks the message ends at the tristate.
  ASSERT_TRUE(setLong(dialog, kNumber, 5, 0, 10, 1, 0, kNoMin, kNoMax));
  EXPECT_EQ(sent.back().id, VALUEMSG_INT);
  EXPECT_EQ(keys(), intKeys);
  EXPECT_EQ(integer(VALUE_FORMAT), VALUEFORMAT_INTEGER);
  // A second range of 0 to 5 differs from the marks, so its two keys follow the six others.
  ASSERT_TRUE(setLong(dialog, kNumber, 5, 0, 10, 1, 0, 0, 5));
  auto withRange = intKeys;
  withRange.insert(withRange.end(), {VALUE_MIN2, VALUE_MAX2});
  EXPECT_EQ(keys(), withRange);

  auto setReal = fn<Bool(void*, int32, double, double, double, double, int32, double, double)>(
      "probe_set_real");
  const std::vector<int32_t> realKeys = {VALUE_VALUE, VALUE_FORMAT,   VALUE_MIN,      VALUE_MAX,
                                         VALUE_STEP,  VALUE_TRISTATE, VALUE_QUADSCALE};
  // For reals the second range counts as left out when it is empty, here 0.0 to 0.0, and no marks
  // are needed.
  ASSERT_TRUE(setReal(dialog, kNumber, 1.5, 0, 10, 0.5, 1234, 0.0, 0.0));
  EXPECT_EQ(sent.back().id, VALUEMSG_REAL);
  EXPECT_EQ(keys(), realKeys);
  EXPECT_EQ(integer(VALUE_FORMAT), 1234);  // passed on unchanged
  // The range 0.0 to 2.0 is sent, and its keys stand before VALUE_QUADSCALE, not at the very end
  // as they do for integers.
  ASSERT_TRUE(setReal(dialog, kNumber, 1.5, 0, 10, 0.5, 0, 0.0, 2.0));
  EXPECT_EQ(keys(),
            (std::vector<int32_t>{VALUE_VALUE, VALUE_FORMAT, VALUE_MIN, VALUE_MAX, VALUE_STEP,
                                  VALUE_TRISTATE, VALUE_MIN2, VALUE_MAX2, VALUE_QUADSCALE}));

  // VALUEMSG_STRING serves both as the message id and as the key of the first entry. The last
  // argument, 7, travels under VALUE_VALUE.
  ASSERT_TRUE(fn<Bool(void*, int32, const char*, int32, int32)>("probe_set_string")(dialog, kText,
                                                                                    "hello", 1, 7));
  EXPECT_EQ(sent.back().id, VALUEMSG_STRING);
  EXPECT_EQ(keys(), (std::vector<int32_t>{VALUEMSG_STRING, VALUE_TRISTATE, VALUE_VALUE}));
  EXPECT_EQ(integer(VALUE_VALUE), 7);
}

TEST_F(ValuesTest, PercentAndAngleScaleTheLimitsNeverTheValue) {
  // Limits and step are given in percent and sent as fractions: 100 becomes 1.0 and a step of 1
  // becomes 0.01. The value 0.5 is a fraction already and must arrive as it is.
  ASSERT_TRUE(fn<Bool(void*, int32, double, double, double, double)>("probe_set_percent")(
      dialog, kNumber, 0.5, 0, 100, 1));
  EXPECT_EQ(integer(VALUE_FORMAT), VALUEFORMAT_PERCENT);
  EXPECT_DOUBLE_EQ(real(VALUE_VALUE), 0.5);
  EXPECT_DOUBLE_EQ(real(VALUE_MIN), 0.0);
  EXPECT_DOUBLE_EQ(real(VALUE_MAX), 1.0);
  EXPECT_DOUBLE_EQ(real(VALUE_STEP), 0.01);

  // Limits and step are degrees and are sent in radians, so -90 becomes -pi/2 and 180 becomes pi.
  // The value 1.0 is in radians from the start.
  ASSERT_TRUE(fn<Bool(void*, int32, double, double, double, double)>("probe_set_degree")(
      dialog, kNumber, 1.0, -90, 180, 5));
  EXPECT_EQ(integer(VALUE_FORMAT), VALUEFORMAT_ANGLE);
  EXPECT_DOUBLE_EQ(real(VALUE_VALUE), 1.0);
  EXPECT_DOUBLE_EQ(real(VALUE_MIN), -M_PI / 2);
  EXPECT_DOUBLE_EQ(real(VALUE_MAX), M_PI);
  EXPECT_DOUBLE_EQ(real(VALUE_STEP), 5 * M_PI / 180);
}

TEST_F(ValuesTest, CheckBoxesTakeATristate) {
  // The last argument decides whether a third state is allowed: 1 raises the maximum to 2, while 0
  // keeps it at 1.
  ASSERT_TRUE(fn<Bool(void*, int32, Bool, Bool)>("probe_set_bool")(dialog, kNumber, 1, 1));
  EXPECT_EQ(integer(VALUE_MAX), 2);
  EXPECT_EQ(integer(VALUE_TRISTATE), 1);
  ASSERT_TRUE(fn<Bool(void*, int32, Bool, Bool)>("probe_set_bool")(dialog, kNumber, 1, 0));
  EXPECT_EQ(integer(VALUE_MAX), 1);
  // Mixed is sent as the value 2, which needs a maximum of 2 and the tristate switched on,
  // although the call has no argument for either.
  ASSERT_TRUE(fn<Bool(void*, int32)>("probe_set_bool_mixed")(dialog, kNumber));
  EXPECT_EQ(integer(VALUE_VALUE), 2);
  EXPECT_EQ(integer(VALUE_MAX), 2);
  EXPECT_EQ(integer(VALUE_TRISTATE), 1);
  EXPECT_TRUE(gadget(kNumber).value.mixed);
}

TEST_F(ValuesTest, TimesTravelAsFramesOfTheActiveDocument) {
  auto doc = hexaform::scene::Document::makeNew();
  // At 25 frames a second the 2.0 seconds set below become 2.0 * 25 = 50 frames, and the maximum
  // of 250 stands for 10 seconds.
  doc->fps = 25;
  host.documents().open(std::move(doc));
  ASSERT_TRUE(fn<Bool(void*, int32, double)>("probe_set_time")(dialog, kNumber, 2.0));
  EXPECT_EQ(keys(), (std::vector<int32_t>{VALUE_VALUE, VALUE_FORMAT, VALUE_MIN, VALUE_MAX,
                                          VALUE_STEP, VALUE_QUADSCALE, VALUE_FPS, VALUE_TRISTATE}));
  EXPECT_DOUBLE_EQ(real(VALUE_VALUE), 50.0);
  EXPECT_DOUBLE_EQ(real(VALUE_MAX), 250.0);
  EXPECT_DOUBLE_EQ(real(VALUE_STEP), 1.0);
  EXPECT_EQ(integer(VALUE_QUADSCALE), 0);
  EXPECT_EQ(integer(VALUE_FPS), 25);
  EXPECT_EQ(integer(VALUE_FORMAT), VALUEFORMAT_FRAMES);

  gadget(kNumber).value.real = 12.5;  // the user typed 12.5 frames
  double num = 0, den = 0;
  // Reading divides by the frame rate again: 12.5 / 25 = 0.5 seconds, so a part of a frame is not
  // rounded away.
  ASSERT_TRUE(
      fn<Bool(void*, int32, double*, double*)>("probe_get_time")(dialog, kNumber, &num, &den));
  EXPECT_DOUBLE_EQ(num / den, 0.5);
}

TEST_F(ValuesTest, TimesNeedADocument) {
  // No document is open, so there is no frame rate to convert with, and the setter stops before it
  // sends.
  EXPECT_FALSE(fn<Bool(void*, int32, double)>("probe_set_time")(dialog, kNumber, 2.0));
  EXPECT_TRUE(sent.empty());
}

TEST_F(ValuesTest, AMessageToAMissingGadgetOrOfTheWrongKindAnswersFalseAndChangesNothing) {
  auto setString = fn<Bool(void*, int32, const char*, int32, int32)>("probe_set_string");
  auto setLong =
      fn<Bool(void*, int32, int32, int32, int32, int32, int32, int32, int32)>("probe_set_long");
  // Three refusals: an id without a gadget, a text for the number field, and below an integer for
  // the text field.
  EXPECT_FALSE(setString(dialog, kMissing, "x", 0, 0));
  EXPECT_FALSE(setString(dialog, kNumber, "x", 0, 0));
  EXPECT_EQ(gadget(kNumber).value.type, hexaform::gui::GadgetValue::Type::None);
  EXPECT_FALSE(setLong(dialog, kText, 3, 0, 9, 1, 0, kNoMin, kNoMax));
  EXPECT_EQ(gadget(kText).value.type, hexaform::gui::GadgetValue::Type::None);
  // A refused message must not be reported as a value change either.
  EXPECT_TRUE(events("dialog-value").empty());
}

TEST_F(ValuesTest, WithoutAHostDialogSettersAnswerFalseWithoutSending) {
  fn<void(void*)>("probe_dialog_forget")(dialog);
  EXPECT_FALSE(fn<Bool(void*, int32, const char*, int32, int32)>("probe_set_string")(dialog, kText,
                                                                                     "x", 0, 0));
  EXPECT_TRUE(sent.empty());
  // Starts as true so that the false written as the default can be seen.
  Bool read = true;
  EXPECT_EQ(fn<int32(void*, int32, Bool*)>("probe_get_long_into")(dialog, kNumber, &read), 0);
  EXPECT_FALSE(read);  // the container form still writes its default
}

TEST_F(ValuesTest, TextsComeBackThroughTheGetterAndTheHostsCopyIsGivenBack) {
  auto setString = fn<Bool(void*, int32, const char*, int32, int32)>("probe_set_string");
  auto getString = fn<Bool(void*, int32, char*, int32)>("probe_get_string");
  ASSERT_TRUE(setString(dialog, kText, "out/frames.png", 0, 0));
  // Counted after the text is set and before it is read, so the comparison covers the getter
  // alone: a host copy that was not released would raise the count.
  const int64_t blocks = host.memory().liveBlocks();
  char out[64] = {};
  ASSERT_TRUE(getString(dialog, kText, out, 64));
  EXPECT_STREQ(out, "out/frames.png");
  EXPECT_EQ(host.memory().liveBlocks(), blocks);
  // out still held the path before this call, so the text expected next must be written by the
  // refused call itself.
  EXPECT_FALSE(getString(dialog, kNumber, out, 64));  // a number field has no text
  EXPECT_STREQ(out, "unchanged");
  Bool v = false;
  ASSERT_TRUE(fn<Bool(void*, int32, Bool*)>("probe_get_bool")(dialog, kNumber, &v));
  EXPECT_FALSE(v);
}

TEST_F(ValuesTest, TriStatesBecomeMixedOnceValuesDiffer) {
  // The state is -1 for no values, 0 while all agree and 1 once one differs; the value is the
  // first one, or 0 without any. In 3, 3, 4, 3 the return to 3 does not take the mixed state back.
  struct Case {
    std::vector<int32> values;
    int32 state, value;
  } cases[] = {{{}, -1, 0}, {{3}, 0, 3}, {{3, 3}, 0, 3}, {{3, 3, 4}, 1, 3}, {{3, 3, 4, 3}, 1, 3}};
  for (const Case& c : cases) {
    // No case expects 9, so an output that the probe leaves alone fails the test.
    int32 state = 9, value = 9;
    fn<void(const int32*, int32, int32*, int32*)>("probe_tristate_longs")(
        c.values.data(), int32(c.values.size()), &state, &value);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(value, c.value);
  }
  const char* same[] = {"a", "a"};
  const char* differ[] = {"a", "b"};
  auto texts = fn<int32(const char* const*, int32)>("probe_tristate_texts");
  EXPECT_EQ(texts(same, 2), 0);
  EXPECT_EQ(texts(differ, 2), 1);
}

TEST_F(ValuesTest, TriStateCheckFoldsInOnlyThePlainChangeOfItsGadget) {
  // The gadget holds 9 in all cases, so a start of 9 agrees with it and a start of 4 makes the
  // state mixed.
  gadget(kNumber).value = {hexaform::gui::GadgetValue::Type::Integer, 9};
  auto check =
      fn<Bool(void*, int32, int32, int32, int32, int32, int32*, int32*)>("probe_tristate_check");
  struct Case {
    int32 start, changed, mest, medr;
    Bool checked;
    int32 state;
  } cases[] = {
      {4, kText, 0, 0, false, 0},    // another gadget changed: unchanged
      {4, kNumber, 1, 0, false, 0},  // an intermediate state
      {4, kNumber, 0, 1, false, 0},  // a drag
      {9, kNumber, 0, 0, true, 0},   // the same value
      {4, kNumber, 0, 0, true, 1},   // a different one
  };
  for (const Case& c : cases) {
    int32 state = -5, value = -5;
    EXPECT_EQ(check(dialog, c.start, kNumber, c.changed, c.mest, c.medr, &state, &value),
              c.checked);
    EXPECT_EQ(state, c.state);
    // The start value stays even when the gadget's 9 differs from it; the difference shows in the
    // state alone.
    EXPECT_EQ(value, c.start);
  }
}

TEST_F(ValuesTest, DropAreasAreStrictlyInsideTheGadgetsBox) {
  // Position 10, 20 and size 30 by 40. On the screen that is 20 to 50 across and 40 to 80 down,
  // with the edges themselves outside.
  gadget(kNumber).box = {10, 20, 30, 40};  // as a view laid it out
  auto drop = fn<Bool(void*, int32, int32, int32, Bool, Bool)>("probe_check_drop");
  // A direction is left out of the check when its flag is off and the other is on. With both off
  // the position across still counts: x 35 passes at y 200, while x 200 fails at y 50.
  struct Case {
    int32 x, y;
    Bool horiz, vert, inside;
  } cases[] = {
      {35, 50, true, true, true},     {20, 50, true, true, false},    // on the left edge
      {35, 90, true, true, false},    {35, 200, false, false, true},  // only across
      {35, 200, true, false, true},   {200, 50, false, true, true},   // only down
      {200, 50, false, false, false}, {50, 50, true, true, false},    // the right edge
  };
  // The window stands at (10, 20): screen positions are the box moved by that.
  for (const Case& c : cases)
    EXPECT_EQ(drop(dialog, kNumber, c.x, c.y, c.horiz, c.vert), c.inside) << c.x << "," << c.y;
}

}  // namespace
