// List-object group: what every node of the host's scene hierarchy offers.
#include "../app/host.h"
#include "groups.h"
#include "parameters.h"
#include "scene_values.h"
#include "stores.h"

namespace hexaform {

namespace list_object_group {

namespace {

// An object still in its document leaves it first.
void releaseObject(Host& host, HxfNode* op) {
  Node* node = Nodes::of(op);
  if (host.nodes().releaseOwned(op) || !node->document) return;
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
  if (scene::Document* doc = Nodes::document(node)) return documentSettings(*doc);
  scene::Settings* settings = Nodes::settings(node);
  if (!settings) return Container();
  host.nodes().settle(*Nodes::of(node));
  return settingsContainer(*settings);
}

// A material in its document leaves it first.
void releaseMaterial(Host& host, HxfNode* mat) {
  Node* node = Nodes::of(mat);
  if (host.nodes().releaseOwned(mat) || !node->document) return;
  const void* target = node->target;
  if (node->document->removeMaterial(static_cast<scene::NamedSettings*>(node->target)))
    host.nodes().forget(target);
}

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
  }
  return "";
}

}  // namespace

void Free(HxfNode* node) {
  Host& host = Host::current();
  if (!node) return;
  switch (Nodes::of(node)->kind) {
    case NodeKind::Document:
      releaseDocument(host, Nodes::document(node));
      return;
    case NodeKind::Object:
      releaseObject(host, node);
      return;
    case NodeKind::Material:
      releaseMaterial(host, node);
      return;
    default:
      // Render data, layers and views of a document stay the document's.
      host.nodes().releaseOwned(node);
      return;
  }
}

void GetData(HxfNode* node, HxfContainerStore* dst) {
  Container& out = containerOf(dst);
  const int32_t id = out.id;
  out = settingsOf(node);
  out.id = id;
}

void SetData(HxfNode* node, const HxfContainerStore* src, Bool merge) {
  if (!src) return;
  if (scene::Document* doc = Nodes::document(node)) {
    // Parameters not given keep their values, with or without merge.
    const Container& given = containerOf(src);
    for (const auto* e = given.first(); e; e = given.next(e))
      setDocumentParameter(*doc, e->key, e->value);
    return;
  }
  scene::Settings* settings = Nodes::settings(node);
  if (!settings) return;
  Node& n = *Nodes::of(node);
  Host::current().nodes().settle(n);
  scene::Settings given = sceneSettings(containerOf(src));
  if (merge)
    settings->merge(given);
  else
    *settings = std::move(given);
  if (n.live) *n.live = settingsContainer(*settings);
}

HxfContainerStore* GetDataInstance(HxfNode* node) {
  if (!node) return nullptr;
  Node& n = *Nodes::of(node);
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

void GetTypeName(HxfNode* node, HxfStringStore* result) {
  initText(result, textFromBytes(node ? typeNameOf(*Nodes::of(node)) : ""));
}

}  // namespace list_object_group

template <>
const HxfListObjectGroup* hostGroup<HxfListObjectGroup>() {
  static const HxfListObjectGroup filled = [] {
    HxfListObjectGroup group{};
#define HXF_GROUP_NS list_object_group
#define HXF_GROUP_LIST "../../_api/table/list_object.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
