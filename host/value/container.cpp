/*
 * Looks up, replaces and appends keyed values by walking the entries in insertion order, so the
 * first entry wins where a key occurs twice. Browsing relies on each entry's index matching its
 * place in the deque.
 */
#include "container.h"

namespace hexaform {

const Variant* Container::find(int32_t key) const {
  for (const Entry& e : entries)
    if (e.key == key) return &e.value;
  return nullptr;
}

Variant* Container::find(int32_t key) {
  return const_cast<Variant*>(static_cast<const Container*>(this)->find(key));
}

void Container::set(int32_t key, Variant v) {
  if (Variant* old = find(key)) {
    *old = std::move(v);
    return;
  }
  add(key, std::move(v));
}

void Container::add(int32_t key, Variant v) {
  // The size before the append is the new entry's own place, which next() steps from.
  entries.push_back({key, std::move(v), entries.size()});
}

void Container::merge(const Container& other) {
  // Merging with itself would alter repeated keys: 5:a, 5:b would become 5:b, 5:b.
  if (&other == this) return;
  for (const Entry& e : other.entries) set(e.key, e.value);
}

const Container::Entry* Container::first() const {
  return entries.empty() ? nullptr : &entries.front();
}

const Container::Entry* Container::next(const Entry* entry) const {
  size_t i = entry->index + 1;
  return i < entries.size() ? &entries[i] : nullptr;
}

}  // namespace hexaform
