/*
 * Keeps a document's objects, render data, views, selection and materials consistent while items
 * are added, removed, copied and merged. Views, the selection and the active material refer to
 * their targets by plain pointer, so a removal clears the references to what leaves, and a copy
 * translates object pointers through a map from each original to its copy. clone and merge share
 * the copy helpers, and objects are copied first because views and selection need that map. The
 * active render data and render view are indices instead, with npos for none.
 */
#include "document.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

namespace hexaform::scene {

namespace {

using ObjectMap = std::unordered_map<const Object*, Object*>;

// Depth first, each object before its children and siblings in list order; which of several equal
// names findObject returns rests on this.
void visitTree(const std::vector<std::unique_ptr<Object>>& list,
               const std::function<void(Object&)>& visit) {
  for (const auto& o : list) {
    visit(*o);
    visitTree(o->children(), visit);
  }
}

// A copy of src and its children, not yet placed in any document, recording which copy stands
// for which original; null once stop answers true.
std::unique_ptr<Object> copyTree(const Object& src, int32_t layerOffset, ObjectMap& map,
                                 const disk::StopCheck& stop) {
  if (stop && stop()) return nullptr;
  auto copy = std::make_unique<Object>();
  // Only the ObjectData part is assigned. Parent and child links belong to one tree, so the copy
  // gets its own through addChild below.
  static_cast<ObjectData&>(*copy) = src;
  // The copied layers are appended after those already there, so indices move up by that number:
  // with three layers present, layer 1 becomes 4. A negative layer is kept as it is.
  if (copy->layer >= 0) copy->layer += layerOffset;
  map[&src] = copy.get();
  for (const auto& c : src.children()) {
    std::unique_ptr<Object> child = copyTree(*c, layerOffset, map, stop);
    if (!child) return nullptr;
    copy->addChild(std::move(child));
  }
  return copy;
}

// Every copy is made before the first is placed, so that a stopped copy leaves into as it was.
std::optional<ObjectMap> copyObjects(Document& into, const Document& from,
                                     const disk::StopCheck& stop = {}) {
  ObjectMap map;
  // Taken before the layers are appended below, while the size is still the index the first copied
  // layer will get.
  auto offset = static_cast<int32_t>(into.layers.size());
  std::vector<std::unique_ptr<Object>> copies;
  for (const auto& o : from.objects()) {
    copies.push_back(copyTree(*o, offset, map, stop));
    if (!copies.back()) return std::nullopt;
  }
  for (auto& copy : copies) into.addObject(std::move(copy));
  into.layers.insert(into.layers.end(), from.layers.begin(), from.layers.end());
  return map;
}

// The active index is carried over unchanged, which fits only if into had no render data before;
// clone and merge call this just in that case. copyViews relies on the same for the render view.
void copyRenderData(Document& into, const Document& from) {
  for (const auto& rd : from.renderData()) into.addRenderData(*rd);
  into.setActiveRenderData(from.activeRenderDataIndex());
}

void copyViews(Document& into, const Document& from, const ObjectMap& map) {
  for (const auto& v : from.views()) {
    View& copy = into.addView(*v);
    auto it = map.find(v->camera);
    // A camera that is not among the copied objects becomes null, so that no view points into the
    // other document.
    copy.camera = it == map.end() ? nullptr : it->second;
  }
  into.setRenderView(from.renderViewIndex());
}

void copySelection(Document& into, const Document& from, const ObjectMap& map) {
  for (const Object* o : from.selection())
    if (auto it = map.find(o); it != map.end()) into.select(it->second);
}

void copyMaterials(Document& into, const Document& from) {
  // Each copy is inserted after the previous one, starting behind into's last material, which
  // keeps the order: C, D copied into A, B gives A, B, C, D.
  const NamedSettings* pred = into.materials().empty() ? nullptr : &into.materials().back();
  for (const NamedSettings& m : from.materials()) {
    NamedSettings& copy = into.addMaterial(m, pred);
    if (&m == from.activeMaterial() && !into.activeMaterial()) into.setActiveMaterial(&copy);
    pred = &copy;
  }
}

// Climbs from o through its parents, so root counts as inside itself and a null o is inside
// nothing.
bool contains(const Object& root, const Object* o) {
  for (const Object* p = o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

}  // namespace

std::unique_ptr<Document> Document::makeNew() {
  auto doc = std::make_unique<Document>();
  doc->addRenderData(RenderData::defaults());
  doc->setActiveRenderData(0);
  doc->addView(View{});
  doc->setRenderView(0);
  return doc;
}

Object& Document::addObject(std::unique_ptr<Object> object, Object* parent) {
  if (parent) return parent->addChild(std::move(object));
  object->parent_ = nullptr;
  objects_.push_back(std::move(object));
  return *objects_.back();
}

std::unique_ptr<Object> Document::removeObject(Object* object) {
  std::unique_ptr<Object> taken;
  if (object && object->parent()) {
    // Having a parent does not show which document an object is in, so the whole tree is searched
    // before anything is detached.
    bool ours = false;
    forEachObject([&](Object& o) { ours = ours || &o == object; });
    if (!ours) return nullptr;
    taken = object->parent()->takeChild(object);
  } else {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    taken = std::move(*it);
    objects_.erase(it);
  }
  // The caller now owns the taken tree and may destroy it, so views and selection must let go of
  // every object in it, not just its root.
  for (auto& v : views_)
    if (v->camera && contains(*taken, v->camera)) v->camera = nullptr;
  std::erase_if(selection_, [&](const Object* o) { return contains(*taken, o); });
  return taken;
}

void Document::select(Object* object) {
  if (!object) return;
  // Removing it first keeps the selection free of duplicates and makes the latest choice the last
  // entry: selecting a in [a, b] gives [b, a].
  deselect(object);
  selection_.push_back(object);
}

void Document::deselect(const Object* object) { std::erase(selection_, object); }

NamedSettings& Document::addMaterial(NamedSettings material, const NamedSettings* pred) {
  // Without a predecessor, or with one that is not in this list, the material goes to the front.
  auto at = materials_.begin();
  for (auto it = materials_.begin(); pred && it != materials_.end(); ++it)
    if (&*it == pred) at = std::next(it);
  return *materials_.insert(at, std::move(material));
}

std::optional<NamedSettings> Document::removeMaterial(const NamedSettings* material) {
  for (auto it = materials_.begin(); it != materials_.end(); ++it)
    if (&*it == material) {
      if (activeMaterial_ == material) activeMaterial_ = nullptr;
      NamedSettings taken = std::move(*it);
      materials_.erase(it);
      return taken;
    }
  return std::nullopt;
}

NamedSettings* Document::findMaterial(std::string_view n) {
  for (NamedSettings& m : materials_)
    if (m.name == n) return &m;
  return nullptr;
}

void Document::setActiveMaterial(NamedSettings* material) {
  // The pointer is only compared, not followed, so null or another document's material simply
  // leaves none active.
  bool ours = false;
  for (const NamedSettings& m : materials_) ours = ours || &m == material;
  activeMaterial_ = ours ? material : nullptr;
}

// The cameras in the views, the selection and the active material point into the objects and
// materials, so these must all change sides together. The name and folder stay with their
// document.
void Document::swapContents(Document& other) {
  std::swap(changed, other.changed);
  std::swap(time, other.time);
  std::swap(fps, other.fps);
  std::swap(minTime, other.minTime);
  std::swap(maxTime, other.maxTime);
  std::swap(loopMinTime, other.loopMinTime);
  std::swap(loopMaxTime, other.loopMaxTime);
  std::swap(lod, other.lod);
  std::swap(renderLod, other.renderLod);
  std::swap(mode, other.mode);
  std::swap(action, other.action);
  std::swap(settings, other.settings);
  std::swap(layers, other.layers);
  std::swap(drivers, other.drivers);
  std::swap(objects_, other.objects_);
  std::swap(renderData_, other.renderData_);
  std::swap(activeRenderData_, other.activeRenderData_);
  std::swap(views_, other.views_);
  std::swap(renderView_, other.renderView_);
  std::swap(selection_, other.selection_);
  std::swap(materials_, other.materials_);
  std::swap(activeMaterial_, other.activeMaterial_);
}

Object* Document::findObject(std::string_view n) const {
  Object* found = nullptr;
  forEachObject([&](Object& o) {
    if (!found && o.name == n) found = &o;
  });
  return found;
}

void Document::forEachMaterial(const std::function<void(NamedSettings&)>& visit) {
  for (NamedSettings& m : materials_) visit(m);
}

void Document::forEachObject(const std::function<void(Object&)>& visit) const {
  visitTree(objects_, visit);
}

RenderData& Document::addRenderData(RenderData data, size_t at) {
  at = std::min(at, renderData_.size());
  renderData_.insert(renderData_.begin() + std::ptrdiff_t(at),
                     std::make_unique<RenderData>(std::move(data)));
  // Keeps the same entry active when one is inserted at or before it: active 1 becomes 2 after an
  // insert at 0. npos is no position and must not be counted up.
  if (activeRenderData_ != npos && activeRenderData_ >= at) ++activeRenderData_;
  return *renderData_[at];
}

RenderData* Document::activeRenderData() const {
  return activeRenderData_ < renderData_.size() ? renderData_[activeRenderData_].get() : nullptr;
}

void Document::setActiveRenderData(size_t index) {
  activeRenderData_ = index < renderData_.size() ? index : npos;
}

View& Document::addView(View view) {
  views_.push_back(std::make_unique<View>(std::move(view)));
  return *views_.back();
}

View* Document::renderView() const {
  return renderView_ < views_.size() ? views_[renderView_].get() : nullptr;
}

void Document::setRenderView(size_t index) { renderView_ = index < views_.size() ? index : npos; }

std::unique_ptr<Document> clone(const Document& doc) {
  auto copy = std::make_unique<Document>();
  copy->name = doc.name;
  copy->folder = doc.folder;
  copy->changed = doc.changed;
  copy->time = doc.time;
  copy->fps = doc.fps;
  copy->minTime = doc.minTime;
  copy->maxTime = doc.maxTime;
  copy->loopMinTime = doc.loopMinTime;
  copy->loopMaxTime = doc.loopMaxTime;
  copy->lod = doc.lod;
  copy->renderLod = doc.renderLod;
  copy->mode = doc.mode;
  copy->action = doc.action;
  copy->settings = doc.settings;
  copy->drivers = doc.drivers;
  // Without a stop check copyObjects cannot return nothing, so the result is dereferenced
  // directly. It also brings the layers, at offset 0 because the copy has none yet.
  const ObjectMap map = *copyObjects(*copy, doc);
  copyRenderData(*copy, doc);
  copyViews(*copy, doc, map);
  copySelection(*copy, doc, map);
  copyMaterials(*copy, doc);
  return copy;
}

// Clones everything and then swaps the object tree for copies of the given objects, placed at top
// level. Going through removeObject also empties the selection and clears the views' cameras,
// which pointed into the removed trees.
std::unique_ptr<Document> isolate(const Document& doc, const std::vector<const Object*>& objects) {
  std::unique_ptr<Document> alone = clone(doc);
  while (!alone->objects().empty()) alone->removeObject(alone->objects().back().get());
  for (const Object* o : objects) alone->addObject(o->cloneTree());
  return alone;
}

bool merge(Document& into, const Document& from, const disk::StopCheck& stop) {
  if (&into == &from) {  // copying from the lists being appended to would invalidate them
    auto copy = clone(from);
    return merge(into, *copy, stop);
  }
  bool takeRenderData = into.renderData().empty();
  bool takeViews = into.views().empty();
  // The only step that can be stopped comes first, so returning false leaves into untouched.
  std::optional<ObjectMap> map = copyObjects(into, from, stop);
  if (!map) return false;
  copyMaterials(into, from);
  into.drivers.insert(into.drivers.end(), from.drivers.begin(), from.drivers.end());
  if (takeRenderData) copyRenderData(into, from);
  if (takeViews) copyViews(into, from, *map);
  into.changed = true;
  return true;
}

}  // namespace hexaform::scene
