// Channel group: a material channel is its settings container; a stream carries it as one chunk
// holding that container, so that a later host may add to the chunk and this one skips it.
#include <memory>
#include <new>

#include "../files/hyper_stream.h"
#include "../value/container.h"
#include "groups.h"
#include "handles.h"
#include "stores.h"

namespace hexaform {

namespace channel_group {

namespace {
// Read accepts no other id, so changing this value would make channels already written unreadable.
constexpr int32 kChannelChunk = 0x48584348;  // "HXCH"

Container* of(HxfChannel* c) { return reinterpret_cast<Container*>(c); }
const Container* of(const HxfChannel* c) { return reinterpret_cast<const Container*>(c); }
// Dereferences without a test: Write and Read need a valid stream even when the channel is null,
// since that error is set on the stream.
HyperStream& streamOf(HxfHyperFile* h) { return *objectOf(h); }
}  // namespace

HxfChannel* Alloc() { return reinterpret_cast<HxfChannel*>(new (std::nothrow) Container); }
void Free(HxfChannel* channel) { delete of(channel); }

void GetData(const HxfChannel* channel, HxfContainerStore* dst) {
  if (!channel || !dst) return;
  Container& out = containerOf(dst);
  // Assigning a container copies its id too. The destination's id is put back, so a container with
  // id 7 still has 7 and takes only the channel's content.
  const int32_t id = out.id;
  out = *of(channel);
  out.id = id;
}

// With merge, entries are added to those the channel has; without it the channel becomes a copy of
// src, and what it held before is lost.
void SetData(HxfChannel* channel, const HxfContainerStore* src, Bool merge) {
  if (!channel || !src) return;
  if (merge)
    of(channel)->merge(containerOf(src));
  else
    *of(channel) = containerOf(src);
}

Bool Write(const HxfChannel* channel, HxfHyperFile* h) {
  HyperStream& stream = streamOf(h);
  if (!channel) return stream.setError(FILEERROR_INVALID), false;
  // The steps run in this order and stop at the first that fails, so the chunk is not closed after
  // a failed container.
  return stream.writeChunkStart(kChannelChunk, 0) && stream.writeContainer(*of(channel)) &&
         stream.writeChunkEnd();
}

Bool Read(HxfChannel* channel, HxfHyperFile* h) {
  HyperStream& stream = streamOf(h);
  if (!channel) return stream.setError(FILEERROR_INVALID), false;
  int32 id = 0, level = 0;
  if (!stream.readChunkStart(&id, &level)) return false;
  // The chunk's start has been consumed by now, so the stream is not back where it was, but the
  // channel is still unchanged.
  if (id != kChannelChunk) return stream.setError(FILEERROR_WRONG_VALUE), false;
  // Filled aside and moved into the channel only once the chunk's end is reached; a stream that
  // breaks off halfway leaves the channel as it was.
  Container read;
  if (!stream.readContainer(&read) || !stream.skipToEndChunk()) return false;
  *of(channel) = std::move(read);
  return true;
}

}  // namespace channel_group

template <>
const HxfChannelGroup* hostGroup<HxfChannelGroup>() {
  // Filled once, on the first call; later calls return the same address.
  static const HxfChannelGroup filled = [] {
    HxfChannelGroup group{};
#define HXF_GROUP_NS channel_group
#define HXF_GROUP_LIST "hxf_table/channel.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
