// Host containers: an identifier and keyed variant values in insertion order.
#pragma once

#include <cstdint>
#include <deque>

#include "variant.h"

namespace hexaform {

struct Container {
  struct Entry {
    int32_t key;
    Variant value;
    size_t index;  // place in insertion order
    bool operator==(const Entry&) const = default;
  };

  int32_t id = -1;
  // A deque, so that entries never move while others are added: browse positions stay valid.
  std::deque<Entry> entries;

  const Variant* find(int32_t key) const;
  Variant* find(int32_t key);
  void set(int32_t key, Variant v);
  // Adds an entry even where the key is taken already (menus hold many under one key).
  void add(int32_t key, Variant v);
  // Adds or replaces every entry of other.
  void merge(const Container& other);

  // Browsing in insertion order; null when there is no such entry.
  const Entry* first() const;
  const Entry* next(const Entry* entry) const;

  // Same identifier and same entries in the same order.
  bool operator==(const Container& other) const = default;
};

}  // namespace hexaform
