#include "container.h"

namespace hexaform {

int32_t Variant::type() const {
  switch (value.index()) {
    case 1:
      return kLong;
    case 2:
      return kReal;
    default:
      return kNone;
  }
}

const Variant* Container::find(int32_t key) const {
  for (const auto& [k, v] : entries)
    if (k == key) return &v;
  return nullptr;
}

void Container::set(int32_t key, Variant v) {
  for (auto& [k, old] : entries)
    if (k == key) {
      old = std::move(v);
      return;
    }
  entries.emplace_back(key, std::move(v));
}

}  // namespace hexaform
