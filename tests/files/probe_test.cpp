// The file family inside a loaded library built as the plug-in is built.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host_fixture.h"
#include "library.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HostTest;
using testing_support::Library;

// Loads the probe library and hands it the host's table before a test calls into it, so the
// allocations made inside the library are counted by this host. Each test works in a folder of its
// own, removed at the end.
class FilesProbeTest : public HostTest {
 protected:
  FilesProbeTest() : probe(FILES_PROBE_LIBRARY) {
    probe.get<int32(void*)>("probe_init")(const_cast<HxfTable*>(&host.table()));
    // The process id keeps test processes running side by side out of each other's folder. The
    // remove that follows clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("hexaform-files-probe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~FilesProbeTest() override { fs::remove_all(dir); }

  Library probe;
  fs::path dir;
};

TEST_F(FilesProbeTest, CompositesUseTheHostsBlocksAndGiveThemBack) {
  auto write = probe.get<int32(const char*, const char*, int32)>("probe_write_string");
  std::string path = (dir / "s").string();
  int64_t live = host.memory().liveBlocks();
  EXPECT_EQ(write(path.c_str(), "ab", BYTEORDER_LITTLE_ENDIAN), FILEERROR_NONE);
  // As many blocks are live after the write as before it, so the buffer taken for the text went
  // back to the host.
  EXPECT_EQ(host.memory().liveBlocks(), live);
  // Three bytes for "ab": two letters and the terminator, the same 3 that the file carries as its
  // length.
  EXPECT_EQ(host.memory().lastRequest().size, 3);
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(bytes, (std::vector<unsigned char>{3, 0, 0, 0, 'a', 'b', 0, 1}));

  host.memory().failAllocation(0);  // the text's buffer is the first block the write asks for
  EXPECT_EQ(write(path.c_str(), "ab", BYTEORDER_BIG_ENDIAN), -7);
}

TEST_F(FilesProbeTest, FoldersAreMadeAndListed) {
  auto create = probe.get<Bool(const char*)>("probe_create_dir_rec");
  auto count = probe.get<int32(const char*, int32*)>("probe_count_entries");
  // The folder "a" does not exist yet, so this call has to make both levels. The next one finds
  // "a" already there and must succeed too.
  EXPECT_TRUE(create((dir / "a/b").c_str()));
  EXPECT_TRUE(create((dir / "a/c").c_str()));
  std::ofstream((dir / "a/f").string()) << "x";
  int32 folders = -1;
  // "a" holds b, c and f: three entries, two of them folders. A missing folder counts as 0
  // entries.
  EXPECT_EQ(count((dir / "a").c_str(), &folders), 3);
  EXPECT_EQ(folders, 2);
  EXPECT_EQ(count((dir / "missing").c_str(), &folders), 0);
}

}  // namespace
