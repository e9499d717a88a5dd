/*
 * One mutex guards text and owner, so setText replaces both in a single step and readers get
 * copies.
 */
#include "clipboard.h"

namespace hexaform {

void Clipboard::setText(std::string text, int32_t owner) {
  std::lock_guard lock(mutex_);
  text_ = std::move(text);
  owner_ = owner;
}

std::optional<std::string> Clipboard::text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

int32_t Clipboard::owner() const {
  std::lock_guard lock(mutex_);
  return owner_;
}

}  // namespace hexaform
