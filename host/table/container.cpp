// Container group: host containers behind a plug-in's BaseContainer storage.
#include "groups.h"
#include "stores.h"

namespace hexaform {

Container& containerOf(HxfContainerStore* c) { return *static_cast<Container*>(c->impl); }
const Container& containerOf(const HxfContainerStore* c) {
  return *static_cast<const Container*>(c->impl);
}

namespace container_group {

void Init(HxfContainerStore* c, int32 id, const HxfContainerStore* src) {
  auto* made = src ? new Container(containerOf(src)) : new Container();
  made->id = src ? made->id : id;
  *c = {made, nullptr};
}
void Destroy(HxfContainerStore* c) {
  delete static_cast<Container*>(c->impl);
  c->impl = nullptr;
}
int32 GetId(const HxfContainerStore* c) { return containerOf(c).id; }
int32 GetType(const HxfContainerStore* c, int32 id) {
  const Variant* v = containerOf(c).find(id);
  return v ? v->type() : kNone;
}
void SetLong(HxfContainerStore* c, int32 id, int32 value) { containerOf(c).set(id, {value}); }
int32 GetLong(const HxfContainerStore* c, int32 id, int32 def) {
  const Variant* v = containerOf(c).find(id);
  if (!v) return def;
  if (auto* i = std::get_if<int32_t>(&v->value)) return *i;
  if (auto* r = std::get_if<double>(&v->value)) return int32(*r);
  return def;
}
void SetReal(HxfContainerStore* c, int32 id, double value) { containerOf(c).set(id, {value}); }
double GetReal(const HxfContainerStore* c, int32 id, double def) {
  const Variant* v = containerOf(c).find(id);
  if (!v) return def;
  if (auto* r = std::get_if<double>(&v->value)) return *r;
  if (auto* i = std::get_if<int32_t>(&v->value)) return *i;
  return def;
}

}  // namespace container_group

template <>
const HxfContainerGroup* hostGroup<HxfContainerGroup>() {
  static const HxfContainerGroup filled = [] {
    HxfContainerGroup group{};
#define HXF_GROUP_NS container_group
#define HXF_GROUP_LIST "../../_api/table/container.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
