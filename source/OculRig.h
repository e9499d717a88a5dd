// The rig's names, as the commands and jobs look its parts up.
#ifndef OCUL_RIG_H
#define OCUL_RIG_H

#include "../_api/hxf_resource.h"
#include "OculIds.h"

enum { RIG_CAMERA_COUNT = 8 };

// "Oculane Camera 3": the string table's camera prefix followed by c.
inline String OculRigCameraName(int32 c) {
  return GeLoadString(IDS_RIG_CAMERA_PREFIX) + String::IntToString(c);
}

#endif
