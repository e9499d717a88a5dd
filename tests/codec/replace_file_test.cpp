// Files replaced whole: the new bytes under the name, or the earlier file untouched, and no
// temporary file left beside it either way.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "codec/file_bytes.h"

namespace hexaform::codec {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("hexaform-replace-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The file size limit of the process, for as long as it lives: writes past it fail with EFBIG
// as on a full disk (the signal the kernel would send is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(ReplaceFileTest, TheNewBytesTakeTheNameAndNothingElseStays) {
  const fs::path file = folder_ / "frame.png";
  ASSERT_EQ(replaceFile(file, bytesOf("earlier")), "");
  ASSERT_EQ(replaceFile(file, bytesOf("the new picture")), "");
  EXPECT_EQ(readFileBytes(file), bytesOf("the new picture"));
  EXPECT_EQ(listing(), std::vector<std::string>{"frame.png"});
}

TEST_F(ReplaceFileTest, AWriteThatFailsLeavesTheEarlierFileAndSaysWhy) {
  const fs::path file = folder_ / "frame.png";
  ASSERT_EQ(replaceFile(file, bytesOf("earlier")), "");
  std::string error;
  {
    FileSizeLimit limit(4096);
    error = replaceFile(file, Bytes(100000, 7));
  }
  EXPECT_NE(error.find("frame.png"), std::string::npos) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(readFileBytes(file), bytesOf("earlier"));
  EXPECT_EQ(listing(), std::vector<std::string>{"frame.png"});
}

TEST_F(ReplaceFileTest, PlacesThatCannotTakeTheFileAreNamedAndLeftAsTheyWere) {
  fs::create_directories(folder_ / "taken.png" / "inside");
  struct Case {
    fs::path file;
    const char* reason;
  } cases[] = {{folder_ / "no" / "folder" / "a.png", "No such file or directory"},
               {folder_ / "taken.png", "Is a directory"}};
  for (const Case& c : cases) {
    const std::string error = replaceFile(c.file, bytesOf("picture"));
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_TRUE(fs::is_directory(folder_ / "taken.png" / "inside"));
  EXPECT_EQ(listing(), std::vector<std::string>{"taken.png"});
}

}  // namespace
}  // namespace hexaform::codec
