// List-object group: what every node of the host's scene hierarchy offers.
#include <algorithm>

#include "../hosting/host.h"
#include "../hosting/scene_values.h"
#include "../scene/channels.h"
#include "groups.h"
#include "parameters.h"
#include "stores.h"

namespace hexaform {

namespace list_object_group {

namespace {

// An object still in its document leaves it first.
void releaseObject(Host& host, HxfNode* op) {
  Node* node = Nodes::of(op);
  // releaseOwned is tried first, and its success ends the work here. What remains is an object
  // held by a document, so a node without one is left alone.
  if (host.nodes().releaseOwned(op) || !node->document) return;
  // `going` owns the removed object until the function returns, so the object is still alive while
  // forget is handed a reference to it.
  std::unique_ptr<scene::Object> going =
      node->document->removeObject(static_cast<scene::Object*>(node->target));
  if (going) host.nodes().forget(*going);
}

// A document's settings are its parameters.
Container documentSettings(const scene::Document& doc) {
  Container c;
  for (int32_t id : kDocumentParameters) c.set(id, *documentParameter(doc, id));
  return c;
}

// What a node's settings container holds: empty for nodes without settings.
Container settingsOf(HxfNode* node) {
  Host& host = Host::current();
  // Documents are tested first because their values are gathered from parameters, not from a
  // scene::Settings object.
  if (scene::Document* doc = Nodes::document(node)) return documentSettings(*doc);
  scene::Settings* settings = Nodes::settings(node);
  if (!settings) return Container();
  // Settling comes before the settings are read. SetData keeps the same order before it changes
  // them.
  host.nodes().settle(*Nodes::of(node));
  return settingsContainer(*settings);
}

// A material in its document leaves it first.
void releaseMaterial(Host& host, HxfNode* mat) {
  Node* node = Nodes::of(mat);
  if (host.nodes().releaseOwned(mat) || !node->document) return;
  // The address is saved before the removal, so nothing has to be read through the node
  // afterwards. forget gets it as a bare address and does not need the material itself.
  const void* target = node->target;
  if (node->document->removeMaterial(static_cast<scene::NamedSettings*>(node->target)))
    host.nodes().forget(target);
}

// The switch has no default, so a compiler can warn when a new node kind is not named here. The
// empty string after it covers such a kind at run time.
std::string typeNameOf(const Node& node) {
  switch (node.kind) {
    case NodeKind::Document:
      return "Document";
    case NodeKind::Object:
      return std::string(scene::typeName(static_cast<const scene::Object*>(node.target)->type));
    case NodeKind::RenderData:
      return "Render Settings";
    case NodeKind::View:
      return "View";
    case NodeKind::Layer:
      return "Layer";
    case NodeKind::Material:
      return "Material";
    case NodeKind::VideoPost:
      return "Video Post";
    case NodeKind::Multipass:
      return "Multipass";
    case NodeKind::Track:
      return "Track";
    case NodeKind::LayerRoot:
      return "Layers";
  }
  return "";
}

// A track in its object leaves it first.
void releaseTrack(Host& host, HxfNode* handle) {
  Node* node = Nodes::of(handle);
  // A track is reached through the object that owns it, not through the document, so a track
  // without an owner has nothing to leave.
  if (host.nodes().releaseOwned(handle) || !node->owner) return;
  const void* target = node->target;
  // The match is by address, not by channel. Tracks sit in a std::list, so erasing one leaves the
  // addresses of the others, and the handles that point at them, valid.
  std::erase_if(node->owner->tracks, [&](const scene::Track& t) { return &t == target; });
  host.nodes().forget(target);
}

// A null channel is read as the empty name, so the callers below need no null check of their own.
std::string channelOf(const HxfStringStore* channel) {
  return channel ? textToBytes(textOf(channel)) : std::string();
}

// The document's layer, and its index there; -1 when it is not one of them.
int32_t layerIndex(const scene::Document& doc, const scene::Layer* layer) {
  // Compares addresses, so a layer of another document, a layer with equal values or a null
  // pointer all give -1. SetLayerObject relies on this to refuse foreign layers.
  for (size_t i = 0; i < doc.layers.size(); ++i)
    if (&doc.layers[i] == layer) return int32_t(i);
  return -1;
}

HxfLayerData layerData(const scene::Layer& layer) {
  return {layer.visible, layer.render, layer.locked, {layer.color.r, layer.color.g, layer.color.b}};
}

}  // namespace

// Objects, materials and tracks need their own path because a document or object may hold them and
// must let go first. A null node is ignored.
void Free(HxfNode* node) {
  Host& host = Host::current();
  if (!node) return;
  switch (Nodes::of(node)->kind) {
    case NodeKind::Document:
      host.releaseDocument(Nodes::document(node));
      return;
    case NodeKind::Object:
      releaseObject(host, node);
      return;
    case NodeKind::Material:
      releaseMaterial(host, node);
      return;
    case NodeKind::Track:
      releaseTrack(host, node);
      return;
    default:
      // Render data, layers and views of a document stay the document's.
      host.nodes().releaseOwned(node);
      return;
  }
}

void GetData(HxfNode* node, HxfContainerStore* dst) {
  Container& out = containerOf(dst);
  // The assignment below replaces the whole container, id included, so the caller's id is saved
  // and put back. A container that came in with id 5 leaves with id 5 and the node's values.
  const int32_t id = out.id;
  out = settingsOf(node);
  out.id = id;
}

void SetData(HxfNode* node, const HxfContainerStore* src, Bool merge) {
  if (!src) return;
  if (scene::Document* doc = Nodes::document(node)) {
    // Parameters not given keep their values, with or without merge.
    const Container& given = containerOf(src);
    // The result of setDocumentParameter is not looked at, so a parameter that is refused does not
    // stop the ones after it.
    for (const auto* e = given.first(); e; e = given.next(e))
      setDocumentParameter(*doc, e->key, e->value);
    return;
  }
  scene::Settings* settings = Nodes::settings(node);
  if (!settings) return;
  Node& n = *Nodes::of(node);
  Host::current().nodes().settle(n);
  // The given values are converted before the settings are touched. Without merge they then
  // replace the old settings entirely, so anything not given is gone.
  scene::Settings given = sceneSettings(containerOf(src));
  if (merge)
    settings->merge(given);
  else
    *settings = std::move(given);
  // The live container is refilled in place, not replaced by a new one. The store that
  // GetDataInstance handed out points at this container, so callers who kept it see the new
  // values.
  if (n.live) *n.live = settingsContainer(*settings);
}

HxfContainerStore* GetDataInstance(HxfNode* node) {
  if (!node) return nullptr;
  Node& n = *Nodes::of(node);
  // Built on the first call and kept in the node, so later calls return the same store. The node
  // owns the container and liveStore merely points to it: callers must not free it.
  if (!n.live) {
    // Only render settings act on their node through it; for any other node it is a copy.
    n.live = std::make_unique<Container>(settingsOf(node));
    n.liveStore = {n.live.get(), nullptr};
  }
  return &n.liveStore;
}

int32 GetAllBits(HxfNode* node) { return node ? Nodes::of(node)->bits : 0; }
void SetAllBits(HxfNode* node, int32 bits) {
  if (node) Nodes::of(node)->bits = bits;
}

HxfNode* GetMain(HxfNode* node) {
  return node ? Host::current().nodes().handle(Nodes::of(node)->document) : nullptr;
}

// Initialises result in either case; a null node gives an empty text.
void GetTypeName(HxfNode* node, HxfStringStore* result) {
  initText(result, textFromBytes(node ? typeNameOf(*Nodes::of(node)) : ""));
}

HxfNode* GetFirstCTrack(HxfNode* node) {
  scene::Object* object = Nodes::object(node);
  if (!object || object->tracks.empty()) return nullptr;
  // The node table needs the owning object as well as the track, because a track's siblings and
  // its removal are found through that object.
  return Host::current().nodes().handle(Nodes::of(node)->document, *object,
                                        &object->tracks.front());
}

HxfNode* FindCTrack(HxfNode* node, const HxfStringStore* channel) {
  scene::Object* object = Nodes::object(node);
  scene::Track* track = object ? object->findTrack(channelOf(channel)) : nullptr;
  return track ? Host::current().nodes().handle(Nodes::of(node)->document, *object, track)
               : nullptr;
}

HxfNode* TrackAlloc(const HxfStringStore* channel) {
  std::string name = channelOf(channel);
  // Refuses names that are not channels of the scene. The new track has no keys and belongs to the
  // node table until InsertTrackSorted takes it over.
  if (!scene::isChannel(name)) return nullptr;
  return Host::current().nodes().adopt(std::make_unique<scene::Track>(scene::Track{name, {}}));
}

Bool InsertTrackSorted(HxfNode* node, HxfNode* track) {
  scene::Object* object = Nodes::object(node);
  scene::Track* given = Nodes::track(track);
  // An object has at most one track per channel, so a second one is refused. The check comes
  // before takeTrack, so a refused track still belongs to its handle and the caller can free it.
  if (!object || !given || object->findTrack(given->channel)) return false;
  Nodes& nodes = Host::current().nodes();
  std::unique_ptr<scene::Track> owned = nodes.takeTrack(track);
  // takeTrack yields nothing when the handle does not own its track, for example when the track
  // already sits in an object.
  if (!owned) return false;
  // Finds the first track with a greater channel name and inserts before it, which keeps a sorted
  // list sorted. With tracks "a" and "c", a new "b" stops at "c" and lands between them; a new "d"
  // finds none and goes to the end.
  auto at = std::find_if(object->tracks.begin(), object->tracks.end(),
                         [&](const scene::Track& t) { return t.channel > owned->channel; });
  scene::Track& placed = *object->tracks.insert(at, std::move(*owned));
  // The track was moved into a new list element, so its address changed. The handle is pointed at
  // that element and given its owner; without the owner, releaseTrack and the sibling search could
  // not find the track.
  nodes.moved(track, &placed, Nodes::of(node)->document);
  Nodes::of(track)->owner = object;
  return true;
}

int32 GetKeyCount(HxfNode* track) {
  scene::Track* t = Nodes::track(track);
  return t ? int32(t->keys.size()) : 0;
}

Bool GetKey(HxfNode* track, int32 index, HxfTime* time, double* value, int32* interpolation) {
  scene::Track* t = Nodes::track(track);
  // The negative test comes before the cast to size_t, and valid indices run from 0 to the key
  // count minus one. Outputs are left untouched on failure, and null outputs are skipped on
  // success.
  if (!t || index < 0 || size_t(index) >= t->keys.size()) return false;
  const scene::Key& key = t->keys[size_t(index)];
  if (time) *time = timeStore(hostTime(key.time));
  if (value) *value = key.value;
  if (interpolation)
    *interpolation =
        key.interpolation == scene::Interpolation::Step ? INTERPOLATION_STEP : INTERPOLATION_LINEAR;
  return true;
}

Bool SetKey(HxfNode* track, const HxfTime* time, double value, int32 interpolation) {
  scene::Track* t = Nodes::track(track);
  // Both a null time and a time that sceneTime cannot convert end up as an empty optional, so one
  // check below covers them.
  std::optional<scene::Time> at = time ? sceneTime(timeOf(*time)) : std::nullopt;
  if (!t || !at) return false;
  // Any interpolation value other than INTERPOLATION_STEP is stored as linear. GetKey mirrors this
  // by reporting everything but Step as linear.
  t->setKey({*at, value,
             interpolation == INTERPOLATION_STEP ? scene::Interpolation::Step
                                                 : scene::Interpolation::Linear});
  return true;
}

Bool DelKey(HxfNode* track, int32 index) {
  scene::Track* t = Nodes::track(track);
  if (!t || index < 0 || size_t(index) >= t->keys.size()) return false;
  // Later keys move down by one, so a caller deleting several by index should go from the highest
  // to the lowest.
  t->keys.erase(t->keys.begin() + index);
  return true;
}

HxfNode* GetLayerObject(HxfNode* node, HxfNode*) {
  scene::Object* object = Nodes::object(node);
  scene::Document* doc = object ? Nodes::of(node)->document : nullptr;
  // An object stores its layer as an index into the document's layers, with -1 for none. An index
  // past the end is also treated as no layer.
  if (!doc || object->layer < 0 || size_t(object->layer) >= doc->layers.size()) return nullptr;
  return Host::current().nodes().handle(*doc, &doc->layers[size_t(object->layer)]);
}

Bool SetLayerObject(HxfNode* node, HxfNode* layer) {
  scene::Object* object = Nodes::object(node);
  scene::Document* doc = object ? Nodes::of(node)->document : nullptr;
  if (!doc) return false;
  // A null layer takes the object off its layer and counts as success. A layer the document does
  // not hold fails below and leaves the old assignment as it was.
  if (!layer) {
    object->layer = -1;
    return true;
  }
  int32_t index = layerIndex(*doc, Nodes::layer(layer));
  if (index < 0) return false;
  object->layer = index;
  return true;
}

Bool GetLayerData(HxfNode* node, HxfNode* doc, HxfLayerData* data) {
  if (!data) return false;
  // Accepts a layer itself, or an object whose layer is then looked up. An object without a layer
  // gives false and leaves data unchanged.
  if (scene::Layer* layer = Nodes::layer(node)) {
    *data = layerData(*layer);
    return true;
  }
  HxfNode* layer = GetLayerObject(node, doc);
  if (!layer) return false;
  *data = layerData(*Nodes::layer(layer));
  return true;
}

Bool SetLayerData(HxfNode* node, const HxfLayerData* data) {
  // Unlike GetLayerData, this takes a layer node and nothing else; an object is not followed to
  // its layer.
  scene::Layer* layer = Nodes::layer(node);
  if (!layer || !data) return false;
  layer->visible = data->view;
  layer->render = data->render;
  layer->locked = data->locked;
  layer->color = {data->color.x, data->color.y, data->color.z};
  return true;
}

Bool SetKeyframeSelection(HxfNode* node, const HxfStringStore* channel, Bool selected) {
  if (!node) return false;
  std::set<std::string>& selection = Nodes::of(node)->keyframeSelection;
  std::string name = channelOf(channel);
  // The result tells whether the selection changed. Selecting "x" twice gives true, then false;
  // deselecting a channel that was not selected gives false. The channel is not checked against
  // the node's tracks.
  return selected ? selection.insert(name).second : selection.erase(name) > 0;
}

Bool FindKeyframeSelection(HxfNode* node, const HxfStringStore* channel) {
  return node && Nodes::of(node)->keyframeSelection.count(channelOf(channel)) > 0;
}

void ClearKeyframeSelection(HxfNode* node) {
  if (node) Nodes::of(node)->keyframeSelection.clear();
}

Bool KeyframeSelectionContent(HxfNode* node) {
  return node && !Nodes::of(node)->keyframeSelection.empty();
}

Bool Edit(HxfNode*) { return false; }

Bool GetIcon(HxfNode*, HxfIconData*) { return false; }

Bool IsAnimatedParameter(HxfNode* node, const HxfStringStore* channel) {
  scene::Object* object = Nodes::object(node);
  const scene::Track* track = object ? object->findTrack(channelOf(channel)) : nullptr;
  // A track that exists but holds no keys does not count as animation.
  return track && !track->keys.empty();
}

Bool AddEventNotification(HxfNode* node, HxfNode* listener, int32 type, int32 flags) {
  // Notifications are keyed by listener and type, so adding the same pair again gives false. The
  // flags go to the journal but are not part of the key, and failed attempts are journaled too.
  bool added = node && listener && Nodes::of(node)->notifications.insert({listener, type}).second;
  Host::current().journal().record("add-notification",
                                   {{"type", type}, {"flags", flags}, {"result", added}});
  return added;
}

Bool RemoveEventNotification(HxfNode* node, HxfNode* listener, int32 type) {
  // The pair must match what was added, listener and type both; the other types of the same
  // listener stay registered.
  bool removed = node && Nodes::of(node)->notifications.erase({listener, type}) > 0;
  Host::current().journal().record("remove-notification", {{"type", type}, {"result", removed}});
  return removed;
}

HxfNode* Alloc(int32 type) {
  // Each kind is made as its own group makes it.
  const HxfDocumentGroup& documents = *hostGroup<HxfDocumentGroup>();
  switch (type) {
    case NODE_TYPE_DOCUMENT:
      return documents.Alloc();
    case NODE_TYPE_RENDERDATA:
      return documents.RenderDataAlloc();
    case NODE_TYPE_LAYER:
      return documents.LayerAlloc();
    case NODE_TYPE_MATERIAL:
      return documents.MaterialAlloc();
    case NODE_TYPE_VIDEOPOST:
      return documents.VideoPostAlloc();
    case NODE_TYPE_MULTIPASS:
      return documents.MultipassAlloc();
    default:
      // Any other type is passed on as an object type, and the object group decides whether it can
      // make one.
      return hostGroup<HxfObjectGroup>()->Alloc(type);
  }
}

}  // namespace list_object_group

template <>
const HxfListObjectGroup* hostGroup<HxfListObjectGroup>() {
  // The lambda runs once, on the first call, and C++ makes other threads wait for it. Later calls
  // return the same address, so callers may keep the pointer.
  static const HxfListObjectGroup filled = [] {
    HxfListObjectGroup group{};
#define HXF_GROUP_NS list_object_group
#define HXF_GROUP_LIST "hxf_table/list_object.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
