/*
 * Keeps one mutex-guarded list of handlers, ordered by falling priority as they are added.
 * Handlers are called on copies taken under the lock and only after its release, so they may call
 * back in here. A handler removed meanwhile by another thread can therefore still receive a
 * command.
 */
#include "background.h"

#include <algorithm>

namespace hexaform {

bool BackgroundHandlers::add(Handler handler, void* data, int32 typeclass, int32 priority) {
  if (!handler) return false;
  std::lock_guard lock(mutex_);
  for (const Entry& e : entries_)
    if (e.data == data && e.typeclass == typeclass) return false;
  // Stable: equal priorities keep the order they came in.
  auto at = std::find_if(entries_.begin(), entries_.end(),
                         [priority](const Entry& e) { return e.priority < priority; });
  // With priorities 5, 3, 1 a new 3 goes in before the 1, behind the older 3.
  entries_.insert(at, {std::move(handler), data, typeclass, priority});
  return true;
}

bool BackgroundHandlers::remove(void* data, int32 typeclass) {
  Entry removed;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.data == data && e.typeclass == typeclass;
    });
    if (it == entries_.end()) return false;
    // Copied first, since erasing destroys the entry.
    removed = *it;
    entries_.erase(it);
  }
  // Outside the lock: the mutex is not recursive, so a handler calling add or remove would
  // otherwise deadlock.
  removed.handler(BACKGROUNDHANDLERCOMMAND_REMOVE, 0);
  return true;
}

std::vector<BackgroundHandlers::Entry> BackgroundHandlers::ofClass(int32 typeclass,
                                                                   bool all) const {
  std::lock_guard lock(mutex_);
  std::vector<Entry> found;
  for (const Entry& e : entries_)
    if (all || e.typeclass == typeclass) found.push_back(e);
  return found;
}

void BackgroundHandlers::stop(int32 typeclass, int32 flags) {
  for (const Entry& e : ofClass(typeclass, false)) e.handler(BACKGROUNDHANDLERCOMMAND_STOP, flags);
}

bool BackgroundHandlers::running(int32 typeclass, bool all) {
  // The first handler to answer true ends the search; later ones are not asked.
  for (const Entry& e : ofClass(typeclass, all))
    if (e.handler(BACKGROUNDHANDLERCOMMAND_ISRUNNING, 0)) return true;
  return false;
}

void BackgroundHandlers::process(int32 typeclass) {
  for (const Entry& e : ofClass(typeclass, false)) e.handler(BACKGROUNDHANDLERCOMMAND_START, 0);
}

}  // namespace hexaform
