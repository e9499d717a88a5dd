// Background handlers that plug-ins register by type class: the host asks them to start, to
// stop, whether they run, and tells them when they are removed.
#pragma once

#include <mutex>
#include <vector>

#include "hxf_boundary.h"

namespace hexaform {

class BackgroundHandlers {
 public:
  // False for a null handler or one already registered for (data, typeclass).
  bool add(HxfBackgroundHandler handler, void* data, int32 typeclass, int32 priority);
  // Tells the handler it is removed; false when none was registered.
  bool remove(void* data, int32 typeclass);
  void stop(int32 typeclass, int32 flags);
  // Whether a handler of the type class (of any class with `all`) reports running.
  bool running(int32 typeclass, bool all);
  // Asks the handlers of the type class to start, the highest priority first.
  void process(int32 typeclass);

 private:
  struct Entry {
    HxfBackgroundHandler handler;
    void* data;
    int32 typeclass;
    int32 priority;
  };
  // The handlers of a class in priority order, copied so that a handler may remove itself.
  std::vector<Entry> ofClass(int32 typeclass, bool all) const;

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace hexaform
