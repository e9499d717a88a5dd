// Host containers: an identifier and keyed variant values in insertion order.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "text.h"

namespace hexaform {

// Variant type codes as the table speaks them.
enum VariantType : int32_t { kNone = 0, kLong = 15, kReal = 19 };

struct Variant {
  std::variant<std::monostate, int32_t, double> value;
  int32_t type() const;
};

struct Container {
  int32_t id = -1;
  std::vector<std::pair<int32_t, Variant>> entries;

  const Variant* find(int32_t key) const;
  void set(int32_t key, Variant v);
};

}  // namespace hexaform
