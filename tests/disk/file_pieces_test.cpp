// Regular files read in pieces, each within the size the file had when it was opened; what
// reports no size is left to be read whole.
#include "disk/file_pieces.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace hexaform::disk {
namespace {

namespace fs = std::filesystem;

class FilePiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("hexaform-pieces-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(FilePiecesTest, PiecesComeFromTheirPlaceAndEndWhereTheFileEnds) {
  std::string bytes;
  for (int i = 0; bytes.size() < (1u << 20); ++i) bytes += std::to_string(i) + ",";
  const fs::path file = folder_ / "numbers";
  std::ofstream(file, std::ios::binary) << bytes;
  const FilePieces pieces(file, 2u << 20);
  ASSERT_EQ(pieces.status(), FilePieces::Open) << pieces.reason();
  ASSERT_EQ(pieces.size(), bytes.size());
  std::string buffer;
  EXPECT_EQ(pieces.read(123456, 4000, buffer), bytes.substr(123456, 4000));
  EXPECT_EQ(pieces.read(7, 10, buffer), bytes.substr(7, 10)) << "a smaller piece after a larger";
  EXPECT_EQ(pieces.read(bytes.size() - 5, 100, buffer), bytes.substr(bytes.size() - 5));
  EXPECT_TRUE(pieces.read(bytes.size(), 1, buffer).empty());

  // A file grown since is read as it was; one cut short gives what is left.
  std::ofstream(file, std::ios::binary | std::ios::app) << "more";
  EXPECT_EQ(pieces.read(bytes.size() - 2, 10, buffer), bytes.substr(bytes.size() - 2));
  fs::resize_file(file, 1000);
  EXPECT_EQ(pieces.read(990, 20, buffer), bytes.substr(990, 10));
  EXPECT_TRUE(pieces.read(5000, 20, buffer).empty());
}

TEST_F(FilePiecesTest, LargeFilesAreRefusedAndFilesWithoutASizeAreLeftToBeReadWhole) {
  const fs::path large = folder_ / "large", pipe = folder_ / "pipe", empty = folder_ / "empty";
  std::ofstream(large) << std::string(1001, 'x');
  std::ofstream{empty};
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const FilePieces tooLarge(large, 1000);
  EXPECT_EQ(tooLarge.status(), FilePieces::TooLarge);
  EXPECT_EQ(tooLarge.reason(), "larger than 1000 bytes");
  EXPECT_EQ(FilePieces(large, 1001).status(), FilePieces::Open);
  // The pipe has no writer: opening it does not wait for one.
  for (const fs::path& unsized :
       {fs::path("/proc/self/status"), fs::path("/dev/zero"), pipe, folder_, empty})
    EXPECT_EQ(FilePieces(unsized, 1000).status(), FilePieces::Unsized) << unsized;
  const FilePieces missing(folder_ / "missing", 1000);
  EXPECT_EQ(missing.status(), FilePieces::Failed);
  EXPECT_EQ(missing.reason(), "No such file or directory");
}

}  // namespace
}  // namespace hexaform::disk
