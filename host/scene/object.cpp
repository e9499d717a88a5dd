/*
 * Keeps the scene tree and the data hanging on its objects. A parent owns its children through
 * unique_ptr while a child points back with a plain pointer, so addChild and takeChild change both
 * sides together. Lookups scan linearly and give null for no match. A mesh holds its shape behind
 * a shared pointer to const data, which lets cloneTree copy objects without copying points. World
 * placement and visibility are worked out on demand by walking the parent pointers.
 */
#include "object.h"

#include <algorithm>
#include <utility>

namespace hexaform::scene {

namespace {
constexpr std::pair<ObjectType, std::string_view> kTypeNames[] = {
    {ObjectType::Null, "null"},     {ObjectType::Camera, "camera"}, {ObjectType::Light, "light"},
    {ObjectType::Sphere, "sphere"}, {ObjectType::Cube, "cube"},     {ObjectType::Plane, "plane"},
    {ObjectType::Mesh, "mesh"},
};
}  // namespace

std::string_view typeName(ObjectType type) {
  for (auto [t, name] : kTypeNames)
    if (t == type) return name;
  return "null";
}

std::optional<ObjectType> typeFromName(std::string_view name) {
  for (auto [t, n] : kTypeNames)
    if (n == name) return t;
  return std::nullopt;
}

void Track::setKey(Key key) {
  // The binary search relies on the keys being sorted already. It finds the first key not earlier
  // than the new one: with keys at 0, 1 and 2, a key at 1 replaces the second and one at 1.5 goes
  // in before the third.
  auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const Key& k, Time t) { return k.time < t; });
  if (at != keys.end() && at->time == key.time)
    *at = key;
  else
    keys.insert(at, key);
}

Object::Object(std::string name, ObjectType type) {
  this->name = std::move(name);
  this->type = type;
}

Object& Object::addChild(std::unique_ptr<Object> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

std::unique_ptr<Object> Object::takeChild(const Object* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Object> taken = std::move(*it);
  children_.erase(it);
  // Cleared so that the detached object no longer walks up into its former tree.
  taken->parent_ = nullptr;
  return taken;
}

UserData* Object::findUserData(std::string_view n) {
  auto it = std::find_if(userData.begin(), userData.end(), [n](auto& u) { return u.name == n; });
  return it == userData.end() ? nullptr : &*it;
}

const UserData* Object::findUserData(std::string_view n) const {
  return const_cast<Object*>(this)->findUserData(n);
}

Track* Object::findTrack(std::string_view channel) {
  auto it = std::find_if(tracks.begin(), tracks.end(),
                         [channel](auto& t) { return t.channel == channel; });
  return it == tracks.end() ? nullptr : &*it;
}

void Mesh::setShape(MeshShape shape) {
  shape_ = std::make_shared<const MeshShape>(std::move(shape));
}

void Mesh::shareShape(std::shared_ptr<const MeshShape> shape) {
  shape_ = shape ? std::move(shape) : emptyShape();
}

// Equal pointers settle it before the point by point comparison, which is only reached for
// separately held shapes.
bool Mesh::operator==(const Mesh& other) const {
  return source == other.source && asset == other.asset &&
         (shape_ == other.shape_ || *shape_ == *other.shape_);
}

const std::shared_ptr<const MeshShape>& Mesh::emptyShape() {
  static const std::shared_ptr<const MeshShape> empty = std::make_shared<const MeshShape>();
  return empty;
}

std::unique_ptr<Object> Object::cloneTree() const {
  auto copy = std::make_unique<Object>();
  // Assigns the ObjectData part alone, leaving parent_ and children_ of the copy empty; the
  // children are then cloned one by one.
  static_cast<ObjectData&>(*copy) = *this;
  for (const auto& c : children_) copy->addChild(c->cloneTree());
  return copy;
}

Matrix worldMatrix(const Object& object) {
  Matrix m = toMatrix(object.transform);
  // Each parent's matrix goes on the left, so the object's own transform applies first and the
  // topmost parent's last.
  for (const Object* p = object.parent(); p; p = p->parent()) m = toMatrix(p->transform) * m;
  return m;
}

static bool visible(const Object& object, int32_t ObjectData::*mode) {
  for (const Object* o = &object; o; o = o->parent())
    if (o->*mode != MODE_UNDEF) return o->*mode != MODE_OFF;
  return true;
}

bool visibleInEditor(const Object& object) { return visible(object, &ObjectData::editorMode); }
bool visibleInRender(const Object& object) { return visible(object, &ObjectData::renderMode); }

}  // namespace hexaform::scene
