// The entry point as a host drives it, action by action.
#include <filesystem>

#include "host_fixture.h"
#include "table/stores.h"

namespace {

using testing_support::HostTest;
using testing_support::kPluginFolder;
namespace fs = std::filesystem;

// Calls the entry point of an opened plug-in one action at a time, with no help from the host's
// own loading. The members are built before the constructor's body, so the plug-in exists when it
// is named as the calling one. A test has to pair its own init and end calls.
class EntryTest : public HostTest {
 protected:
  std::unique_ptr<hexaform::Plugin> plugin = openPlugin();
  // An object of its own, so a test can alter its version before init passes its address to the
  // plug-in.
  HxfTable table = host.table();

  EntryTest() { host.setCalling(plugin.get()); }
  // The plug-in member is destroyed only after this body, so its commands are removed while it is
  // still open, and the host no longer holds it as the calling one when it goes.
  ~EntryTest() override {
    host.commands().removeOwnedBy(plugin.get());
    host.setCalling(nullptr);
  }

  // The store is destroyed before this returns, so a folder reported by a later message has to
  // come from what the plug-in kept for itself.
  int32 init(HxfTable* t, const std::string& path) {
    HxfFilenameStore store;
    hexaform::initFilename(&store, path);
    int32 result = plugin->call(ENTRY_INIT_SYSTEM, t, nullptr, &store);
    hexaform::destroyFilename(&store);
    return result;
  }
  int32 init() { return init(&table, plugin->library().string()); }
  // The message number travels as the pointer's value; there is no object behind it.
  int32 message(intptr_t id) { return plugin->call(ENTRY_MESSAGE, reinterpret_cast<void*>(id)); }
  int32 end() { return plugin->call(ENTRY_END); }

  // One entry for each load event in the journal, in order, so the size also counts how often
  // resources were loaded.
  std::vector<std::string> loadedFolders() {
    std::vector<std::string> folders;
    for (const auto& e : events("resource-load")) folders.push_back(e.fields["folder"]);
    return folders;
  }
};

// 11999 is one below the version that the next test sees accepted, so the two hold the limit from
// both sides.
TEST_F(EntryTest, TableVersionBelowTheMinimumIsRefused) {
  table.version = 11999;
  EXPECT_EQ(init(), ENTRY_FAIL_HOST);
}

TEST_F(EntryTest, TableAtTheMinimumVersionIsTaken) {
  table.version = 12000;
  EXPECT_EQ(init(), ENTRY_OK);
  EXPECT_EQ(end(), ENTRY_OK);
}

TEST_F(EntryTest, NestedInitialisationKeepsTheFirstPathAndNeedsAsManyEnds) {
  ASSERT_EQ(init(), ENTRY_OK);
  HxfTable other = host.table();
  // The nested call answers OK, yet the folder loaded below is that of the first path: the second
  // table and path are not taken over.
  EXPECT_EQ(init(&other, "/elsewhere/libother.so"), ENTRY_OK);
  EXPECT_EQ(message(MSG_INIT_RESOURCES), ENTRY_FAIL);
  EXPECT_EQ(loadedFolders(), std::vector<std::string>{plugin->folder().string()});

  // Counted after the resources are loaded. An unchanged number after the first end shows that
  // nothing was freed while one init was still open.
  int64_t held = host.memory().liveBlocks();
  EXPECT_EQ(end(), ENTRY_OK);
  EXPECT_TRUE(events("resource-free").empty()) << "the first of two ends released";
  EXPECT_EQ(host.memory().liveBlocks(), held);

  EXPECT_EQ(end(), ENTRY_OK);
  EXPECT_EQ(events("resource-free").size(), 1u);
  EXPECT_EQ(host.memory().liveBlocks(), 0) << "path and resource copies not released";
}

TEST_F(EntryTest, NullPathIsRefusedAndARepeatThenAnswersOkWithNoPath) {
  // Refused for lack of a path, but the next init is then answered as a repeat and its path is
  // ignored, hence the empty folder name below. Two ends follow, one for each init.
  EXPECT_EQ(plugin->call(ENTRY_INIT_SYSTEM, &table, nullptr, nullptr), ENTRY_FAIL_HOST);
  EXPECT_EQ(init(), ENTRY_OK);
  message(MSG_INIT_RESOURCES);
  EXPECT_EQ(loadedFolders(), std::vector<std::string>{""});
  end();
  end();
}

// An end with no init before it must not push the count below zero, or the init and end that
// follow would no longer pair up and the one resource set would not be freed by the last line.
TEST_F(EntryTest, EndWithoutInitialisationReleasesNothingAndLeavesTheCountAtZero) {
  EXPECT_EQ(end(), ENTRY_OK);
  EXPECT_TRUE(events("resource-free").empty());
  // A start after the stray end still installs the table and works.
  ASSERT_EQ(init(), ENTRY_OK);
  message(MSG_INIT_RESOURCES);
  EXPECT_EQ(plugin->call(ENTRY_START), ENTRY_OK);
  // The commands register only once the resources are loaded, so the init message has to come
  // before the start.
  EXPECT_EQ(host.commands().fromPlugins().size(), 5u);
  EXPECT_EQ(end(), ENTRY_OK);
  EXPECT_EQ(events("resource-free").size(), 1u);
}

TEST_F(EntryTest, QueryAnswersFiveInAnyState) {
  EXPECT_EQ(plugin->call(ENTRY_QUERY), ENTRY_QUERY_ANSWER);
  init();
  EXPECT_EQ(plugin->call(ENTRY_QUERY), ENTRY_QUERY_ANSWER);
  end();
  EXPECT_EQ(plugin->call(ENTRY_QUERY), ENTRY_QUERY_ANSWER);
}

TEST_F(EntryTest, MessagesAreNeverReportedHandled) {
  init();
  EXPECT_EQ(message(7), ENTRY_FAIL);
  EXPECT_TRUE(loadedFolders().empty());
  EXPECT_EQ(message(MSG_INIT_RESOURCES), ENTRY_FAIL);
  EXPECT_EQ(loadedFolders().size(), 1u);
  // Only the low 32 bits name the message.
  EXPECT_EQ(message(intptr_t(0x100000001LL)), ENTRY_FAIL);
  // Cut to its low 32 bits, 0x100000001 is 1, which repeats the init message; the count stays at
  // one because the resources are already there.
  EXPECT_EQ(loadedFolders().size(), 1u) << "a second init must not load again";
  end();
}

TEST_F(EntryTest, UnknownActionsFail) {
  for (int32 action : {0, 5, 7, 100, -1})
    EXPECT_EQ(plugin->call(action), ENTRY_FAIL) << "action " << action;
}

TEST_F(EntryTest, AFailingRegistrationStopsTheChain) {
  // This is the second command in the order of registration, so the run shows one acceptance, one
  // refusal and whether anything is tried afterwards.
  host.commands().refuse(1024743);
  init();
  message(MSG_INIT_RESOURCES);
  EXPECT_EQ(plugin->call(ENTRY_START), 0);

  std::vector<std::pair<int, bool>> seen;
  for (const auto& e : events("register")) seen.emplace_back(e.fields["id"], e.fields["accepted"]);
  // Two attempts and no more: the three commands that would follow have no event at all, not even
  // a refused one.
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1024745, true}, {1024743, false}}));
  ASSERT_EQ(host.commands().fromPlugins().size(), 1u);
  EXPECT_EQ(host.commands().fromPlugins()[0]->id, 1024745);

  // The accepted command is removed first, so that a block still alive after the end can't be
  // blamed on it.
  host.commands().removeOwnedBy(plugin.get());
  end();
  EXPECT_EQ(host.memory().liveBlocks(), 0) << "the refused command object leaked";
}

