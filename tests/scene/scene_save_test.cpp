// Saving never loses the file that was there: odd targets are refused, links are written
// through, and a save that fails leaves the old file and nothing beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "fixtures.h"
#include "scene/scene_file.h"

namespace hexaform::scene {
namespace {

namespace fs = std::filesystem;
using testing::richDocument;
using testing::TempFolder;

// Reads the bytes as they are, without newline translation. A file that cannot be opened gives an
// empty string, so compare with a text that is not empty.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, to see that a save left nothing of its own behind.
std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder))
    found.push_back(e.path().filename().string());
  // A folder is listed in no particular order, so the names are sorted; expected lists have to be
  // written in sorted order too.
  std::sort(found.begin(), found.end());
  return found;
}

// Opening a pipe for writing normally waits for a reader, and there is none here, so the save must
// find out what the target is before opening it or the test would hang.
TEST(SceneSave, RefusesWhatIsNotARegularFileAndLeavesItAsItWas) {
  TempFolder dir;
  const fs::path fifo = dir.path() / "pipe.hxf", folder = dir.path() / "folder.hxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  for (const fs::path& target : {fifo, folder}) {
    auto doc = richDocument();
    std::string error;
    EXPECT_FALSE(saveScene(*doc, target, error)) << target;
    EXPECT_EQ(error, target.string() + ": cannot write: not a regular file");
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  // Neither refusal may leave a file of its own in the folder.
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"folder.hxf", "pipe.hxf"}));
}

// One link leads to an existing file, the other to a name that does not exist yet and that the
// save has to create. Both targets are relative and count from the link's folder.
TEST(SceneSave, WritesThroughASymbolicLinkToItsTarget) {
  TempFolder dir;
  fs::create_directory(dir.path() / "real");
  std::ofstream(dir.path() / "real" / "scene.hxf") << "old";
  fs::create_symlink("real/scene.hxf", dir.path() / "link.hxf");
  fs::create_symlink("real/new.hxf", dir.path() / "dangling.hxf");
  for (const char* link : {"link.hxf", "dangling.hxf"}) {
    auto doc = richDocument();
    std::string error;
    ASSERT_TRUE(saveScene(*doc, dir.path() / link, error)) << error;
    // Renaming a finished file onto the link would replace the link itself, so it must still be a
    // link afterwards.
    EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
  }
  EXPECT_TRUE(loadScene(dir.path() / "real" / "scene.hxf").document);
  EXPECT_TRUE(loadScene(dir.path() / "real" / "new.hxf").document);
  EXPECT_EQ(names(dir.path() / "real"), (std::vector<std::string>{"new.hxf", "scene.hxf"}));
}

TEST(SceneSave, KeepsThePermissionsOfTheFileItReplaces) {
  TempFolder dir;
  const fs::path file = dir.path() / "scene.hxf";
  std::ofstream(file) << "old";
  // Mode 0640 differs from the 0644 a new file gets under the common umask of 022, so a
  // replacement that did not take over the old mode would show.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  auto doc = richDocument();
  std::string error;
  ASSERT_TRUE(saveScene(*doc, file, error)) << error;
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A disk that fills while the file is written: the write fails part way, as it does on a full
// disk, by a limit on the size of files this process writes.
class FileSizeLimit {
 public:
  // Lowers the limit for the whole process, so keep the object's scope down to the one save under
  // test.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // By default this signal ends the process. Ignored, it lets the write return the error "File
    // too large", which the save can report.
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    // Starting from the saved values keeps the hard limit as it was; lowering that too would stop
    // an ordinary user from raising the soft limit again.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts back both the limit and the signal handling, also when the scope is left early.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_;
};

TEST(SceneSave, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempFolder dir;
  const fs::path file = dir.path() / "scene.hxf";
  std::ofstream(file) << "the old scene";
  auto doc = richDocument();
  std::string error;
  {
    // The rich scene is longer than 100 bytes, so writing breaks off part way. The braces lift the
    // limit before the checks, which may themselves write output.
    FileSizeLimit limit(100);
    EXPECT_FALSE(saveScene(*doc, file, error));
  }
  EXPECT_TRUE(error.starts_with(file.string() + ": cannot write: File too large")) << error;
  EXPECT_EQ(contents(file), "the old scene");
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"scene.hxf"});
  EXPECT_EQ(doc->name, "");  // the document does not take the name of a file it is not in
}

