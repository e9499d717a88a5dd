#include "stores.h"

namespace hexaform {

Text& textOf(HxfStringStore* s) { return *static_cast<Text*>(s->impl); }
const Text& textOf(const HxfStringStore* s) { return *static_cast<const Text*>(s->impl); }
void initText(HxfStringStore* s, Text text) { *s = {new Text(std::move(text)), nullptr}; }
void destroyText(HxfStringStore* s) {
  delete static_cast<Text*>(s->impl);
  s->impl = nullptr;
}

const HxfStringStore* emptyText() {
  static const HxfStringStore store{new Text(), nullptr};
  return &store;
}

Container& containerOf(HxfContainerStore* c) { return *static_cast<Container*>(c->impl); }
const Container& containerOf(const HxfContainerStore* c) {
  return *static_cast<const Container*>(c->impl);
}
void initContainer(HxfContainerStore* c, Container content) {
  *c = {new Container(std::move(content)), nullptr};
}
void destroyContainer(HxfContainerStore* c) {
  delete static_cast<Container*>(c->impl);
  c->impl = nullptr;
}

}  // namespace hexaform
