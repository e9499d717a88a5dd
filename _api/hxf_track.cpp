/*
 * Passes key access of a track to the host's list-object table, with the track itself given as its
 * node handle.
 */
#include "hxf_track.h"

#include "hxf_os.h"

CTrack* CTrack::Alloc(const String& channel) {
  return HxfHandleOf<CTrack>(t_HXFOS->listObject->TrackAlloc(channel.Store()));
}
int32 CTrack::GetKeyCount() { return t_HXFOS->listObject->GetKeyCount(HxfNodeOf(this)); }
Bool CTrack::GetKey(int32 index, BaseTime* time, double* value, int32* interpolation) {
  // The cast relies on BaseTime and HxfTime having the same layout; a null time stays null through
  // it.
  return t_HXFOS->listObject->GetKey(HxfNodeOf(this), index, reinterpret_cast<HxfTime*>(time),
                                     value, interpolation);
}
Bool CTrack::SetKey(const BaseTime& time, double value, int32 interpolation) {
  return t_HXFOS->listObject->SetKey(HxfNodeOf(this), reinterpret_cast<const HxfTime*>(&time),
                                     value, interpolation);
}
Bool CTrack::DelKey(int32 index) { return t_HXFOS->listObject->DelKey(HxfNodeOf(this), index); }
