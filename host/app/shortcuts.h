// Keyboard shortcuts: strokes bound to commands, kept in a list and saved as JSON.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace hexaform {

struct Shortcut {
  int32_t qualifier = 0;  // modifier bits
  int32_t key = 0;
  int32_t command = 0;  // plug-in identifier of the command
  int32_t address = 0;  // the manager it belongs to, 0 everywhere
  bool operator==(const Shortcut&) const = default;
};

class Shortcuts {
 public:
  size_t count() const;
  bool at(size_t index, Shortcut& out) const;
  // False for a shortcut without key or command, or one that is there already.
  bool add(const Shortcut& s);
  bool remove(size_t index);
  // Indices of a command's shortcuts, and the commands a stroke runs (in any manager when
  // address is 0).
  std::vector<int32_t> indicesOf(int32_t command) const;
  std::vector<int32_t> commandsOf(int32_t qualifier, int32_t key, int32_t address) const;

  // False with the list unchanged when the file cannot be read or written.
  bool load(const std::string& path, bool add);
  bool save(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Shortcut> list_;
};

}  // namespace hexaform
