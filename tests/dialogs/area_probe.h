// The probe plug-in's user-area window and custom GUIs: IDs and what the area saw, shared by the
// probe and its tests.
#pragma once

#include "hxf_types.h"

enum { PROBE_AREA_COMMAND = 1059005, PROBE_AREA = 21101 };

struct AreaSeen {
  int32 inits, initValues, draws, sizedW, sizedH, clicks, clickX, clickY, coreId, timers;
};

#ifdef __cplusplus
Bool RegisterAreaProbe();
void FreeAreaProbe();
#endif
