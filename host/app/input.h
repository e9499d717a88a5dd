// Input devices: a queue of pending keyboard events and the current state of their keys.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "hxf_general_codes.h"

namespace hexaform {

class Input {
 public:
  void pressKey(int32_t code);
  // Takes the oldest pending key of device; false when none is pending.
  bool nextKey(int32_t device, int32_t& code);
  // Whether a key is held down now (keys stay down until taken from the queue).
  bool isDown(int32_t device, int32_t code) const;
  size_t pending() const;
  // Forgets the pending keys.
  void discardPending();

 private:
  mutable std::mutex mutex_;
  std::deque<int32_t> keys_;
};

}  // namespace hexaform
