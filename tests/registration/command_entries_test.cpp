// Every entry of a command's record, reached through the host where a host calls it: a probe
// command answers each in its own way, so two swapped entries would be noticed.
#include <functional>

#include "host_fixture.h"
#include "hosting/dispatcher.h"
#include "library.h"

namespace {

const int32 kProbeCommandId = 1999001;

class CommandEntries : public testing_support::HostTest {
 protected:
  void SetUp() override {
    std::string error;
    plugin = host.load(COMMAND_PROBE_FOLDER, error);
    ASSERT_TRUE(plugin) << error;
    command = host.commands().find(kProbeCommandId);
    ASSERT_NE(command, nullptr);
  }
  // The entry the probe's command last ran, with its argument.
  std::string lastCall() { return probe.get<const char*()>("probe_last_call")(); }

  hexaform::Plugin* plugin = nullptr;
  const hexaform::Command* command = nullptr;
  testing_support::Library probe{std::string(COMMAND_PROBE_FOLDER) + "/libcommandprobe.so"};
};

TEST_F(CommandEntries, EachEntryReachesItsOwnOperation) {
  int layoutToken = 0;
  hexaform::scene::Document someDocument;
  hexaform::scene::Document* doc = &someDocument;
  struct Case {
    const char* call;
    std::function<long long()> answer;
    long long expected;
  } cases[] = {
      {"Execute 1", [&] { return command->execute(doc); }, 1},
      {"ExecuteSubID 12", [&] { return command->executeSub(doc, 12); }, 1},
      {"ExecuteSubID 11", [&] { return command->executeSub(doc, 11); }, 0},
      {"GetState 0", [&] { return command->state(doc); },
       COMMAND_STATE_ENABLED | COMMAND_STATE_CHECKED},
      {"RestoreLayout 1", [&] { return command->restoreLayout(&layoutToken); }, 0},
      {"Message 42", [&] { return command->message(42, nullptr); }, 1},
      {"Message 7", [&] { return command->message(7, nullptr); }, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.answer(), c.expected) << c.call;
    EXPECT_EQ(lastCall(), c.call);
  }

  EXPECT_EQ(command->scriptName(), "Probe.Command");
  EXPECT_EQ(lastCall(), "GetScriptName 0");

  const auto menu = command->subMenu(doc);
  EXPECT_EQ(lastCall(), "GetSubContainer -1");
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->entries.size(), 2u);
  EXPECT_EQ(menu->entries[0].key, 11);
  EXPECT_EQ(menu->entries[1].key, 12);
  EXPECT_EQ(hexaform::textToBytes(*menu->entries[1].value.text()), "Second entry");

  host.unload(plugin);
  EXPECT_EQ(lastCall(), "destroyed 0");
  EXPECT_EQ(host.memory().liveBlocks(), 0);
}

// A sub-menu entry picked through the command message runs the sub entry, not the command.
TEST_F(CommandEntries, APickedSubMenuEntryRunsTheSubEntry) {
  hexaform::Container run;
  run.id = COMMAND_RUN;
  run.set(COMMAND_RUN, hexaform::Variant(kProbeCommandId));
  run.set(COMMAND_RUN_SUB, hexaform::Variant(int32_t(12)));
  hexaform::Variant answer;
  ASSERT_TRUE(hexaform::dispatchCoreMessage(host, COMMAND_MESSAGE, run, answer));
  EXPECT_EQ(lastCall(), "ExecuteSubID 12");
  auto calls = events("call-command");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fields["result"], true);

  run.set(COMMAND_RUN_SUB, hexaform::Variant(int32_t(0)));
  ASSERT_TRUE(hexaform::dispatchCoreMessage(host, COMMAND_MESSAGE, run, answer));
  EXPECT_EQ(lastCall(), "Execute 0");  // no document is open
}

// A message a plug-in sends to all reaches the commands too, and they answer each.
TEST_F(CommandEntries, APluginMessageReachesEveryCommand) {
  HxfTable table = host.table();
  EXPECT_FALSE(table.general->PluginMessage(42, nullptr)) << "no plug-in hook took it";
  EXPECT_EQ(lastCall(), "Message 42");
  auto heard = events("command-message");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].fields["command"], kProbeCommandId);
  EXPECT_EQ(heard[0].fields["answer"], true);
}

}  // namespace
