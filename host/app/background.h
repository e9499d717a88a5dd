// Background handlers that plug-ins register by type class: the host asks them to start, to
// stop, whether they run, and tells them when they are removed.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "hxf_service_codes.h"

namespace hexaform {

class BackgroundHandlers {
 public:
  // A handler asked a BACKGROUNDHANDLERCOMMAND_ with its flags; its answer.
  using Handler = std::function<bool(int32_t command, int32_t flags)>;

  // False for an empty handler or one already registered for (data, typeclass): `data` is
  // what the handler is known by.
  bool add(Handler handler, void* data, int32 typeclass, int32 priority);
  // Tells the handler it is removed; false when none was registered.
  bool remove(void* data, int32 typeclass);
  void stop(int32 typeclass, int32 flags);
  // Whether a handler of the type class (of any class with `all`) reports running.
  bool running(int32 typeclass, bool all);
  // Asks the handlers of the type class to start, the highest priority first.
  void process(int32 typeclass);

 private:
  struct Entry {
    Handler handler;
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