// Uses the host's own load and unload, which take the plug-in through its whole life, start
// included, instead of single actions.
class LoadTest : public HostTest {};

TEST_F(LoadTest, StartRegistersTheFiveCommandsInOrderAndUnloadReleasesEverything) {
  std::string error;
  hexaform::Plugin* plugin = host.load(kPluginFolder, error);
  ASSERT_TRUE(plugin) << error;
  EXPECT_EQ(plugin->startResult(), ENTRY_OK);
  std::vector<int32_t> ids;
  for (const auto* c : host.commands().fromPlugins()) ids.push_back(c->id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1024745, 1024743, 1024741, 1024742, 1024744}));

  // Nothing is removed by hand here: the unload alone has to take back the commands, memory and
  // resource sets.
  host.unload(plugin);
  EXPECT_TRUE(host.commands().fromPlugins().empty());
  EXPECT_EQ(host.memory().liveBlocks(), 0);
  EXPECT_EQ(host.resources().liveSets(), 0);
  EXPECT_EQ(host.memory().badFrees(), 0);
}

TEST_F(LoadTest, WithoutResourcesEveryCommandIsSkippedAndStartSucceeds) {
  fs::path folder = fs::temp_directory_path() / ("oculane-bare-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // Only the library is copied, without the resources beside it. Overwriting lets a folder left by
  // an earlier run with the same process ID be used again.
  fs::copy_file(fs::path(kPluginFolder) / "liboculane.so", folder / "liboculane.so",
                fs::copy_options::overwrite_existing);
  std::string error;
  hexaform::Plugin* plugin = host.load(folder, error);
  ASSERT_TRUE(plugin) << error;
  EXPECT_EQ(plugin->startResult(), ENTRY_OK);
  EXPECT_TRUE(host.commands().fromPlugins().empty());
  host.unload(plugin);
  fs::remove_all(folder);
}

// The message is a piece that must occur somewhere in the error, not its full text, which may also
// name the folder.
struct BadFolder {
  const char* name;
  std::string folder;
  std::string message;
};

TEST_F(LoadTest, FoldersThatHoldNoUsablePluginGiveAClearError) {
  fs::path base = fs::temp_directory_path() / ("oculane-bad-" + std::to_string(getpid()));
  // Makes a folder holding just the named support library and returns its path, so the table below
  // can build its folders in place.
  auto withLibrary = [&](const std::string& name) {
    fs::path folder = base / name;
    fs::create_directories(folder);
    fs::copy_file(testing_support::supportLibrary(name), folder / ("lib" + name + ".so"),
                  fs::copy_options::overwrite_existing);
    return folder.string();
  };
  fs::create_directories(base / "empty");
  fs::create_directories(base / "looping");
  // The folder lists a name ending in .so that leads to no file. Loading has to answer with an
  // error here, as for an empty folder, and not throw.
  fs::create_symlink("loop.so", base / "looping" / "loop.so");
  const BadFolder cases[] = {
      {"missing folder", (base / "nowhere").string(), "not a plug-in folder"},
      {"no library", (base / "empty").string(), "no plug-in library in"},
      {"a link to itself", (base / "looping").string(), "no plug-in library in"},
      {"no entry point", withLibrary("no_entry"), "has no entry point hxf_main"},
      {"refuses the table", withLibrary("refusing"), "refused the host (answer -3)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(host.load(c.folder, error), nullptr) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  // A load that fails must not leave a half-opened plug-in in the host's list.
  EXPECT_TRUE(host.plugins().empty());
  fs::remove_all(base);
}

}  // namespace
