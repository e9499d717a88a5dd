// The layer's routing of the host's messages into a dialog's operations, through the real
// callback the layer registers with the host.
#include <thread>

#include "layer_fixture.h"

namespace {

using hexaform::Container;

// Follows one dialog through two lives of its window. Two DLGMSG_INIT messages give a single
// layout, and only after DLGMSG_DESTROY does another one build the second.
TEST_F(DialogLayerTest, LayoutIsBuiltOncePerWindowAndValuesOnlyAfterIt) {
  EXPECT_EQ(deliver(DLGMSG_INITVALUES), 1);  // before any layout: nothing is called
  EXPECT_EQ(counts().inits, 0);
  EXPECT_EQ(deliver(DLGMSG_INIT), 1);
  EXPECT_EQ(deliver(DLGMSG_INIT), 1);  // a second one for the same window
  EXPECT_EQ(counts().creates, 1);
  EXPECT_EQ(deliver(DLGMSG_INITVALUES), 1);
  EXPECT_EQ(counts().inits, 1);
  EXPECT_EQ(deliver(DLGMSG_DESTROY), 0);
  EXPECT_EQ(counts().destroys, 1);
  // Destroying clears the mark that the layout is built. If it stayed set, the DLGMSG_INIT below
  // would be taken for a repeated one and the new window would get no layout.
  EXPECT_EQ(counts().createlayout, 0);
  deliver(DLGMSG_INIT);  // the window built again builds its layout again
  EXPECT_EQ(counts().creates, 2);
}

TEST_F(DialogLayerTest, EachMessageReachesItsOperationWithItsAnswer) {
  // The first flag is what the probe answers when asked to build its layout, the second what its
  // AskClose answers.
  fn<void(void*, Bool, Bool)>("probe_dialog_answers")(dialog, true, true);
  Container action{DLGMSG_ACTION, {}};
  action.set(DLGMSG_ACTION_ID, hexaform::Variant(int32_t(77)));
  // The expected answers, 5 here and 7 for core messages, differ, so a message sent to the wrong
  // operation shows in the answer as well as in the counters.
  EXPECT_EQ(host.dialogs().deliver(hostDialog(), action), 5);
  EXPECT_EQ(counts().commandId, 77);
  // Both kinds end in the same operation, which gets the core ID from the same field.
  for (int32 kind : {DLGMSG_CORE, DLGMSG_SYNC}) {
    Container core{kind, {}};
    core.set(DLGMSG_CORE_ID, hexaform::Variant(int32_t(12)));
    EXPECT_EQ(host.dialogs().deliver(hostDialog(), core), 7);
    EXPECT_EQ(counts().coreId, 12);
  }
  EXPECT_EQ(deliver(DLGMSG_TIMER), 1);  // whatever Timer does
  EXPECT_EQ(counts().timers, 1);
  EXPECT_EQ(deliver(DLGMSG_CHECKCLOSE), 1);
  EXPECT_EQ(counts().askCloses, 1);
  EXPECT_EQ(deliver(DLGMSG_INTA), 0);
  // A message the layer does not know is answered 0, like DLGMSG_INTA above.
  EXPECT_EQ(deliver(0x12345678), 0);
}

// The result container starts with the ID -1, and that ID decides: while it is still -1 the host
// gets no result, even though the message itself was answered with 1.
TEST_F(DialogLayerTest, OnlyAChangedResultContainerReachesTheHost) {
  hexaform::gui::Dialog& d = hostDialog();
  EXPECT_EQ(deliver(0x6E6F6E65), 1);  // leaves its result at -1
  EXPECT_FALSE(d.hasResult);
  EXPECT_EQ(deliver(0x616E7374), 1);  // answers with container 42
  ASSERT_TRUE(d.hasResult);
  EXPECT_EQ(d.result.id, 42);
  // The contents travel with the container, not just its ID.
  EXPECT_EQ(*d.result.find(1)->asLong(), 99);
}

TEST_F(DialogLayerTest, OpeningBuildsTheWindowAndAFailedLayoutLeavesItClosed) {
  ASSERT_TRUE(fn<Bool(void*, int32)>("probe_dialog_open")(dialog, DLG_TYPE_NONMODAL));
  EXPECT_EQ(counts().creates, 1);
  EXPECT_EQ(counts().inits, 1);
  EXPECT_EQ(hostDialog().pluginId, PROBE_COMMAND);
  EXPECT_EQ(hostDialog().subId, 2);
  // Closing from the host sends the destroy message, which leaves the dialog ready to build a new
  // layout for the opening below.
  host.dialogs().close(hostDialog());
  EXPECT_EQ(counts().destroys, 1);

  // The first false makes the layout fail, so the second opening has to end with the window
  // closed.
  fn<void(void*, Bool, Bool)>("probe_dialog_answers")(dialog, false, false);
  EXPECT_FALSE(fn<Bool(void*, int32)>("probe_dialog_open")(dialog, DLG_TYPE_NONMODAL));
  EXPECT_FALSE(hostDialog().open);
  EXPECT_EQ(counts().createlayout, 0);  // told it is gone, so a later opening builds again
}

// True from AskClose means "keep open". The first request is refused, the second goes through, and
// each asks the dialog once, which makes two.
TEST_F(DialogLayerTest, TheUserCloseAsksTheDialog) {
  ASSERT_TRUE(fn<Bool(void*, int32)>("probe_dialog_open")(dialog, DLG_TYPE_NONMODAL));
  fn<void(void*, Bool, Bool)>("probe_dialog_answers")(dialog, true, true);
  EXPECT_EQ(host.dialogs().requestClose(hostDialog()), hexaform::gui::InputResult::Refused);
  EXPECT_TRUE(hostDialog().open);
  fn<void(void*, Bool, Bool)>("probe_dialog_answers")(dialog, true, false);
  EXPECT_EQ(host.dialogs().requestClose(hostDialog()), hexaform::gui::InputResult::Done);
  EXPECT_FALSE(hostDialog().open);
  EXPECT_EQ(counts().askCloses, 2);
}

TEST_F(DialogLayerTest, ACallbackOffTheMainThreadIsRefusedAndNeverRun) {
  // Fetched on the main thread, so that the delivery is the only thing the other thread does.
  hexaform::gui::Dialog& d = hostDialog();
  // Starts at a value that is not the expected one, so the 0 below must have come from deliver.
  int32 answer = -1;
  std::thread job([&] { answer = host.dialogs().deliver(d, Container{DLGMSG_INIT, {}}); });
  // Joined before answer is read: the thread writes to that local by reference.
  job.join();
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(counts().creates, 0);
  ASSERT_EQ(events("dialog-refused").size(), 1u);
  EXPECT_EQ(events("dialog-refused")[0].fields["reason"], "off the main thread");
}

TEST_F(DialogLayerTest, CoordinatesGoToTheScreenAndBack) {
  ASSERT_TRUE(fn<Bool(void*, int32)>("probe_dialog_open")(dialog, DLG_TYPE_NONMODAL));
  int32 x = 5, y = 7;
  ASSERT_TRUE(fn<Bool(void*, int32*, int32*)>("probe_local2global")(dialog, &x, &y));
  EXPECT_EQ(x, 15);  // the window stands at (10, 20)
  EXPECT_EQ(y, 27);
  // Starts from the screen position, goes to the window's own coordinates and back, and must leave
  // 15 and 27 as they were.
  ASSERT_TRUE(fn<Bool(void*, int32*, int32*)>("probe_local2global_roundtrip")(dialog, &x, &y));
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 27);
}

