// Files replaced whole: the new bytes under the name, or the earlier file untouched, and no
// temporary file left beside it either way. Files read whole are bounded by what they hold.
#include "disk/whole_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace hexaform::disk {
namespace {

namespace fs = std::filesystem;

// Checks replacing a file as a whole, and reading one whole, on real files. Each replacing test
// works in a fresh folder, calls replaceFile, then compares the file's bytes and the folder's
// listing, which would show a temporary file left behind. A lowered file size limit stands in for
// a full disk, and files under /proc supply sizes and read errors that ordinary files do not have.
class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    // Remains of an earlier process with the same id are removed first.
    folder_ = fs::temp_directory_path() / ("hexaform-replace-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> listing(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted for comparison.
    // Subfolders are listed by name but not entered.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> listing() const { return listing(folder_); }

  fs::path folder_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file size limit of the process, for as long as it lives: writes past it fail with EFBIG
// as on a full disk (the signal the kernel would send is ignored meanwhile).
class FileSizeLimit {
 public:
  // Ignores the signal before lowering the limit, since its default action ends the process. Just
  // the soft limit changes; with the hard limit kept, the destructor can raise it again without
  // privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the constructor in reverse order, so the signal is still ignored as long as the low
  // limit holds.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// Names with spaces, in other scripts, and as long as the system allows (255 bytes), which
// leaves no room for a temporary name made longer than the target's.
TEST_F(ReplaceFileTest, TheNewBytesTakeTheNameAndNothingElseStays) {
  std::string longest(63, 'x');
  for (int i = 0; i < 93; ++i) longest += "\u00fc";  // two bytes each
  longest += "zy.png";
  ASSERT_EQ(longest.size(), 255u);
  for (const std::string& name : {std::string("frame.png"), std::string("frame 1 (copy).png"),
                                  std::string("\u30d5\u30ec\u30fc\u30e0.png"), longest}) {
    SCOPED_TRACE(name);
    const fs::path file = folder_ / name;
    std::string reason;
    ASSERT_TRUE(replaceFile(file, "earlier", reason)) << reason;
    const std::vector<std::uint8_t> picture{0x89, 'P', 'N', 'G', 0};
    ASSERT_TRUE(replaceFile(file, picture, reason)) << reason;
    EXPECT_EQ(contents(file), std::string("\x89PNG\0", 5));
    EXPECT_EQ(listing(), std::vector<std::string>{name});
    fs::remove(file);
  }
}

TEST_F(ReplaceFileTest, AWriteThatFailsLeavesTheEarlierFileAndSaysWhy) {
  const fs::path file = folder_ / "frame.png";
  std::string reason;
  ASSERT_TRUE(replaceFile(file, "earlier", reason)) << reason;
  {
    // The limit covers the whole process, so the block ends it before the checks. 100000 bytes run
    // past 4096, and the write fails part way.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(replaceFile(file, std::string(100000, 'x'), reason));
  }
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(contents(file), "earlier");
  EXPECT_EQ(listing(), std::vector<std::string>{"frame.png"});
}

TEST_F(ReplaceFileTest, PlacesThatCannotTakeTheFileAreLeftAsTheyWere) {
  fs::create_directories(folder_ / "taken.png" / "inside");
  // Opening a pipe for writing waits for a reader, and none exists here. The kind of file must be
  // known before it is opened, or the test would hang.
  ASSERT_EQ(::mkfifo((folder_ / "pipe.png").c_str(), 0600), 0);
  struct Case {
    fs::path file;
    const char* reason;
  } cases[] = {{folder_ / "no" / "folder" / "a.png", "No such file or directory"},
               {folder_ / "taken.png", "not a regular file"},
               {folder_ / "pipe.png", "not a regular file"},
               {"/dev/null", "not a regular file"}};
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(replaceFile(c.file, "picture", reason)) << c.file;
    EXPECT_EQ(reason, c.reason) << c.file;
  }
  EXPECT_TRUE(fs::is_directory(folder_ / "taken.png" / "inside"));
  EXPECT_TRUE(fs::is_fifo(folder_ / "pipe.png"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(listing(), (std::vector<std::string>{"pipe.png", "taken.png"}));
}

TEST_F(ReplaceFileTest, ALinkIsWrittenThroughAndTheReplacedFileKeepsItsPermissions) {
  fs::create_directory(folder_ / "real");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // permissions change.
  std::ofstream(folder_ / "real" / "frame.png") << "old";
  fs::permissions(folder_ / "real" / "frame.png", fs::perms::owner_read | fs::perms::owner_write);
  // The target is relative to the link's own folder. Renaming a new file onto the link's path
  // would replace the link and leave the real file old.
  fs::create_symlink("real/frame.png", folder_ / "link.png");
  std::string reason;
  ASSERT_TRUE(replaceFile(folder_ / "link.png", "new", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
  EXPECT_EQ(contents(folder_ / "real" / "frame.png"), "new");
  EXPECT_EQ(fs::status(folder_ / "real" / "frame.png").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(listing(folder_ / "real"), std::vector<std::string>{"frame.png"});
}

TEST(WholeFile, FilesThatReportNoSizeAreReadAndBoundedByWhatTheyHold) {
  // Files under /proc report size 0, so neither the buffer nor the limit can go by the reported
  // size.
  FileRead status = readWholeFile("/proc/self/status", 1 << 20);
  EXPECT_EQ(status.status, FileRead::Read) << status.reason;
  EXPECT_NE(status.text.find("Pid:"), std::string::npos);

  // The text is longer than 10 bytes, which shows while reading and gives TooLarge instead of a
  // shortened text.
  EXPECT_EQ(readWholeFile("/proc/self/status", 10).status, FileRead::TooLarge);

  // Memory that is not mapped at offset 0: the read fails part way.
  FileRead mem = readWholeFile("/proc/self/mem", 1 << 20);
  EXPECT_EQ(mem.status, FileRead::Failed);
  EXPECT_FALSE(mem.reason.empty());
}

TEST(WholeFile, AStopEndsTheReadBetweenChunks) {
  const fs::path file = fs::temp_directory_path() / ("hexaform-stop-" + std::to_string(::getpid()));
  std::ofstream(file) << std::string(1 << 20, 'x');
  int asked = 0;
  FileRead read = readWholeFile(file, 2 << 20, [&] { return ++asked == 3; });
  EXPECT_EQ(read.status, FileRead::Stopped);
  EXPECT_EQ(read.reason, "stopped");
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(readWholeFile(file, 2 << 20, [] { return false; }).text.size(), size_t(1) << 20);
  fs::remove(file);
}

// A pipe is read as its writer writes, however late the writer comes; the limit holds for
// devices without end.
TEST(WholeFile, APipeIsReadFromItsLateWriterAndAnEndlessDeviceIsRefused) {
  const fs::path pipe = fs::temp_directory_path() / ("hexaform-pipe-" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ofstream(pipe) << "late lines\n";
  });
  FileRead read = readWholeFile(pipe, 1 << 10);
  writer.join();
  EXPECT_EQ(read.status, FileRead::Read) << read.reason;
  EXPECT_EQ(read.text, "late lines\n");
  fs::remove(pipe);

  FileRead zero = readWholeFile("/dev/zero", 1 << 16);
  EXPECT_EQ(zero.status, FileRead::TooLarge);
  EXPECT_EQ(zero.reason, "larger than 65536 bytes");
  EXPECT_EQ(readWholeFile(fs::temp_directory_path(), 1 << 10).reason, "Is a directory");
}

}  // namespace
}  // namespace hexaform::disk
