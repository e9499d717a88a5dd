// A host with the bitmap probe loaded and entered, and the images it leaves behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "host_fixture.h"
#include "image/bitmap.h"
#include "library.h"

namespace bitmap_tests {

// Each test gets its own host, probe and folder. The constructor notes how many bitmaps and blocks
// are alive, and the destructor expects the same numbers, so a test must free what it makes.
class BitmapProbeTest : public testing_support::HostTest {
 protected:
  BitmapProbeTest() : probe(BITMAP_PROBE), table(host.table()) {
    // Comes before any other probe call, as it hands the layer the host's function table. The
    // table is a member so that its address stays valid for the whole test.
    call<int32(void*)>("probe_init", &table);
    // Process id and test name keep tests that run at the same time out of each other's files.
    folder = std::filesystem::temp_directory_path() /
             ("hxf-bitmaps-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    // Counted after the probe is entered, so what the layer allocates on entry is not taken for a
    // leak.
    liveBitmaps = hexaform::Bitmap::liveCount();
    liveBlocks = host.memory().liveBlocks();
  }
  ~BitmapProbeTest() override {
    std::filesystem::remove_all(folder);
    EXPECT_EQ(hexaform::Bitmap::liveCount(), liveBitmaps) << "a bitmap was left alive";
    EXPECT_EQ(host.memory().liveBlocks(), liveBlocks) << "a block of the plug-in leaked";
  }

  // The symbol is found by name alone, so nothing checks Fn against the probe's real signature:
  // the caller must spell it correctly, with void* for objects and int32 for enums.
  template <class Fn, class... Args>
  std::invoke_result_t<Fn*, Args...> call(const char* name, Args... args) {
    return probe.get<Fn>(name)(args...);
  }

  std::string file(const std::string& name) const { return (folder / name).string(); }

  // A bitmap of the probe, seen as the host's.
  static hexaform::Bitmap& hostBitmap(void* bmp) { return *static_cast<hexaform::Bitmap*>(bmp); }

  // The caller owns the bitmap and gives it back through freeBitmap. It is returned even if Init
  // failed, after that has been reported.
  void* newBitmap(int32 w, int32 h, int32 depth = 24) {
    void* bmp = call<void*()>("probe_alloc");
    EXPECT_EQ(call<int32(void*, int32, int32, int32)>("probe_init_size", bmp, w, h, depth),
              IMAGERESULT_OK);
    return bmp;
  }
  // The null expected here is the probe's own copy of the pointer. The test's variable keeps the
  // old address and must not be used again.
  void freeBitmap(void* bmp) { EXPECT_EQ(call<void*(void*)>("probe_free", bmp), nullptr); }

  int32 save(void* bmp, const std::string& path, int32 format, int32 flags = 0) {
    return call<int32(void*, const char*, int32, int32)>("probe_save", bmp, path.c_str(), format,
                                                         flags);
  }
  // Loads through the layer's static Init; the bitmap is null on failure.
  int32 load(const std::string& path, void** bmp, int32* ismovie = nullptr,
             void** loader = nullptr) {
    // The probe is always given real places to write to; the caller's optional ones are filled
    // only if present.
    int32 movie = 0;
    void* used = nullptr;
    int32 result = call<int32(const char*, void**, int32*, void**)>("probe_load", path.c_str(), bmp,
                                                                    &movie, &used);
    if (ismovie) *ismovie = movie;
    if (loader) *loader = used;
    return result;
  }

  testing_support::Library probe;
  HxfTable table;
  std::filesystem::path folder;
  int64_t liveBitmaps = 0, liveBlocks = 0;
};

}  // namespace bitmap_tests