TEST_F(DialogLayerTest, CoreMessagesAlreadyHandledAreSkipped) {
  // Each row gives the message's unique number, its core ID and its parameter, then the number
  // handled last, and what should become of them. A message is skipped when its unique number
  // equals the stored one, or when it equals the core ID and bit 3 (value 8) is set in the
  // parameter.
  struct Case {
    int32 unique, coreId, param, stored;
    Bool accepted;
    int32 storedAfter;
  } cases[] = {
      {0, 5, 0, 3, true, 3},   // no unique number: always handled
      {3, 5, 0, 3, false, 3},  // the one handled last
      {9, 9, 8, 3, false, 3},  // its own core ID with bit 3: skipped, not stored
      {9, 9, 0, 3, true, 9},   // without the bit: handled and stored
      {4, 5, 8, 3, true, 4},   // the bit alone does not skip
  };
  auto check = fn<Bool(void*, int32, int32, int32, int32*)>("probe_check_core");
  for (const Case& c : cases) {
    // Each case works on its own copy, so that a number stored by one row does not affect the
    // next.
    int32 store = c.stored;
    EXPECT_EQ(check(dialog, c.unique, c.coreId, c.param, &store), c.accepted) << c.unique;
    EXPECT_EQ(store, c.storedAfter) << c.unique;
  }
  // Without a store of the caller's the dialog keeps the number.
  EXPECT_TRUE(check(dialog, 6, 1, 0, nullptr));
  // The call before stored 6 in the dialog, so the same number now counts as handled.
  EXPECT_FALSE(check(dialog, 6, 1, 0, nullptr));
}

