/*
 * Passes a material channel's allocation, release and settings to the host's channel table, the
 * BaseChannel pointer being the host's handle.
 */
#include "hxf_channel.h"

#include "hxf_os.h"

namespace {
HxfChannel* H(BaseChannel* c) { return reinterpret_cast<HxfChannel*>(c); }
const HxfChannel* H(const BaseChannel* c) { return reinterpret_cast<const HxfChannel*>(c); }
}  // namespace

BaseChannel* BaseChannel::Alloc() {
  return reinterpret_cast<BaseChannel*>(t_HXFOS->channel->Alloc());
}
void BaseChannel::Free(BaseChannel*& channel) {
  t_HXFOS->channel->Free(H(channel));
  channel = nullptr;
}

BaseContainer BaseChannel::GetData() const {
  // The container is fully constructed first, so the host writes into an initialised store.
  BaseContainer data;
  t_HXFOS->channel->GetData(H(this), data.Store());
  return data;
}
void BaseChannel::SetData(const BaseContainer& data, Bool merge) {
  t_HXFOS->channel->SetData(H(this), data.Store(), merge);
}
