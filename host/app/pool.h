// A memory pool of small blocks carved from large chunks, released all at once.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace hexaform {

class Pool {
 public:
  explicit Pool(int64_t chunkSize);
  ~Pool();
  Pool(const Pool&) = delete;

  void* alloc(int64_t size, bool clear);
  void release(void* p, int64_t size);
  // Blocks that remember their own size.
  void* allocSized(int64_t size, bool clear);
  void releaseSized(void* p);

  int64_t chunkSize() const { return chunkSize_; }
  int64_t liveBlocks() const;

 private:
  static int64_t roundUp(int64_t size);
  void* carve(int64_t size);

  mutable std::mutex mutex_;
  int64_t chunkSize_;
  std::vector<void*> chunks_;
  char* cursor_ = nullptr;
  int64_t left_ = 0;
  std::map<int64_t, std::vector<void*>> freeLists_;
  std::unordered_set<void*> large_;
  int64_t live_ = 0;
};

}  // namespace hexaform
