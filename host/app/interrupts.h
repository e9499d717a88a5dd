// Ctrl-C (SIGINT), SIGTERM and SIGHUP while the host runs. The first asks for a clean stop; a
// second ends the process at once, after what must not be cut short. The signals are taken on a
// thread of their own, so they are seen whatever the other threads are doing.
#pragma once

#include <functional>

namespace hexaform {

class InterruptWatch {
 public:
  using Handler = std::function<void(int signal)>;

  // `stop` runs for the first signal, `end` for the second; after `end` the process exits with
  // 128 + the first signal's number. Made before any other thread starts: the signals are
  // blocked in every thread made after it.
  InterruptWatch(Handler stop, Handler end);
  // From now on a signal ends the process at once.
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // The first signal taken, 0 while there is none.
  static int first();
};

}  // namespace hexaform
