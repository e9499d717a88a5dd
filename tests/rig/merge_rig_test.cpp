// The rig merge command as the host runs it, with the real plug-in folder.
#include <unistd.h>

#include <filesystem>

#include "host_fixture.h"
#include "scene/document.h"

namespace {

namespace fs = std::filesystem;
using hexaform::scene::Document;

constexpr int32_t kMergeRig = 1024743;

// The tests run the plug-in's command object directly and judge the result by the names in the
// active document and by the host's events.
class MergeRig : public testing_support::HostTest {
 protected:
  // The plug-in loaded from folder, and an empty document open and active.
  const hexaform::Command* loadFrom(const std::string& folder) {
    std::string error;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is only
    // recorded here; the callers then stop at their null check on the command.
    EXPECT_TRUE(host.load(folder, error)) << error;
    host.documents().open(std::make_unique<Document>());
    return host.commands().find(kMergeRig);
  }
  // Needs an open document, because the active one is dereferenced unchecked.
  Document& doc() { return *host.documents().active(); }
  size_t count(const std::string& name) {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise, so duplicates are counted, which a search
    // by name would not show.
    doc().forEachObject([&](hexaform::scene::Object& o) { n += o.name == name; });
    return n;
  }
  static std::vector<std::string> rigNames() {
    std::vector<std::string> names{"World Oculane Control", "Oculane Frame"};
    for (int i = 1; i <= 8; ++i) names.push_back("Oculane Camera " + std::to_string(i));
    return names;
  }
};

TEST_F(MergeRig, MergesTheRigIntoAnEmptyDocument) {
  const hexaform::Command* command = loadFrom(testing_support::kPluginFolder);
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->execute(host.documents().active()));
  for (const std::string& name : rigNames()) EXPECT_EQ(count(name), 1u) << name;
  EXPECT_TRUE(events("message-box").empty());
  auto changes = events("event");
  // The whole merge announces itself once, not once per merged object.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fields["flags"], 0);
}

TEST_F(MergeRig, MergingTwiceGivesTwoRigs) {
  const hexaform::Command* command = loadFrom(testing_support::kPluginFolder);
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->execute(host.documents().active()));
  EXPECT_TRUE(command->execute(host.documents().active()));
  for (const std::string& name : rigNames()) EXPECT_EQ(count(name), 2u) << name;
}

TEST_F(MergeRig, WithoutTheRigFileTheUserIsToldAndNothingIsMerged) {
  // The process identifier in the name keeps test processes that run at the same time out of each
  // other's copies.
  const fs::path copy =
      fs::temp_directory_path() / ("oculane-without-rig-" + std::to_string(::getpid()));
  // A folder left by an earlier run under the same identifier would make the copy fail, since
  // these options do not overwrite existing files.
  fs::remove_all(copy);
  fs::copy(testing_support::kPluginFolder, copy, fs::copy_options::recursive);
  fs::remove(copy / "res" / "oculane.hxf");

  const hexaform::Command* command = loadFrom(copy.string());
  ASSERT_NE(command, nullptr);
  EXPECT_FALSE(command->execute(host.documents().active()));
  auto boxes = events("message-box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].fields["text"], "Rig merge failed. Rig file may be missing");
  EXPECT_TRUE(events("event").empty());
  EXPECT_TRUE(doc().objects().empty());

  // The plug-in was loaded from the copy, so it is unloaded before its folder is deleted. It is
  // the only one this test loads, hence the last in the list.
  host.unload(host.plugins().back().get());
  fs::remove_all(copy);
}

TEST_F(MergeRig, IsEnabledAlsoWithoutADocument) {
  std::string error;
  // loadFrom is not used because it would open a document, and this test needs none to be active.
  ASSERT_TRUE(host.load(testing_support::kPluginFolder, error)) << error;
  const hexaform::Command* command = host.commands().find(kMergeRig);
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(host.activeDocument(), nullptr);
  EXPECT_EQ(command->state(nullptr), COMMAND_STATE_ENABLED);
}

}  // namespace
