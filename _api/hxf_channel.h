// BaseChannel: a channel of a material (its colour, texture file and mix), held by the host.
// A HyperFile writes and reads whole channels (HyperFile::WriteChannel, ReadChannel).
#ifndef HXF_CHANNEL_H
#define HXF_CHANNEL_H

#include "hxf_container.h"

class BaseChannel {
 public:
  // A new channel without settings, owned by the caller, or null.
  static BaseChannel* Alloc();
  static void Free(BaseChannel*& channel);

  // A copy of the settings.
  BaseContainer GetData() const;
  // Merges `data` into the settings, or (merge false) replaces them.
  void SetData(const BaseContainer& data, Bool merge = true);

  BaseChannel() = delete;
  BaseChannel(const BaseChannel&) = delete;
};

#endif
