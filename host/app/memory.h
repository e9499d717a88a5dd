// The host allocator that serves plug-ins: zero-filled blocks unless asked otherwise, null on
// failure, and a count of live blocks so that a leak shows.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_set>

namespace hexaform {

class Memory {
 public:
  Memory() = default;
  Memory(const Memory&) = delete;
  ~Memory();

  void* alloc(int64_t size, bool clear, int line, const char* file);
  // False when p is not a live block of this allocator (it is then left alone).
  bool free(void* p);
  // Size of a live block, or -1.
  int64_t sizeOf(void* p) const;
  // Checks one block, or every block; answers the number of damaged blocks found.
  int check(void* p) const;
  int checkAll() const;

  int64_t liveBlocks() const;
  int64_t liveBytes() const;
  int64_t peakBytes() const;
  int64_t allocations() const;
  struct Request {
    int64_t size = 0;
    bool clear = false;
    int line = 0;
    std::string file;
  };
  Request lastRequest() const;
  // Calls of free, null ones included.
  int64_t freeCalls() const;
  int64_t badFrees() const;

  // Makes the allocation that is `index` calls from now fail (0: the next one); -1 for none.
  void failAllocation(int64_t index);

 private:
  struct Header;
  Header* headerOf(void* p) const;
  bool isLive(const Header* h) const;

  mutable std::mutex mutex_;
  std::unordered_set<Header*> live_;
  int64_t liveBytes_ = 0, peakBytes_ = 0, allocations_ = 0, freeCalls_ = 0;
  Request last_;
  int64_t badFrees_ = 0;
  int64_t failIn_ = -1;
};

}  // namespace hexaform
