/*
 * Passes each call straight to the general group of the host table, keeping no state and checking
 * no argument here. The host table must be in place before the first call.
 */
#include "hxf_background.h"

#include "hxf_os.h"

void StopAllThreads() { t_HXFOS->general->StopAllThreads(); }

Bool GeAddBackgroundHandler(BackgroundHandler handler, void* data, int32 typeclass,
                            int32 priority) {
  return t_HXFOS->general->AddBackgroundHandler(handler, data, typeclass, priority);
}
// Handlers are identified by data and typeclass, not by function, so pass the same pair that was
// used to add one.
Bool GeRemoveBackgroundHandler(void* data, int32 typeclass) {
  return t_HXFOS->general->RemoveBackgroundHandler(data, typeclass);
}
void GeStopBackgroundThreads(int32 typeclass, BACKGROUNDHANDLERFLAGS flags) {
  t_HXFOS->general->StopBackgroundThreads(typeclass, flags);
}
Bool GeCheckBackgroundThreadsRunning(int32 typeclass, Bool all) {
  return t_HXFOS->general->CheckBackgroundThreadsRunning(typeclass, all);
}
void GeProcessBackgroundThreads(int32 typeclass) {
  t_HXFOS->general->ProcessBackgroundThreads(typeclass);
}
