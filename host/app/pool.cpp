/*
 * Serves small blocks from large chunks and reuses released ones through free lists keyed by
 * rounded size. Chunks go back to the system in the destructor, whereas big blocks have their own
 * malloc and are freed on release.
 */
#include "pool.h"

#include <cstdlib>
#include <cstring>

namespace hexaform {

namespace {
constexpr int64_t kAlign = 16;
// Wider than the 8-byte size it holds, so that the address behind it stays 16-byte aligned.
constexpr int64_t kSizePrefix = 16;
}  // namespace

Pool::Pool(int64_t chunkSize) : chunkSize_(chunkSize < 4096 ? 4096 : chunkSize) {}

Pool::~Pool() {
  for (void* c : chunks_) std::free(c);
  for (void* b : large_) std::free(b);
}

// Sizes 1 to 16 give 16, and 17 gives 32.
int64_t Pool::roundUp(int64_t size) { return (size < 1 ? 1 : size + kAlign - 1) / kAlign * kAlign; }

void* Pool::carve(int64_t size) {
  // With the smallest chunk, 4096 bytes, blocks over 1024 take this path.
  if (size > chunkSize_ / 4) {
    void* block = std::malloc(size_t(size));
    if (block) large_.insert(block);
    return block;
  }
  auto& list = freeLists_[size];
  if (!list.empty()) {
    void* block = list.back();
    list.pop_back();
    return block;
  }
  // The old chunk's remainder, less than a quarter of it, is given up.
  if (left_ < size) {
    void* chunk = std::malloc(size_t(chunkSize_));
    if (!chunk) return nullptr;
    chunks_.push_back(chunk);
    cursor_ = static_cast<char*>(chunk);
    left_ = chunkSize_;
  }
  void* block = cursor_;
  cursor_ += size;
  left_ -= size;
  return block;
}

void* Pool::alloc(int64_t size, bool clear) {
  if (size < 0) return nullptr;
  std::lock_guard lock(mutex_);
  int64_t n = roundUp(size);
  void* block = carve(n);
  if (!block) return nullptr;
  // Needed because a reused block still holds its former contents.
  if (clear) std::memset(block, 0, size_t(n));
  ++live_;
  return block;
}

void Pool::release(void* p, int64_t size) {
  if (!p) return;
  std::lock_guard lock(mutex_);
  --live_;
  if (large_.erase(p)) {
    std::free(p);
    return;
  }
  // The size must round to the same value as at alloc, or a later request could get too small a
  // block.
  freeLists_[roundUp(size)].push_back(p);
}

void* Pool::allocSized(int64_t size, bool clear) {
  if (size < 0) return nullptr;
  auto* block = static_cast<char*>(alloc(size + kSizePrefix, clear));
  if (!block) return nullptr;
  // Written after the clearing, which would wipe it. A request for 100 takes 116, rounded to 128,
  // and releaseSized arrives at the same 116.
  std::memcpy(block, &size, sizeof size);
  return block + kSizePrefix;
}

void Pool::releaseSized(void* p) {
  if (!p) return;
  char* block = static_cast<char*>(p) - kSizePrefix;
  int64_t size;
  std::memcpy(&size, block, sizeof size);
  release(block, size + kSizePrefix);
}

int64_t Pool::liveBlocks() const {
  std::lock_guard lock(mutex_);
  return live_;
}

}  // namespace hexaform
