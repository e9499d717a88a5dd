// The handles the table hands out for the scene's nodes (documents, objects, render data,
// views, layers), and what the host keeps for a node beside the scene: its bits, the name it
// last answered, its live settings.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "../scene/document.h"
#include "../value/container.h"
#include "../value/text.h"
#include "hxf_boundary.h"

namespace hexaform {

// Materials, video posts and multipasses are named settings (scene::NamedSettings).
// A track's node knows the object it animates; the layer root stands for a document's layers.
enum class NodeKind {
  Document,
  Object,
  RenderData,
  View,
  Layer,
  Material,
  VideoPost,
  Multipass,
  Track,
  LayerRoot
};

struct Node {
  NodeKind kind;
  void* target;
  // The document the node lives in; null while a plug-in owns it outside any document.
  scene::Document* document;
  uint64_t serial;                 // what links to the node hold
  scene::Object* owner = nullptr;  // of a track: the object it animates
  int32_t bits = 0;
  uint64_t nodeBits = 0;
  // The name last handed out, and the store it was handed out through.
  Text name;
  HxfStringStore nameStore{};
  // Handed out for live access; the render settings take it back before they are read.
  std::unique_ptr<Container> live;
  HxfContainerStore liveStore{};
  // Of a document: its settings (scene::Document::settings) handed out for live access; taken
  // back, as the live settings are, before anyone reads them.
  std::unique_ptr<Container> documentSettings;
  HxfContainerStore documentSettingsStore{};
  // What a plug-in keeps with the node.
  Container customData;
  // Channels whose keys are selected in the editor.
  std::set<std::string> keyframeSelection;
  // Event notifications asked for: listener and event type.
  std::set<std::pair<HxfNode*, int32>> notifications;

  Node(NodeKind kind, void* target, scene::Document* document, uint64_t serial);
  Node(const Node&) = delete;
};

class Nodes {
 public:
  HxfNode* handle(scene::Document* doc);
  HxfNode* handle(scene::Document& doc, scene::Object* object);
  HxfNode* handle(scene::Document& doc, scene::RenderData* rd);
  HxfNode* handle(scene::Document& doc, scene::View* view);
  HxfNode* handle(scene::Document& doc, scene::Layer* layer);
  // doc is null for the tracks of an object a plug-in owns.
  HxfNode* handle(scene::Document* doc, scene::Object& owner, scene::Track* track);
  HxfNode* layerRoot(scene::Document& doc);
  // doc is null for the parts of render data a plug-in owns.
  HxfNode* handle(scene::Document* doc, NodeKind kind, scene::NamedSettings* named);

  // The node behind a handle, and the scene thing when it is of that kind (null otherwise).
  static Node* of(HxfNode* handle) { return reinterpret_cast<Node*>(handle); }
  static scene::Document* document(HxfNode* handle);
  static scene::Object* object(HxfNode* handle);
  static scene::RenderData* renderData(HxfNode* handle);
  static scene::View* view(HxfNode* handle);
  static scene::NamedSettings* named(HxfNode* handle, NodeKind kind);
  static scene::Track* track(HxfNode* handle);
  static scene::Layer* layer(HxfNode* handle);
  // The document whose layer root this is, or null.
  static scene::Document* layerRootDocument(HxfNode* handle);
  // The settings of render data or of named settings; null for other nodes.
  static scene::Settings* settings(HxfNode* handle);

  // What a plug-in owns outside any document.
  HxfNode* adopt(std::unique_ptr<scene::Object> object);
  HxfNode* adopt(std::unique_ptr<scene::RenderData> rd);
  HxfNode* adopt(std::unique_ptr<scene::Layer> layer);
  HxfNode* adopt(NodeKind kind, std::unique_ptr<scene::NamedSettings> named);
  HxfNode* adopt(std::unique_ptr<scene::Track> track);
  // Hands an owned object or render data over to a document; null when the plug-in does not
  // own it on its own.
  std::unique_ptr<scene::Object> takeObject(HxfNode* handle);
  std::unique_ptr<scene::RenderData> takeRenderData(HxfNode* handle);
  std::unique_ptr<scene::NamedSettings> takeNamed(HxfNode* handle, NodeKind kind);
  std::unique_ptr<scene::Track> takeTrack(HxfNode* handle);
  std::unique_ptr<scene::Layer> takeLayer(HxfNode* handle);
  // The node of something a document took over (as a copy) now lives at target.
  void moved(HxfNode* handle, void* target, scene::Document* doc);
  // Marks an object tree as living in doc now.
  void placed(const scene::Object& tree, scene::Document& doc);
  // Marks the video posts and multipasses of rd as living in doc now.
  void placed(const scene::RenderData& rd, scene::Document& doc);
  // Destroys what a plug-in owns outside documents; false when it owns no such thing.
  bool releaseOwned(HxfNode* handle);

  // Forgets the nodes of a document, or of an object tree, that is going.
  void forget(const scene::Document* doc);
  void forget(const scene::Object& tree);
  void forget(const void* target);
  // Forgets the nodes of what doc holds, the document's own node kept (its contents changed
  // as a whole, by undo or a read).
  void forgetContents(const scene::Document* doc);

  // Takes the live settings back into the render data, before anyone reads them.
  void settle(scene::Document& doc);
  void settle(Node& node);
  // The host changed doc itself: the live settings plug-ins hold show its settings again, so
  // that the next settle does not put back what they held before.
  void refresh(scene::Document& doc);

  // The node of doc a link holds, if it is still there.
  HxfNode* find(const scene::Document* doc, uint64_t serial);

 private:
  HxfNode* handle(NodeKind kind, void* target, scene::Document* doc);
  // Forgets one node; true, for the release that made it go.
  bool forgetTarget(const void* target);
  template <class T>
  std::unique_ptr<T> take(std::vector<std::unique_ptr<T>>& owned, HxfNode* handle);

  std::mutex mutex_;
  std::unordered_map<const void*, std::unique_ptr<Node>> nodes_;
  uint64_t nextSerial_ = 1;
  std::vector<std::unique_ptr<scene::Object>> objects_;
  std::vector<std::unique_ptr<scene::RenderData>> renderData_;
  std::vector<std::unique_ptr<scene::Layer>> layers_;
  std::vector<std::unique_ptr<scene::NamedSettings>> named_;
  std::vector<std::unique_ptr<scene::Track>> tracks_;
};

}  // namespace hexaform
