// The command registration record, in all three layouts, and as the plug-in fills it.
#include <filesystem>
#include <fstream>
#include <set>

#include "host_fixture.h"
#include "record_columns.h"
#include "table/stores.h"

namespace {

// Checks the command registration record first as computed offsets for three builds, then as the
// raw bytes a loaded plug-in leaves in the host, and last how registration goes when a name or an
// allocation is missing. The byte test compares each record with the set that filledBytes builds
// from the layout. Two registration tests load an edited copy of the plug-in folder or make the
// entry calls themselves, then check that no memory block stays live.
TEST(CommandRecordLayoutTest, OffsetsFollowFromWordAndMemberReferenceSize) {
  for (const auto& c : {kMacOs64, kWindows64, kWindows32}) {
    CommandRecordLayout got = MakeCommandRecordLayout(c.word, c.memberRef);
    // Reads the layout as 14 int32 in a row, from info at index 0 to size at index 13, so a
    // failure can give the field's index. This needs every field to stay an int32.
    const int32* g = &got.info;
    const int32* e = &c.expected.info;
    for (int i = 0; i < 14; ++i) EXPECT_EQ(g[i], e[i]) << c.name << ", field " << i;
  }
}

TEST(CommandRecordLayoutTest, ThisBuildUsesTheTwoWordMemberReferences) {
  EXPECT_EQ(kCommandRecord.size, 768);
  EXPECT_EQ(kCommandRecord.execute, 0x110);
}

class RegisteredRecord : public testing_support::HostTest {};

// Which bytes of a record may be set: the fields the plug-in fills, at their widths.
std::set<int32> filledBytes() {
  const CommandRecordLayout& at = kCommandRecord;
  const int32 word = sizeof(void*), ref = 2 * word;
  std::set<int32> bytes;
  auto mark = [&](int32 offset, int32 width) {
    for (int32 i = 0; i < width; ++i) bytes.insert(offset + i);
  };
  // Only 4 bytes count for info although the destructor entry starts at 8, so the padding in bytes
  // 4 to 7 must be zero. The reserved entry is in neither list, so its bytes must be zero as well.
  mark(at.info, 4);
  for (int32 f : {at.destructor, at.execute, at.getState, at.restoreLayout, at.getScriptName,
                  at.getSubContainer, at.executeSubId, at.message})
    mark(f, ref);
  for (int32 f : {at.data, at.help, at.icon}) mark(f, word);
  return bytes;
}

TEST_F(RegisteredRecord, OnlyTheListedFieldsAreSetAndTheEntriesReachTheCommand) {
  std::string error;
  ASSERT_TRUE(host.load(testing_support::kPluginFolder, error)) << error;
  const std::set<int32> allowed = filledBytes();
  for (const auto* c : host.commands().fromPlugins()) {
    // Asserted before the loop, which indexes up to byte 767.
    ASSERT_EQ(c->record->size(), 768u);
    for (int32 i = 0; i < 768; ++i) {
      if (!allowed.count(i)) {
        EXPECT_EQ((*c->record)[i], 0) << "command " << c->id << ", byte " << i;
      }
    }
    void* data;
    // The record is a plain run of bytes, so the pointer is copied out rather than read through a
    // cast.
    std::memcpy(&data, c->record->data() + kCommandRecord.data, sizeof data);
    EXPECT_NE(data, nullptr);
    void* icon;
    std::memcpy(&icon, c->record->data() + kCommandRecord.icon, sizeof icon);
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(c->info, 0);
    EXPECT_EQ(c->state(nullptr), COMMAND_STATE_ENABLED);
    // The control dialog's own answer is the window's; the others keep the base's true.
    if (c->id != 1024745) {
      EXPECT_TRUE(c->restoreLayout(nullptr));
    }
  }
}

TEST_F(RegisteredRecord, NetworkPreparationUsesOneTextForNameAndHelp) {
  std::string error;
  ASSERT_TRUE(host.load(testing_support::kPluginFolder, error)) << error;
  const hexaform::Command* prep = host.commands().find(1024744);
  ASSERT_NE(prep, nullptr);
  EXPECT_FALSE(prep->name.empty());
  EXPECT_EQ(prep->name, prep->help);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A copy of the plug-in folder whose string table lacks some lines.
class EditedPluginFolder {
 public:
  // The process id keeps test processes running side by side out of each other's folder. Two
  // objects alive in one process would share it, and the first destroyed would delete it for both.
  explicit EditedPluginFolder(const std::set<std::string>& droppedIds)
      : folder_(fs::temp_directory_path() / ("oculane-edited-" + std::to_string(getpid()))) {
    fs::path source(testing_support::kPluginFolder);
    fs::create_directories(folder_ / "res");
    fs::copy_file(source / "liboculane.so", folder_ / "liboculane.so",
                  fs::copy_options::overwrite_existing);
    std::ifstream in(source / "res" / "strings.str");
    std::ofstream out(folder_ / "res" / "strings.str");
    // The id is the text before the first space and must match whole: "10008" drops the line
    // "10008 Name" but keeps "100081 Name". A line without a space is compared in full.
    for (std::string line; std::getline(in, line);)
      if (!droppedIds.count(line.substr(0, line.find(' ')))) out << line << '\n';
  }
  ~EditedPluginFolder() { fs::remove_all(folder_); }
  std::string path() const { return folder_.string(); }

 private:
  fs::path folder_;
};

std::vector<int32_t> registeredIds(hexaform::Host& host) {
  std::vector<int32_t> ids;
  for (const auto* c : host.commands().fromPlugins()) ids.push_back(c->id);
  return ids;
}

class Registration : public testing_support::HostTest {};

TEST_F(Registration, ACommandWithoutANameIsLeftOutAndTheRestRegister) {
  // Without this string one command has no name. The start still answers ENTRY_OK, and the other
  // four must come in exactly this order, since vectors are compared.
  EditedPluginFolder folder({"10008"});
  std::string error;
  hexaform::Plugin* plugin = host.load(folder.path(), error);
  ASSERT_TRUE(plugin) << error;
  EXPECT_EQ(plugin->startResult(), ENTRY_OK);
  EXPECT_EQ(registeredIds(host), (std::vector<int32_t>{1024745, 1024741, 1024742, 1024744}));
  host.unload(plugin);
  EXPECT_EQ(host.memory().liveBlocks(), 0);
}

// The entry calls are made by hand instead of through host.load, because the failing allocation
// has to be set after the resources are initialised and before the start call.
TEST_F(Registration, AnObjectThatCannotBeMadeFailsWithoutReachingTheHost) {
  auto plugin = openPlugin();
  HxfTable table = host.table();
  HxfFilenameStore path;
  hexaform::initFilename(&path, plugin->library().string());
  ASSERT_EQ(plugin->call(ENTRY_INIT_SYSTEM, &table, nullptr, &path), ENTRY_OK);
  hexaform::destroyFilename(&path);
  plugin->call(ENTRY_MESSAGE, reinterpret_cast<void*>(intptr_t(MSG_INIT_RESOURCES)));
  host.memory().failAllocation(0);  // the first command object
  EXPECT_EQ(plugin->call(ENTRY_START), 0);
  EXPECT_TRUE(events("register").empty());
  EXPECT_TRUE(host.commands().fromPlugins().empty());
  plugin->call(ENTRY_END);
  // Counted after the end call, so whatever the failed start had already allocated must have been
  // given back by then.
  EXPECT_EQ(host.memory().liveBlocks(), 0);
}

TEST_F(Registration, StateIsEnabledWhateverTheDocument) {
  std::string error;
  ASSERT_TRUE(host.load(testing_support::kPluginFolder, error)) << error;
  hexaform::scene::Document someDocument;
  for (const auto* c : host.commands().fromPlugins()) {
    EXPECT_EQ(c->state(nullptr), COMMAND_STATE_ENABLED) << c->id;
    EXPECT_EQ(c->state(&someDocument), COMMAND_STATE_ENABLED) << c->id;
  }
}

}  // namespace
