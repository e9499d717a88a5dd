// Animation tracks: the keys of one channel of a node ("position.x", "camera.focal",
// "userData.NAME", ...). The track's name is its channel.
#ifndef HXF_TRACK_H
#define HXF_TRACK_H

#include "hxf_basetime.h"
#include "hxf_node.h"

enum { CINTERPOLATION_LINEAR = INTERPOLATION_LINEAR, CINTERPOLATION_STEP = INTERPOLATION_STEP };

class CTrack : public BaseList2D {
 public:
  // A new track of the caller's until a node takes it over; null for an unknown channel.
  static CTrack* Alloc(const String& channel);
  static void Free(CTrack*& track) { HxfFreeNode(track); }
  CTrack* GetNext() { return static_cast<CTrack*>(BaseList2D::GetNext()); }

  // Keys in increasing time.
  int32 GetKeyCount();
  // False for an index out of range; any of the outputs may be null.
  Bool GetKey(int32 index, BaseTime* time, double* value, int32* interpolation);
  // Adds a key, or replaces the key at that time.
  Bool SetKey(const BaseTime& time, double value, int32 interpolation = CINTERPOLATION_LINEAR);
  Bool DelKey(int32 index);
};

#endif
