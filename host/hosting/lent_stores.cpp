/*
 * try_emplace leaves an existing entry alone and std::map never moves its elements, so a returned
 * store pointer survives later insertions by either method.
 */
#include "lent_stores.h"

namespace hexaform {

HxfContainerStore* LentStores::container(Container& value) {
  std::lock_guard lock(mutex_);
  return &containers_.try_emplace(&value, HxfContainerStore{&value, nullptr}).first->second;
}

const HxfStringStore* LentStores::text(const Text& value) {
  std::lock_guard lock(mutex_);
  auto* impl = const_cast<Text*>(&value);
  return &texts_.try_emplace(&value, HxfStringStore{impl, nullptr}).first->second;
}

}  // namespace hexaform
