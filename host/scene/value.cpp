/*
 * Keeps keyed values in a plain list that find and set walk from the front. Entries are added only
 * by set, which first looks for the key, so a key occurs once and keeps its first place. Typed
 * reads go through find, then check the kind, and give the fallback if either fails.
 */
#include "value.h"

namespace hexaform::scene {

std::optional<double> numeric(const Value& v) {
  if (auto i = std::get_if<int32_t>(&v)) return *i;
  if (auto r = std::get_if<double>(&v)) return *r;
  return std::nullopt;
}

const Value* Settings::find(int32_t key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return &v;
  return nullptr;
}

void Settings::set(int32_t key, Value v) {
  for (auto& [k, old] : entries_)
    if (k == key) {
      old = std::move(v);
      return;
    }
  entries_.emplace_back(key, std::move(v));
}

bool Settings::erase(int32_t key) {
  return std::erase_if(entries_, [key](const Entry& e) { return e.first == key; }) > 0;
}

void Settings::merge(const Settings& other) {
  for (const auto& [k, v] : other.entries_) set(k, v);
}

// The kind must match exactly: a real 2.0 read with getInt gives the fallback, while getReal turns
// an int 3 into 3.0 through numeric.
template <class T>
static T typed(const Settings& s, int32_t key, const T& fallback) {
  const Value* v = s.find(key);
  const T* t = v ? std::get_if<T>(v) : nullptr;
  return t ? *t : fallback;
}

int32_t Settings::getInt(int32_t key, int32_t fallback) const {
  return typed(*this, key, fallback);
}

double Settings::getReal(int32_t key, double fallback) const {
  const Value* v = find(key);
  auto n = v ? numeric(*v) : std::nullopt;
  return n ? *n : fallback;
}

std::string Settings::getString(int32_t key, const std::string& fallback) const {
  return typed(*this, key, fallback);
}

FilePath Settings::getPath(int32_t key, const FilePath& fallback) const {
  return typed(*this, key, fallback);
}

Time Settings::getTime(int32_t key, Time fallback) const { return typed(*this, key, fallback); }

}  // namespace hexaform::scene