TEST(SceneSave, ASceneTheReaderWouldRefuseIsNotSaved) {
  TempFolder dir;
  const fs::path file = dir.path() / "scene.hxf";
  std::ofstream(file) << "the old scene";
  auto doc = richDocument();
  // One byte over the longest text the reader accepts. The save must report the reader's own
  // message with its place, and do so before touching the old file.
  doc->objects()[0]->name = std::string(kMaxTextBytes + 1, 'n');
  std::string error;
  EXPECT_FALSE(saveScene(*doc, file, error));
  EXPECT_EQ(error,
            file.string() + ": the saved file would not load: objects[0].name: string too long");
  EXPECT_EQ(contents(file), "the old scene");
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"scene.hxf"});
}

TEST(SceneSave, WritesCompactly) {
  TempFolder dir;
  auto doc = richDocument();
  std::string error;
  ASSERT_TRUE(saveScene(*doc, dir.path() / "scene.hxf", error)) << error;
  const std::string text = contents(dir.path() / "scene.hxf");
  // The first newline being the last character means there is exactly one, at the end.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
  EXPECT_EQ(text.find(": "), std::string::npos) << "no space after the keys";
}

// Saving a scene read from another folder to a bare name in the current folder.
TEST(SceneSave, ToABareFileNameRebasesMeshesFromTheCurrentFolder) {
  TempFolder dir;
  auto demo = loadScene(testing::sourceFile("examples/demo.hxf"));
  ASSERT_TRUE(demo.document) << demo.error;
  // The current folder belongs to the whole process. It is put back before any ASSERT can return
  // early and before the temporary folder is removed, which is why the result is kept in saved and
  // checked later.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  std::string error;
  const bool saved = saveScene(*demo.document, "s.hxf", error);
  auto again = loadScene("s.hxf");
  fs::current_path(before);
  ASSERT_TRUE(saved) << error;
  ASSERT_TRUE(again.document) << again.error;
  EXPECT_EQ(again.document->findObject("Pyramid")->mesh.triangles().size(), 6u);
}

TEST(WholeFile, ScenesAndMeshesThatFailToReadGiveAMessage) {
  // This file opens, but reading from its start fails because nothing is mapped at address zero,
  // so the error comes from the read and not from the open.
  auto scene = loadScene("/proc/self/mem");
  EXPECT_EQ(scene.document, nullptr);
  EXPECT_TRUE(scene.error.starts_with("/proc/self/mem: cannot read: ")) << scene.error;
  // This one can be read but is not JSON, so the failure moves on to the parser. The path, the
  // colon and space, and "syntax:" make 15 + 2 + 7 = 24 characters.
  EXPECT_EQ(loadScene("/proc/self/maps").error.substr(0, 24), "/proc/self/maps: syntax:");

  TempFolder dir;
  std::ofstream(dir.path() / "scene.hxf")
      << R"({"format": "hexaform-scene", "version": 1, "objects": [{"type": "mesh", "mesh": {"file": "/proc/self/mem"}}]})";
  auto mesh = loadScene(dir.path() / "scene.hxf");
  EXPECT_EQ(mesh.document, nullptr);
  // A failed mesh read has to fail the whole scene and carry the place of the reference along with
  // the mesh's path.
  EXPECT_NE(mesh.error.find("objects[0].mesh.file: cannot read /proc/self/mem: "),
            std::string::npos)
      << mesh.error;
}

}  // namespace
}  // namespace hexaform::scene
