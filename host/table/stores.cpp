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

std::string pathOf(const HxfFilenameStore* f) { return textToBytes(textOf(&f->text)); }
void setPath(HxfFilenameStore* f, const std::string& path) {
  textOf(&f->text) = textFromBytes(path);
}
void initFilename(HxfFilenameStore* f, const std::string& path) {
  initText(&f->text, textFromBytes(path));
  f->impl = nullptr;
  f->spare = nullptr;
}
void destroyFilename(HxfFilenameStore* f) {
  releaseNameTarget(f);
  destroyText(&f->text);
}

const NameTarget* nameTargetOf(const HxfFilenameStore* name) {
  return static_cast<const NameTarget*>(name->impl);
}
void setNameTarget(HxfFilenameStore* name, NameTarget target) {
  releaseNameTarget(name);
  name->impl = new NameTarget(std::move(target));
}
void copyNameTarget(const HxfFilenameStore* src, HxfFilenameStore* dst) {
  if (src == dst) return;
  if (const NameTarget* target = nameTargetOf(src))
    setNameTarget(dst, *target);
  else
    releaseNameTarget(dst);
}
void releaseNameTarget(HxfFilenameStore* name) {
  delete static_cast<NameTarget*>(name->impl);
  name->impl = nullptr;
}

FileName fileNameIn(const HxfFilenameStore* name) {
  if (!name) return {};
  const NameTarget* target = nameTargetOf(name);
  return {pathOf(name), target ? std::optional<NameTarget>(*target) : std::nullopt};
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
