// Optional libraries found through the registry, with the caller's cache.
#include "hxf_boundary.h"
#include "probe_test.h"

namespace {

// Publishes small library headers in the host's registry and looks them up again through a probe
// library. A lookup takes the caller's cache if it is filled, otherwise asks the registry and
// fills the cache, and then compares the size wanted with the size in the header. The tests count
// registry lookups to tell a cached answer from a fresh one.
class LibraryLookup : public testing_support::ProbeTest {
 protected:
  LibraryLookup() : ProbeTest(testing_support::supportLibrary("hxf_probe_plain")) {}
  HXFLibrary* check(int32 id, int64 size, HXFLibrary** cache) {
    return probe.get<HXFLibrary*(int32, int64, HXFLibrary**)>("probe_check_lib")(id, size, cache);
  }
  Bool install(int32 id, HXFLibrary* lib, int32 version, int32 size) {
    return probe.get<Bool(int32, HXFLibrary*, int32, int32)>("probe_install_lib")(id, lib, version,
                                                                                  size);
  }
};

TEST_F(LibraryLookup, UnknownIdentifierAnswersNullAndLeavesTheCacheEmpty) {
  HXFLibrary* cache = nullptr;
  EXPECT_EQ(check(4711, 8, &cache), nullptr);
  EXPECT_EQ(cache, nullptr);
}

// An identifier the host publishes nothing under.
constexpr int32 kUnpublishedId = 1000999;

TEST_F(LibraryLookup, InstallWritesTheHeaderAndPublishesAsALibrary) {
  HXFLibrary lib{0, 0};
  EXPECT_TRUE(install(kUnpublishedId, &lib, 3, 24));
  EXPECT_EQ(lib.version, 3);
  EXPECT_EQ(lib.size, 24);
  auto* record = host.registry().find(kUnpublishedId, REGISTRYTYPE_LIBRARY);
  ASSERT_NE(record, nullptr);
  // The registry keeps the caller's own pointer, not a copy, so the header must outlive its use
  // through the registry.
  EXPECT_EQ(record->data, &lib);
}

TEST_F(LibraryLookup, TooSmallALibraryIsRefusedEveryTimeAlsoFromTheCache) {
  HXFLibrary lib{};
  install(kUnpublishedId, &lib, 1, 16);
  HXFLibrary* cache = nullptr;
  // 24 bytes are wanted and the header says 16, so the answer is null although the library was
  // found.
  EXPECT_EQ(check(kUnpublishedId, 24, &cache), nullptr);
  EXPECT_EQ(cache, &lib) << "the find is cached even when too small";
  int64_t lookups = host.registry().lookups();
  EXPECT_EQ(check(kUnpublishedId, 24, &cache), nullptr);
  EXPECT_EQ(host.registry().lookups(), lookups) << "a cached library was looked up again";
  // A size equal to the header's is enough, and the same cached pointer now passes: the size is
  // checked on each call, not when the cache is filled.
  EXPECT_EQ(check(kUnpublishedId, 16, &cache), &lib);
}

TEST_F(LibraryLookup, WithoutACacheEveryCallLooksUp) {
  HXFLibrary lib{};
  install(kUnpublishedId, &lib, 1, 16);
  int64_t lookups = host.registry().lookups();
  EXPECT_EQ(check(kUnpublishedId, 8, nullptr), &lib);
  EXPECT_EQ(check(kUnpublishedId, 8, nullptr), &lib);
  // With nowhere to keep the find, two calls cost two lookups.
  EXPECT_EQ(host.registry().lookups(), lookups + 2);
}

}  // namespace
