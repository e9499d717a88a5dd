// General group: stopping every thread, and the background handlers.
#include "../hosting/host.h"
#include "general.h"

namespace hexaform::general_group {

void StopAllThreads() {
  Host::current().journal().record("stop-all-threads");
  // Stopping the threads and ending the network waits are separate calls on separate parts of the
  // host; both are needed to cover the two.
  Host::current().threads().stopAll();
  Host::current().network().stopWaits();
}

Bool AddBackgroundHandler(HxfBackgroundHandler handler, void* data, int32 typeclass,
                          int32 priority) {
  if (!handler) return false;
  return Host::current().backgroundHandlers().add(
      [handler, data](int32_t command, int32_t flags) {
        return handler(data, command, flags) != 0;
      },
      data, typeclass, priority);
}
Bool RemoveBackgroundHandler(void* data, int32 typeclass) {
  return Host::current().backgroundHandlers().remove(data, typeclass);
}
void StopBackgroundThreads(int32 typeclass, int32 flags) {
  Host::current().backgroundHandlers().stop(typeclass, flags);
}
Bool CheckBackgroundThreadsRunning(int32 typeclass, Bool all) {
  return Host::current().backgroundHandlers().running(typeclass, all);
}
void ProcessBackgroundThreads(int32 typeclass) {
  Host::current().backgroundHandlers().process(typeclass);
}

}  // namespace hexaform::general_group
