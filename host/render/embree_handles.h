// The ray tracer's device and scenes held as owners, and the settings every scene of the host is
// built with.
#pragma once

#include <embree3/rtcore.h>

#include <memory>

namespace hexaform::render {

struct DeviceRelease {
  void operator()(RTCDevice d) const { rtcReleaseDevice(d); }
};
using EmbreeDevice = std::unique_ptr<RTCDeviceTy, DeviceRelease>;

struct SceneRelease {
  void operator()(RTCScene s) const { rtcReleaseScene(s); }
};
using EmbreeHandle = std::unique_ptr<RTCSceneTy, SceneRelease>;

// A new, empty scene with the host's build quality and flags.
EmbreeHandle newScene(RTCDevice device);

}  // namespace hexaform::render
