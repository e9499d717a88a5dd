/*
 * Allocates each block with a header in front and hands out the address just behind it. A set of
 * live headers is the authority on what belongs to this allocator: free, sizeOf and the checks
 * consult it, and the destructor frees what is left in it. Counters and the set change together
 * under one mutex.
 */
#include "memory.h"

#include <cstdlib>
#include <cstring>

namespace hexaform {

// Every block carries this header; the word just in front of the block is never all ones, so
// a plug-in's own C-runtime marker cannot be mistaken for one of ours.
struct Memory::Header {
  int64_t size;
  uint64_t magic;
  // Just the caller's pointer is stored, not the text; last_ in alloc does copy the text.
  const char* file;
  int64_t line;
  uint64_t pad;
  // Must stay the last member, as this places it directly before the block's first byte.
  uint64_t front;
};

namespace {
constexpr uint64_t kLive = 0x48584642'4C495645ull;  // "HXFBLIVE"
constexpr uint64_t kFreed = 0x48584642'44454144ull;
}  // namespace

Memory::~Memory() {
  // Six 8-byte fields make 48 bytes, so a block keeps the alignment malloc gave its header.
  static_assert(sizeof(Header) % 16 == 0, "blocks stay 16-byte aligned");
  // Blocks still live belong to a plug-in that leaked them; give the memory back anyway.
  std::lock_guard lock(mutex_);
  for (Header* h : live_) std::free(h);
}

void* Memory::alloc(int64_t size, bool clear, int line, const char* file) {
  std::lock_guard lock(mutex_);
  ++allocations_;
  // Counted and noted before any refusal, so lastRequest also shows a request that failed.
  last_ = {size, clear, line, file ? file : ""};
  // Counts down per call: set to 2, two allocations pass, the third fails and leaves -1, which
  // switches the countdown off.
  if (failIn_ >= 0 && failIn_-- == 0) return nullptr;
  // The limit of 2^40 bytes also keeps the sum with the header size from overflowing.
  if (size < 0 || uint64_t(size) > (uint64_t(1) << 40)) return nullptr;
  auto* h = static_cast<Header*>(clear ? std::calloc(1, sizeof(Header) + size)
                                       : std::malloc(sizeof(Header) + size));
  if (!h) return nullptr;
  *h = Header{size, kLive, file, line, 0, 0};
  live_.insert(h);
  liveBytes_ += size;
  if (liveBytes_ > peakBytes_) peakBytes_ = liveBytes_;
  return h + 1;
}

Memory::Header* Memory::headerOf(void* p) const { return static_cast<Header*>(p) - 1; }

bool Memory::isLive(const Header* h) const {
  // The set is asked first, so the magic of an unknown pointer is not read at all.
  return live_.count(const_cast<Header*>(h)) && h->magic == kLive;
}

bool Memory::free(void* p) {
  std::lock_guard lock(mutex_);
  ++freeCalls_;
  if (!p) return true;
  Header* h = headerOf(p);
  if (!isLive(h)) {
    ++badFrees_;
    return false;
  }
  live_.erase(h);
  liveBytes_ -= h->size;
  h->magic = kFreed;
  std::free(h);
  return true;
}

int64_t Memory::sizeOf(void* p) const {
  std::lock_guard lock(mutex_);
  const Header* h = headerOf(p);
  return p && isLive(h) ? h->size : -1;
}

int Memory::check(void* p) const {
  std::lock_guard lock(mutex_);
  return isLive(headerOf(p)) ? 0 : 1;
}

int Memory::checkAll() const {
  std::lock_guard lock(mutex_);
  int damaged = 0;
  // A block counts once, whether its magic changed or its front word, set to 0 by alloc, now reads
  // all ones.
  for (const Header* h : live_)
    if (h->magic != kLive || h->front == ~uint64_t(0)) ++damaged;
  return damaged;
}

int64_t Memory::liveBlocks() const {
  std::lock_guard lock(mutex_);
  return int64_t(live_.size());
}
int64_t Memory::liveBytes() const {
  std::lock_guard lock(mutex_);
  return liveBytes_;
}
int64_t Memory::peakBytes() const {
  std::lock_guard lock(mutex_);
  return peakBytes_;
}
int64_t Memory::allocations() const {
  std::lock_guard lock(mutex_);
  return allocations_;
}
Memory::Request Memory::lastRequest() const {
  std::lock_guard lock(mutex_);
  return last_;
}
int64_t Memory::freeCalls() const {
  std::lock_guard lock(mutex_);
  return freeCalls_;
}
int64_t Memory::badFrees() const {
  std::lock_guard lock(mutex_);
  return badFrees_;
}

void Memory::failAllocation(int64_t index) {
  std::lock_guard lock(mutex_);
  failIn_ = index;
}

}  // namespace hexaform
