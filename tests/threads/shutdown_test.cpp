// A host that goes away while a plug-in's thread still runs, and the background handlers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "thread_probe.h"

namespace {

// The probe, entered as a plug-in, starts a thread that runs until it is asked to stop and
// reports at its end whether that thread still runs.
TEST(HostShutdown, EndsAndJoinsThePluginsThreadsBeforeUnloadingIt) {
  // The process id in the name keeps test processes that run at the same time from sharing a
  // journal.
  const std::filesystem::path journalFile =
      std::filesystem::temp_directory_path() / ("thread_shutdown_" + std::to_string(getpid()));
  {
    // Leaving this scope destroys the host, which is the shutdown under test. The journal goes to
    // a file because it is read after the host is gone.
    hexaform::TableHost host;
    std::string reason;
    ASSERT_TRUE(host.journal().writeTo(journalFile.string(), reason)) << reason;
    std::string error;
    ASSERT_NE(host.load(THREAD_PROBE_FOLDER, error), nullptr) << error;
    ASSERT_EQ(host.plugins().front()->startResult(), ENTRY_OK);
  }
  std::vector<std::string> kinds;
  std::string report;
  std::ifstream in(journalFile);
  for (std::string line; std::getline(in, line);) {
    auto event = nlohmann::json::parse(line);
    kinds.push_back(event["event"]);
    // The text comes from the probe's PluginEnd; if there are several console events, the last one
    // counts.
    if (event["event"] == "console") report = event["text"];
  }
  std::filesystem::remove(journalFile);
  EXPECT_EQ(report, "resident thread has ended");
  auto at = [&](const std::string& kind) {
    // A kind that does not occur gives kinds.size(), so a missing thread-end fails the comparison
    // below.
    return std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
  };
  EXPECT_LT(at("thread-end"), at("plugin-end"));
}

class Background : public thread_testing::ThreadProbeTest {
 protected:
  // Registered by address, so it has to stay in place until it is removed.
  struct Handler {
    std::string name;
    std::vector<std::string>* seen;
    Bool running;
  };
  static Bool Handle(void* data, int32 command, int32 flags) {
    auto* h = static_cast<Handler*>(data);
    // Makes entries such as "high:3:0": name, command, flags.
    h->seen->push_back(h->name + ":" + std::to_string(command) + ":" + std::to_string(flags));
    return h->running;
  }
  Bool add(Handler& h, int32 typeclass, int32 priority) {
    return fn<Bool(HxfBackgroundHandler, void*, int32, int32)>("probe_add_background")(
        Handle, &h, typeclass, priority);
  }
  std::vector<std::string> seen;
};

TEST_F(Background, HandlersAreAskedByTypeClassHighestPriorityFirst) {
  enter();
  // low is added before high, so the order seen below comes from the priority and not from the
  // order of registration.
  Handler low{"low", &seen, false}, high{"high", &seen, true}, other{"other", &seen, true};
  ASSERT_TRUE(add(low, 7, 1));
  ASSERT_TRUE(add(high, 7, 5));
  ASSERT_TRUE(add(other, 8, 9));
  // Same data and type class as the first entry; the different priority does not make it a new
  // one.
  EXPECT_FALSE(add(low, 7, 3)) << "registered twice";

  fn<void(int32)>("probe_process_background")(7);
  EXPECT_EQ(seen, (std::vector<std::string>{"high:3:0", "low:3:0"}));
  seen.clear();
  fn<void(int32, int32)>("probe_stop_background")(7, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"high:2:2", "low:2:2"}));

  auto running = fn<Bool(int32, Bool)>("probe_background_running");
  // high answers true and low false: one running handler is enough for the class.
  EXPECT_TRUE(running(7, false));
  auto remove = fn<Bool(void*, int32)>("probe_remove_background");
  seen.clear();
  EXPECT_TRUE(remove(&high, 7));
  // Removal calls the handler one last time, and only the one removed.
  EXPECT_EQ(seen, (std::vector<std::string>{"high:4:0"}));
  EXPECT_FALSE(remove(&high, 7));
  EXPECT_FALSE(running(7, false));
  EXPECT_TRUE(running(7, true)) << "another class's running handler was not counted";
  // The handlers are locals of this test, so the remaining two are removed before they go out of
  // scope.
  EXPECT_TRUE(remove(&low, 7));
  EXPECT_TRUE(remove(&other, 8));
}

}  // namespace
