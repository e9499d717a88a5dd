/*
 * Holds the shortcut list behind one mutex, answers queries by index, command or stroke, and moves
 * the list to and from JSON. Both add and load refuse duplicates and entries without key or
 * command, so the list never holds either. Indices are positions in the list and hold only until
 * it is next changed.
 */
#include "shortcuts.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace hexaform {

namespace {

bool valid(const Shortcut& s) { return s.key != 0 && s.command != 0; }

nlohmann::json toJson(const Shortcut& s) {
  return {
      {"qualifier", s.qualifier}, {"key", s.key}, {"command", s.command}, {"address", s.address}};
}

// False for anything but a list of well-formed shortcuts.
bool fromJson(const nlohmann::json& j, std::vector<Shortcut>& out) {
  if (!j.is_array()) return false;
  for (const auto& item : j) {
    if (!item.is_object()) return false;
    // Missing fields read as 0, so qualifier and address may be left out, while a missing key or
    // command makes the entry invalid and refuses the whole file.
    Shortcut s{item.value("qualifier", 0), item.value("key", 0), item.value("command", 0),
               item.value("address", 0)};
    if (!valid(s)) return false;
    out.push_back(s);
  }
  return true;
}

}  // namespace

size_t Shortcuts::count() const {
  std::lock_guard lock(mutex_);
  return list_.size();
}

bool Shortcuts::at(size_t index, Shortcut& out) const {
  std::lock_guard lock(mutex_);
  if (index >= list_.size()) return false;
  out = list_[index];
  return true;
}

bool Shortcuts::add(const Shortcut& s) {
  std::lock_guard lock(mutex_);
  // Two shortcuts are equal only when all four fields match, so one stroke may run several
  // commands.
  if (!valid(s) || std::find(list_.begin(), list_.end(), s) != list_.end()) return false;
  list_.push_back(s);
  return true;
}

bool Shortcuts::remove(size_t index) {
  std::lock_guard lock(mutex_);
  if (index >= list_.size()) return false;
  // Later entries move down by one: after removing index 1, the former index 2 is 1.
  list_.erase(list_.begin() + std::ptrdiff_t(index));
  return true;
}

std::vector<int32_t> Shortcuts::indicesOf(int32_t command) const {
  std::lock_guard lock(mutex_);
  std::vector<int32_t> found;
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i].command == command) found.push_back(int32_t(i));
  return found;
}

std::vector<int32_t> Shortcuts::commandsOf(int32_t qualifier, int32_t key, int32_t address) const {
  std::lock_guard lock(mutex_);
  // Commands come in list order, and one bound to the stroke under two addresses appears twice
  // when address is 0.
  std::vector<int32_t> found;
  for (const Shortcut& s : list_)
    if (s.qualifier == qualifier && s.key == key && (address == 0 || s.address == address))
      found.push_back(s.command);
  return found;
}

bool Shortcuts::load(const std::string& path, bool add) {
  std::ifstream in(path);
  if (!in) return false;
  // With exceptions turned off, bad JSON comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  std::vector<Shortcut> read;
  if (j.is_discarded() || !fromJson(j, read)) return false;
  // The list is locked and touched only after the whole file has been parsed and checked, so a
  // refused file leaves it as it was.
  std::lock_guard lock(mutex_);
  if (!add) list_.clear();
  for (const Shortcut& s : read)
    if (std::find(list_.begin(), list_.end(), s) == list_.end()) list_.push_back(s);
  return true;
}

bool Shortcuts::save(const std::string& path) const {
  nlohmann::json j = nlohmann::json::array();
  {
    // The list is copied into j under the lock, and the file is written after it is let go.
    std::lock_guard lock(mutex_);
    for (const Shortcut& s : list_) j.push_back(toJson(s));
  }
  std::ofstream out(path);
  out << j.dump(2) << '\n';
  return bool(out);
}

}  // namespace hexaform
