/*
 * Serves keyboard state from a single queue: a key counts as down from pressKey() until nextKey()
 * takes it or the queue is discarded. Other devices report nothing.
 */
#include "input.h"

#include <algorithm>

namespace hexaform {

void Input::pressKey(int32_t code) {
  std::lock_guard lock(mutex_);
  keys_.push_back(code);
}

bool Input::nextKey(int32_t device, int32_t& code) {
  std::lock_guard lock(mutex_);
  // On false, code is left unchanged.
  if (device != BFM_INPUT_KEYBOARD || keys_.empty()) return false;
  code = keys_.front();
  keys_.pop_front();
  return true;
}

bool Input::isDown(int32_t device, int32_t code) const {
  std::lock_guard lock(mutex_);
  // A key queued twice stays down until both entries are taken.
  return device == BFM_INPUT_KEYBOARD && std::find(keys_.begin(), keys_.end(), code) != keys_.end();
}

size_t Input::pending() const {
  std::lock_guard lock(mutex_);
  return keys_.size();
}

void Input::discardPending() {
  std::lock_guard lock(mutex_);
  keys_.clear();
}

}  // namespace hexaform
