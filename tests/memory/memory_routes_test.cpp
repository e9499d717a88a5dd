// Where the layer's blocks come from and go back to, seen from inside a loaded library.
#include <cstring>

#include "host_fixture.h"
#include "library.h"

namespace {

using testing_support::Library;
using testing_support::supportLibrary;

// One probe library entered with the host's table.
class MemoryRoutes : public testing_support::HostTest {
 public:
  // Must come first in each test, since fn() goes through the probe opened here. A failed ASSERT
  // returns from this helper, not from the test that called it.
  void enter(const std::string& variant) {
    probe = std::make_unique<Library>(supportLibrary("hxf_probe_" + variant));
    table = host.table();
    ASSERT_EQ(fn<int32(void*)>("probe_init")(&table), HOST_API_LEVEL);
  }
  // F is a plain function type such as void*(size_t), and must match the probe's function exactly,
  // because a lookup by name cannot check it.
  template <class F>
  F* fn(const char* name) {
    return probe->get<F>(name);
  }

  // Handed to the library by address, so it has to outlive it. Members are destroyed in reverse
  // order, so the library, declared below, goes first.
  HxfTable table;
  std::unique_ptr<Library> probe;
};

TEST_F(MemoryRoutes, SizeZeroAsksTheHostForOneByte) {
  enter("plain");
  void* p = fn<void*(size_t)>("probe_new")(0);
  ASSERT_NE(p, nullptr);
  // Asking for one byte gives even an empty request a real block that can be freed.
  EXPECT_EQ(host.memory().lastRequest().size, 1);
  EXPECT_EQ(host.memory().sizeOf(p), 1);
  fn<void(void*)>("probe_delete")(p);
  EXPECT_EQ(host.memory().liveBlocks(), 0);
}

TEST_F(MemoryRoutes, EveryFormAsksForClearedMemoryUnlessToldNot) {
  enter("plain");
  struct Case {
    const char* name;
    // A lambda without captures converts to this pointer type, so the fixture is passed in as an
    // argument.
    void* (*alloc)(MemoryRoutes&);
    bool clear;
    int line;
  };
  const Case cases[] = {
      {"new", [](MemoryRoutes& t) { return t.fn<void*(size_t)>("probe_new")(8); }, true, 0},
      {"new[]", [](MemoryRoutes& t) { return t.fn<void*(size_t)>("probe_new_array")(8); }, true, 0},
      {"nothrow", [](MemoryRoutes& t) { return t.fn<void*(size_t)>("probe_new_nothrow")(8); }, true,
       0},
      {"with source, clear",
       [](MemoryRoutes& t) {
         return t.fn<void*(size_t, int32, const char*, Bool)>("probe_new_at")(8, 42, "here.cpp", 1);
       },
       true, 42},
      {"with source, not clear",
       [](MemoryRoutes& t) {
         return t.fn<void*(size_t, int32, const char*, Bool)>("probe_new_at")(8, 43, "here.cpp", 0);
       },
       false, 43},
  };
  for (const auto& c : cases) {
    void* p = c.alloc(*this);
    ASSERT_NE(p, nullptr) << c.name;
    auto asked = host.memory().lastRequest();
    EXPECT_EQ(asked.clear, c.clear) << c.name;
    EXPECT_EQ(asked.line, c.line) << c.name;
    EXPECT_EQ(asked.file, c.line ? "here.cpp" : "") << c.name;
    fn<void(void*)>("probe_delete")(p);
  }
  EXPECT_EQ(host.memory().liveBlocks(), 0);
}

TEST_F(MemoryRoutes, AllocationFailureAnswersNull) {
  enter("plain");
  // Set again before the second request, so that each of the two routes meets a failure of its
  // own. Both answer null, and the plain new form does not throw.
  host.memory().failAllocation(0);
  EXPECT_EQ(fn<void*(size_t)>("probe_new")(16), nullptr);
  host.memory().failAllocation(0);
  EXPECT_EQ(fn<void*(int64)>("probe_block_alloc")(16), nullptr);
}

TEST_F(MemoryRoutes, BlocksFromBeforeTheTableGoBackToTheCRuntime) {
  enter("early");
  // This variant made two blocks before probe_init gave it the host's table, one of them with size
  // 0.
  void* early = fn<void*()>("probe_early_block")();
  void* empty = fn<void*()>("probe_early_empty")();
  ASSERT_NE(early, nullptr);
  ASSERT_NE(empty, nullptr);
  // Two early blocks exist, yet the answer is 1: it marks that there are some and does not count
  // them.
  EXPECT_EQ(fn<int32()>("probe_stdlib_mem_used")(), 1);
  EXPECT_TRUE(fn<Bool(void*)>("probe_is_alien")(early));
  // Writes to the block, so that one shorter than 32 bytes could show up as heap damage.
  std::memset(early, 0x5A, 32);
  *static_cast<char*>(empty) = 1;  // the one usable byte of a request of 0

  // Compared after the deletes, since an early block handed to the host would be a pointer it
  // never gave out.
  int64_t hostFrees = host.memory().freeCalls();
  fn<void(void*)>("probe_delete")(early);
  fn<void(void*)>("probe_delete")(empty);
  EXPECT_EQ(host.memory().freeCalls(), hostFrees) << "an early block reached the host";

  // Blocks made after installation still go to the host.
  void* later = fn<void*(size_t)>("probe_new")(16);
  EXPECT_FALSE(fn<Bool(void*)>("probe_is_alien")(later));
  fn<void(void*)>("probe_delete")(later);
  EXPECT_EQ(host.memory().freeCalls(), hostFrees + 1);
  EXPECT_EQ(host.memory().liveBlocks(), 0);
  EXPECT_EQ(host.memory().badFrees(), 0);
}

TEST_F(MemoryRoutes, AHostBlockBehindAllOnesGoesToTheHostWhileNoEarlyBlockExists) {
  enter("plain");
  // The case depends on this: with no early block, what stands in front of a block must not decide
  // where it goes.
  ASSERT_EQ(fn<int32()>("probe_stdlib_mem_used")(), 0);
  void* p = fn<void*(size_t)>("probe_new")(16);
  ASSERT_NE(p, nullptr);
  const uint64_t ones = ~uint64_t(0);
  // Fills the eight bytes just before the block with ones, which is enough for probe_is_alien to
  // take it for an early block.
  std::memcpy(static_cast<char*>(p) - sizeof ones, &ones, sizeof ones);
  EXPECT_TRUE(fn<Bool(void*)>("probe_is_alien")(p));
  // The mark alone would send this host block to the C runtime. Because no early block was ever
  // made, it still goes to the host.
  fn<void(void*)>("probe_delete")(p);
  EXPECT_EQ(host.memory().liveBlocks(), 0);
  EXPECT_EQ(host.memory().badFrees(), 0);
}

TEST_F(MemoryRoutes, NullIsNeverHandedToTheHostAndGeFreeEmptiesThePointer) {
  enter("plain");
  int64_t frees = host.memory().freeCalls();
  fn<void(void*)>("probe_delete")(nullptr);
  fn<void(void*)>("probe_delete_array")(nullptr);
  void* none = nullptr;
  // Takes the address of the pointer so that it can null the caller's own variable, which makes a
  // second call on it harmless.
  fn<void(void**)>("probe_ge_free")(&none);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(host.memory().freeCalls(), frees);

  void* block = fn<void*(int64)>("probe_block_alloc")(24);
  ASSERT_NE(block, nullptr);
  fn<void(void**)>("probe_ge_free")(&block);
  EXPECT_EQ(block, nullptr);
  // One real block adds exactly one free, so the null calls above added none.
  EXPECT_EQ(host.memory().freeCalls(), frees + 1);
  EXPECT_EQ(host.memory().liveBlocks(), 0);
}

TEST_F(MemoryRoutes, SizeAndChecksAskTheHost) {
  enter("plain");
  void* p = fn<void*(int64)>("probe_block_alloc")(40);
  int64 size = 0;
  // The size comes back through the second argument, and the return value says whether it could be
  // told.
  EXPECT_TRUE(fn<Bool(void*, int64*)>("probe_alloc_size")(p, &size));
  EXPECT_EQ(size, 40);

  fn<void(void*)>("probe_check")(nullptr);
  EXPECT_TRUE(events("memory-check").empty()) << "a null block was checked";
  fn<void(void*)>("probe_check")(p);
  fn<void()>("probe_check_all")();
  auto checks = events("memory-check");
  // The null check left no event, so the two are the single block's check and then the check of
  // all blocks, in call order.
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0].fields["all"], false);
  EXPECT_EQ(checks[1].fields["all"], true);
  EXPECT_EQ(checks[1].fields["damaged"], 0);
  fn<void(void*)>("probe_delete_nothrow")(p);
  EXPECT_EQ(host.memory().liveBlocks(), 0);
}

TEST_F(MemoryRoutes, DefaultPoolHasHalfAMegabyteBlocksAndANullPoolIsNotFreed) {
  enter("plain");
  void* pool = fn<void*()>("probe_pool_alloc_default")();
  ASSERT_NE(pool, nullptr);
  auto made = events("pool-alloc");
  ASSERT_EQ(made.size(), 1u);
  // 512 * 1024 bytes, the block size used when the caller names none.
  EXPECT_EQ(made[0].fields["blocksize"], 524288);
  // Freeing answers null, so a caller can assign the result to its pointer and leave nothing
  // dangling.
  EXPECT_EQ(fn<void*(void*)>("probe_pool_free")(pool), nullptr);
  EXPECT_EQ(fn<void*(void*)>("probe_pool_free")(nullptr), nullptr);
}

}  // namespace
