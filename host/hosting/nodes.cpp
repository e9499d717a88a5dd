/*
 * Maps scene things to the handles plug-ins hold: a handle is a Node pointer in disguise, and
 * nodes_ finds the Node by its target's address. Things a plug-in owns outside a document sit in
 * the owned lists, with a node whose document is null. Taking one out leaves its node in the map,
 * so that moved or placed can tie the same handle to a document. Live settings are copies: settle
 * carries them back into the scene, refresh carries scene changes out to them. mutex_ guards the
 * map and the lists and is not recursive.
 */
#include "nodes.h"

#include <algorithm>

#include "scene_values.h"

namespace hexaform {

namespace {

// The target is stored as void*, so the cast is valid only for the type it was stored as; checking
// kind first ensures that. A null handle or another kind gives null.
template <class T>
T* targetOf(HxfNode* handle, NodeKind kind) {
  Node* node = Nodes::of(handle);
  return node && node->kind == kind ? static_cast<T*>(node->target) : nullptr;
}

}  // namespace

Node::Node(NodeKind kind, void* target, scene::Document* document, uint64_t serial)
    : kind(kind), target(target), document(document), serial(serial) {}

HxfNode* Nodes::handle(NodeKind kind, void* target, scene::Document* doc) {
  if (!target) return nullptr;
  std::lock_guard lock(mutex_);
  // The index operator adds an empty slot for an unknown address, which the test below then fills.
  // A replaced node gets a new serial, so a link holding the old serial no longer finds it. For a
  // node that is kept, a null doc leaves the recorded document alone.
  auto& node = nodes_[target];
  // An address the scene gave to something else since: the old node is gone.
  if (!node || node->kind != kind)
    node = std::make_unique<Node>(kind, target, doc, nextSerial_++);
  else if (doc)
    node->document = doc;
  return reinterpret_cast<HxfNode*>(node.get());
}

HxfNode* Nodes::handle(scene::Document* doc) { return handle(NodeKind::Document, doc, doc); }
HxfNode* Nodes::handle(scene::Document& doc, scene::Object* object) {
  return handle(NodeKind::Object, object, &doc);
}
HxfNode* Nodes::handle(scene::Document& doc, scene::RenderData* rd) {
  return handle(NodeKind::RenderData, rd, &doc);
}
HxfNode* Nodes::handle(scene::Document& doc, scene::View* view) {
  return handle(NodeKind::View, view, &doc);
}

scene::Document* Nodes::document(HxfNode* h) {
  return targetOf<scene::Document>(h, NodeKind::Document);
}
scene::Object* Nodes::object(HxfNode* h) { return targetOf<scene::Object>(h, NodeKind::Object); }
scene::RenderData* Nodes::renderData(HxfNode* h) {
  return targetOf<scene::RenderData>(h, NodeKind::RenderData);
}
scene::View* Nodes::view(HxfNode* h) { return targetOf<scene::View>(h, NodeKind::View); }
scene::NamedSettings* Nodes::named(HxfNode* h, NodeKind kind) {
  return targetOf<scene::NamedSettings>(h, kind);
}
HxfNode* Nodes::handle(scene::Document* doc, NodeKind kind, scene::NamedSettings* named) {
  return handle(kind, named, doc);
}

HxfNode* Nodes::handle(scene::Document& doc, scene::Layer* layer) {
  return handle(NodeKind::Layer, layer, &doc);
}
HxfNode* Nodes::handle(scene::Document* doc, scene::Object& owner, scene::Track* track) {
  HxfNode* h = handle(NodeKind::Track, track, doc);
  // Set on each call, so a track node that already existed also ends up with the owner passed
  // last.
  if (h) of(h)->owner = &owner;
  return h;
}
HxfNode* Nodes::layerRoot(scene::Document& doc) {
  return handle(NodeKind::LayerRoot, &doc.layers, &doc);
}
scene::Track* Nodes::track(HxfNode* h) { return targetOf<scene::Track>(h, NodeKind::Track); }
scene::Layer* Nodes::layer(HxfNode* h) { return targetOf<scene::Layer>(h, NodeKind::Layer); }
scene::Document* Nodes::layerRootDocument(HxfNode* h) {
  // The target of a layer root is the address of the layers member, not of the document, so the
  // document is read from the node itself.
  return targetOf<void>(h, NodeKind::LayerRoot) ? of(h)->document : nullptr;
}

// Render data and named settings keep their settings in different types, hence the two paths. A
// document's node gives null here; its settings go through documentSettings instead.
scene::Settings* Nodes::settings(HxfNode* h) {
  if (scene::RenderData* rd = renderData(h)) return &rd->settings;
  Node* node = of(h);
  if (!node) return nullptr;
  switch (node->kind) {
    case NodeKind::Material:
    case NodeKind::VideoPost:
    case NodeKind::Multipass:
      return &static_cast<scene::NamedSettings*>(node->target)->settings;
    default:
      return nullptr;
  }
}

// The raw address is taken before the move empties the pointer. The lock must be released before
// handle(), which locks mutex_ again and would otherwise block on itself. The null document marks
// the object as outside any document. The other adopt methods follow the same steps.
HxfNode* Nodes::adopt(std::unique_ptr<scene::Object> object) {
  std::unique_lock lock(mutex_);
  scene::Object* raw = object.get();
  objects_.push_back(std::move(object));
  lock.unlock();
  return handle(NodeKind::Object, raw, nullptr);
}
HxfNode* Nodes::adopt(std::unique_ptr<scene::RenderData> rd) {
  std::unique_lock lock(mutex_);
  scene::RenderData* raw = rd.get();
  renderData_.push_back(std::move(rd));
  lock.unlock();
  return handle(NodeKind::RenderData, raw, nullptr);
}
HxfNode* Nodes::adopt(std::unique_ptr<scene::Layer> layer) {
  std::unique_lock lock(mutex_);
  scene::Layer* raw = layer.get();
  layers_.push_back(std::move(layer));
  lock.unlock();
  return handle(NodeKind::Layer, raw, nullptr);
}

HxfNode* Nodes::adopt(NodeKind kind, std::unique_ptr<scene::NamedSettings> named) {
  std::unique_lock lock(mutex_);
  scene::NamedSettings* raw = named.get();
  named_.push_back(std::move(named));
  lock.unlock();
  return handle(kind, raw, nullptr);
}

HxfNode* Nodes::adopt(std::unique_ptr<scene::Track> track) {
  std::unique_lock lock(mutex_);
  scene::Track* raw = track.get();
  tracks_.push_back(std::move(track));
  lock.unlock();
  return handle(NodeKind::Track, raw, nullptr);
}

// Finds the owned thing by comparing addresses and moves it out of its list; null means that it is
// not owned there, for example because a document has it. The node stays in nodes_ with its old
// target, so the caller has to follow with moved, placed or a forget.
template <class T>
std::unique_ptr<T> Nodes::take(std::vector<std::unique_ptr<T>>& owned, HxfNode* h) {
  Node* node = of(h);
  if (!node) return nullptr;
  std::lock_guard lock(mutex_);
  auto it = std::find_if(owned.begin(), owned.end(),
                         [&](const auto& thing) { return thing.get() == node->target; });
  if (it == owned.end()) return nullptr;
  std::unique_ptr<T> thing = std::move(*it);
  owned.erase(it);
  return thing;
}

std::unique_ptr<scene::Object> Nodes::takeObject(HxfNode* h) {
  return object(h) ? take(objects_, h) : nullptr;
}
std::unique_ptr<scene::RenderData> Nodes::takeRenderData(HxfNode* h) {
  return renderData(h) ? take(renderData_, h) : nullptr;
}

std::unique_ptr<scene::NamedSettings> Nodes::takeNamed(HxfNode* h, NodeKind kind) {
  return named(h, kind) ? take(named_, h) : nullptr;
}

std::unique_ptr<scene::Track> Nodes::takeTrack(HxfNode* h) {
  return track(h) ? take(tracks_, h) : nullptr;
}
std::unique_ptr<scene::Layer> Nodes::takeLayer(HxfNode* h) {
  return layer(h) ? take(layers_, h) : nullptr;
}

// Changes the key of the map entry instead of making a new node: extract lifts the entry out and
// insert puts the same Node back, so the handle, serial and live settings stay as the plug-in
// knows them. h must not be null, and nothing changes if no entry exists under the old address.
void Nodes::moved(HxfNode* h, void* target, scene::Document* doc) {
  std::lock_guard lock(mutex_);
  Node* node = of(h);
  auto entry = nodes_.extract(node->target);
  if (entry.empty()) return;
  node->target = target;
  node->document = doc;
  entry.key() = target;
  nodes_.insert(std::move(entry));
}

// Walks the object, its tracks and its children. Things without a node are passed over; they get
// their document when a handle is first asked for. The lambda receives itself as a parameter
// because it cannot otherwise name itself to recurse.
void Nodes::placed(const scene::Object& tree, scene::Document& doc) {
  std::lock_guard lock(mutex_);
  auto markOne = [&](const void* target) {
    if (auto it = nodes_.find(target); it != nodes_.end()) it->second->document = &doc;
  };
  auto mark = [&](const scene::Object& object, auto& self) -> void {
    markOne(&object);
    for (const scene::Track& track : object.tracks) markOne(&track);
    for (const auto& child : object.children()) self(*child, self);
  };
  mark(tree, mark);
}

// Touches the nodes of the parts only; the node of rd itself is left to the caller.
void Nodes::placed(const scene::RenderData& rd, scene::Document& doc) {
  std::lock_guard lock(mutex_);
  for (const auto* list : {&rd.videoPosts, &rd.multipasses})
    for (const scene::NamedSettings& named : *list)
      if (auto it = nodes_.find(&named); it != nodes_.end()) it->second->document = &doc;
}

// Tries the owned lists in turn. The taken pointer lives to the end of its if statement, so the
// nodes are forgotten while the thing still exists and the thing is destroyed afterwards.
bool Nodes::releaseOwned(HxfNode* h) {
  if (auto object = takeObject(h)) {
    forget(*object);
    return true;
  }
  if (auto rd = takeRenderData(h)) return forgetTarget(rd.get());
  if (auto layer = takeLayer(h)) return forgetTarget(layer.get());
  // settings() also answers for render data, so that is excluded; what remains are materials,
  // video posts and multipasses, which share named_.
  if (settings(h) && !renderData(h))
    if (auto named = take(named_, h)) return forgetTarget(named.get());
  if (auto track = takeTrack(h)) return forgetTarget(track.get());
  return false;
}

bool Nodes::forgetTarget(const void* target) {
  std::lock_guard lock(mutex_);
  nodes_.erase(target);
  return true;
}

// Erasing an entry destroys its Node, along with the live containers it owns, so handles to it
// must not be used afterwards.
void Nodes::forget(const scene::Document* doc) {
  std::lock_guard lock(mutex_);
  std::erase_if(nodes_, [&](const auto& entry) { return entry.second->document == doc; });
}

void Nodes::forget(const void* target) { forgetTarget(target); }

void Nodes::forgetContents(const scene::Document* doc) {
  std::lock_guard lock(mutex_);
  // The layer root goes as well, since its kind is not Document; the next layerRoot call makes a
  // new one with a new serial.
  std::erase_if(nodes_, [&](const auto& entry) {
    return entry.second->document == doc && entry.second->kind != NodeKind::Document;
  });
  // The document's own settings stay where a plug-in holds them, with the new contents.
  if (auto it = nodes_.find(doc); it != nodes_.end() && it->second->documentSettings)
    *it->second->documentSettings = settingsContainer(doc->settings);
}

// Reads the tracks and children to find their nodes, so it has to run before the tree is
// destroyed.
void Nodes::forget(const scene::Object& tree) {
  std::lock_guard lock(mutex_);
  auto drop = [&](const scene::Object& object, auto& self) -> void {
    nodes_.erase(&object);
    for (const scene::Track& track : object.tracks) nodes_.erase(&track);
    for (const auto& child : object.children()) self(*child, self);
  };
  drop(tree, drop);
}

// Takes no lock, because settle for a document calls it with mutex_ already held. A node whose
// settings were never handed out live has nothing to give back.
void Nodes::settle(Node& node) {
  if (!node.live) return;
  if (scene::Settings* settings = Nodes::settings(reinterpret_cast<HxfNode*>(&node)))
    *settings = sceneSettings(*node.live);
}

// Needed before each save or other read of the settings. Looks nodes up without creating any:
// render data that has no node cannot have a live copy.
void Nodes::settle(scene::Document& doc) {
  std::lock_guard lock(mutex_);
  if (auto it = nodes_.find(&doc); it != nodes_.end() && it->second->documentSettings)
    doc.settings = sceneSettings(*it->second->documentSettings);
  for (const auto& rd : doc.renderData())
    if (auto it = nodes_.find(rd.get()); it != nodes_.end()) settle(*it->second);
}

// The opposite direction of settle. The containers are assigned in place rather than replaced, so
// pointers plug-ins hold to them stay valid.
void Nodes::refresh(scene::Document& doc) {
  std::lock_guard lock(mutex_);
  if (auto it = nodes_.find(&doc); it != nodes_.end() && it->second->documentSettings)
    *it->second->documentSettings = settingsContainer(doc.settings);
  for (const auto& rd : doc.renderData())
    if (auto it = nodes_.find(rd.get()); it != nodes_.end() && it->second->live)
      *it->second->live = settingsContainer(rd->settings);
}

// Scans the whole map, as it is keyed by address and not by serial. Serials start at 1 and count
// up, so 0 matches no node. The document must match too: a node outside any document is not found.
HxfNode* Nodes::find(const scene::Document* doc, uint64_t serial) {
  if (!doc) return nullptr;
  std::lock_guard lock(mutex_);
  for (const auto& [target, node] : nodes_)
    if (node->serial == serial && node->document == doc)
      return reinterpret_cast<HxfNode*>(node.get());
  return nullptr;
}

}  // namespace hexaform
