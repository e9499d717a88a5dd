// Keyed values: the settings containers of render data and the values of user data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "time.h"

namespace hexaform::scene {

// A file path as the user wrote it (UTF-8, relative paths resolve against the current directory).
struct FilePath {
  std::string text;
  bool operator==(const FilePath&) const = default;
};

// Strings are UTF-8. The alternatives' order is fixed: the file format and the adapters name
// the kinds int, real, string, path and time.
using Value = std::variant<int32_t, double, std::string, FilePath, Time>;

// The value as a number when it is an int or a real.
std::optional<double> numeric(const Value& v);

// Entries in insertion order; setting an existing key replaces its value in place.
class Settings {
 public:
  using Entry = std::pair<int32_t, Value>;

  const Value* find(int32_t key) const;
  void set(int32_t key, Value v);
  bool erase(int32_t key);
  // Entries of other replace or add to these ones.
  void merge(const Settings& other);

  // Typed reads: the fallback when the key is missing or holds another kind (an int read as a
  // real converts).
  int32_t getInt(int32_t key, int32_t fallback = 0) const;
  double getReal(int32_t key, double fallback = 0) const;
  std::string getString(int32_t key, const std::string& fallback = {}) const;
  FilePath getPath(int32_t key, const FilePath& fallback = {}) const;
  Time getTime(int32_t key, Time fallback = {}) const;

  const std::vector<Entry>& entries() const { return entries_; }
  bool operator==(const Settings&) const = default;

 private:
  std::vector<Entry> entries_;
};

// A named node that is nothing but its settings: a material of a document, a video post effect
// or a render pass of render data.
struct NamedSettings {
  std::string name;
  Settings settings;
  bool operator==(const NamedSettings&) const = default;
};

}  // namespace hexaform::scene
