#include "embree_handles.h"

namespace hexaform::render {

EmbreeHandle newScene(RTCDevice device) {
  EmbreeHandle scene(rtcNewScene(device));
  rtcSetSceneBuildQuality(scene.get(), RTC_BUILD_QUALITY_HIGH);
  // Leaves that refer to the triangle buffers instead of holding copies of every corner: for a
  // mesh of a million triangles about 70 MiB less at the peak, and a faster build. Robust
  // intersection: without it rays along an edge shared by two large triangles (a floor far
  // wider than the view) can slip between them and show the background.
  rtcSetSceneFlags(scene.get(), RTC_SCENE_FLAG_COMPACT | RTC_SCENE_FLAG_ROBUST);
  return scene;
}

}  // namespace hexaform::render