TEST_F(DialogLayerTest, HelpTextsFillTheHostsHelpContainer) {
  // The rows show when the ID is replaced: with no info, or with an info ID of 0, the result
  // carries DLGMSG_HELPINFO, while 77 is kept.
  struct Case {
    Bool withInfo;
    int32 infoId;
    Bool withText;
    int32 resultId;
    const char* text;
  } cases[] = {
      {false, 0, false, DLGMSG_HELPINFO, "help text"},
      {true, 0, false, DLGMSG_HELPINFO, "help text"},
      {true, 77, false, 77, "help text"},
      {true, 77, true, -1, ""},  // a text is there already: nothing changes
  };
  for (const Case& c : cases) {
    // Zeroed for each case, so an empty text in the last row means that nothing was written.
    char text[64] = {};
    EXPECT_EQ(fn<int32(Bool, int32, Bool, char*, int32)>("probe_help")(c.withInfo, c.infoId,
                                                                       c.withText, text, 64),
              c.resultId);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(DialogLayerTest, ShortcutsAreJoinedByTilde) {
  // The list is flat, a qualifier followed by its key, so four numbers make two shortcuts and the
  // count passed on is half the size.
  auto text = [&](std::vector<int32> pairs) {
    char out[128] = {};
    fn<void(const int32*, int32, char*, int32)>("probe_shortcut_text")(
        pairs.data(), int32(pairs.size() / 2), out, 128);
    return std::string(out);
  };
  // A key of 0 in the first pair makes the whole text empty, even though the second pair holds the
  // valid key 82.
  EXPECT_EQ(text({2, 0, 0, 82}), "");  // the first key is 0
  EXPECT_EQ(text({2, 82}), "Ctrl+R");
  EXPECT_EQ(text({2, 82, 1, 0xF11B}), "Ctrl+R~Shift+Esc");
}

TEST_F(DialogLayerTest, ChildrenAreAddedInContainerOrderToAGadgetThatTakesThem) {
  ASSERT_TRUE(fn<Bool(void*, int32)>("probe_dialog_open")(dialog, DLG_TYPE_NONMODAL));
  const char* texts[] = {"one", "two"};
  auto add = fn<Bool(void*, int32, const char* const*, int32)>("probe_add_children");
  EXPECT_FALSE(add(dialog, 555, texts, 2));  // no such gadget
  // The combo is put into the host's dialog by hand, so the refusal above and the success below
  // differ only in whether gadget 555 exists.
  auto combo = std::make_unique<hexaform::gui::Gadget>(hexaform::gui::GadgetKind::Combo, 555);
  hostDialog().add(std::move(combo));
  ASSERT_TRUE(add(dialog, 555, texts, 2));
  const auto& items = hostDialog().gadget(555)->items;
  ASSERT_EQ(items.size(), 2u);
  // The children get IDs counting from 1 in the order of the texts, so this checks the order as
  // well as the number of items.
  EXPECT_EQ(items[0], std::make_pair(int32_t(1), std::string("one")));
  EXPECT_EQ(items[1], std::make_pair(int32_t(2), std::string("two")));
}

}  // namespace
