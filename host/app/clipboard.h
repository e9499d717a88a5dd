// The host's clipboard: one text at a time and the plug-in that put it there.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace hexaform {

class Clipboard {
 public:
  void setText(std::string text, int32_t owner);
  std::optional<std::string> text() const;
  // 0 when nothing, or nothing of a plug-in's, is on the clipboard.
  int32_t owner() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> text_;
  int32_t owner_ = 0;
};

}  // namespace hexaform
