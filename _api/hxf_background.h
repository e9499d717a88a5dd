// The host's running threads as a whole, and its background handlers.
#ifndef HXF_BACKGROUND_H
#define HXF_BACKGROUND_H

#include "hxf_boundary.h"

typedef int32 BACKGROUNDHANDLERCOMMAND;
typedef int32 BACKGROUNDHANDLERFLAGS;
typedef Bool (*BackgroundHandler)(void* data, BACKGROUNDHANDLERCOMMAND command,
                                  BACKGROUNDHANDLERFLAGS flags);

// Asks every running thread to stop.
void StopAllThreads();

Bool GeAddBackgroundHandler(BackgroundHandler handler, void* data, int32 typeclass, int32 priority);
Bool GeRemoveBackgroundHandler(void* data, int32 typeclass);
void GeStopBackgroundThreads(int32 typeclass, BACKGROUNDHANDLERFLAGS flags);
Bool GeCheckBackgroundThreadsRunning(int32 typeclass, Bool all);
void GeProcessBackgroundThreads(int32 typeclass);

#endif
