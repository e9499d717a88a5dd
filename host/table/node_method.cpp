// Node-method group: clones, parameters, descriptions, names and the neighbours of a node.
#include <deque>
#include <list>

#include "../hosting/host.h"
#include "description.h"
#include "groups.h"
#include "handles.h"
#include "node_streams.h"
#include "parameters.h"
#include "stores.h"

namespace hexaform {

namespace node_method_group {

namespace {

Nodes& nodes() { return Host::current().nodes(); }

// Returns a pointer into the scene item itself, so GetName can read and SetName can write through
// the same lookup. A track answers with its channel, and a layer root has no name.
std::string* nameOf(const Node& node) {
  switch (node.kind) {
    case NodeKind::Document:
      return &static_cast<scene::Document*>(node.target)->name;
    case NodeKind::Object:
      return &static_cast<scene::Object*>(node.target)->name;
    case NodeKind::RenderData:
      return &static_cast<scene::RenderData*>(node.target)->name;
    case NodeKind::View:
      return &static_cast<scene::View*>(node.target)->name;
    case NodeKind::Layer:
      return &static_cast<scene::Layer*>(node.target)->name;
    case NodeKind::Material:
    case NodeKind::VideoPost:
    case NodeKind::Multipass:
      return &static_cast<scene::NamedSettings*>(node.target)->name;
    case NodeKind::Track:
      return &static_cast<scene::Track*>(node.target)->channel;
    case NodeKind::LayerRoot:
      return nullptr;
  }
  return nullptr;
}

// The item `step` places from target in list, or null.
template <class T>
T* neighbour(const std::vector<std::unique_ptr<T>>& list, const void* target, int step) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == target) {
      // A step of -1 becomes the largest size_t, and unsigned addition wraps around. From index 2
      // it gives 1; from index 0 it gives a huge value that fails the size check, so one test
      // covers both ends.
      size_t at = i + size_t(step);
      return at < list.size() ? list[at].get() : nullptr;
    }
  return nullptr;
}

scene::NamedSettings* neighbour(const std::list<scene::NamedSettings>& list, const void* target,
                                int step) {
  // A std::list has no indices, so the walk compares addresses. Here step counts by its sign
  // alone: negative means one back, anything else one forward.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (&*it == target) {
      // Stepping back from the first element is undefined, so begin is tested before std::prev.
      // The const_cast is there because the list arrives const while handles need a mutable item.
      if (step < 0)
        return it == list.begin() ? nullptr : const_cast<scene::NamedSettings*>(&*std::prev(it));
      auto next = std::next(it);
      return next == list.end() ? nullptr : const_cast<scene::NamedSettings*>(&*next);
    }
  return nullptr;
}

scene::Layer* neighbour(std::deque<scene::Layer>& layers, const void* target, int step) {
  for (size_t i = 0; i < layers.size(); ++i)
    if (&layers[i] == target) {
      // Same wrapping arithmetic as for the vector: index 0 with step -1 fails the size check and
      // gives null.
      size_t at = i + size_t(step);
      return at < layers.size() ? &layers[at] : nullptr;
    }
  return nullptr;
}

// The list of render data of doc that holds target, or null.
const std::list<scene::NamedSettings>* renderListOf(const scene::Document& doc, const void* target,
                                                    NodeKind kind) {
  // The node carries its document but not the render data it sits in, so the lists of all render
  // data are searched by address.
  for (const auto& rd : doc.renderData()) {
    const auto& list = kind == NodeKind::VideoPost ? rd->videoPosts : rd->multipasses;
    for (const scene::NamedSettings& named : list)
      if (&named == target) return &list;
  }
  return nullptr;
}

HxfNode* trackSibling(const Node& node, int step) {
  // A track that has been allocated but not yet inserted has no owner, and so no siblings.
  if (!node.owner) return nullptr;
  std::list<scene::Track>& tracks = node.owner->tracks;
  for (auto it = tracks.begin(); it != tracks.end(); ++it)
    if (&*it == node.target) {
      // The start is tested before std::prev for the same reason as above; the end is tested after
      // stepping, since std::next may land on it.
      if (step < 0 && it == tracks.begin()) return nullptr;
      auto at = step < 0 ? std::prev(it) : std::next(it);
      return at == tracks.end() ? nullptr : nodes().handle(node.document, *node.owner, &*at);
    }
  return nullptr;
}

HxfNode* sibling(HxfNode* handle, int step) {
  Node* node = Nodes::of(handle);
  if (!node) return nullptr;
  if (node->kind == NodeKind::Document) {
    // A document's neighbours are the open documents beside it. With three open, the last has
    // index 2; step 1 gives 3, which is not below 3, so the search ends with null.
    std::vector<scene::Document*> open = Host::current().documents().openDocuments();
    for (size_t i = 0; i < open.size(); ++i)
      if (open[i] == node->target && i + size_t(step) < open.size())
        return nodes().handle(open[i + size_t(step)]);
    return nullptr;
  }
  // Tracks are handled before the document check because their siblings come from the owning
  // object.
  if (node->kind == NodeKind::Track) return trackSibling(*node, step);
  scene::Document* doc = node->document;
  // A node that is in no document has no neighbours, for example a fresh clone.
  if (!doc) return nullptr;
  switch (node->kind) {
    case NodeKind::Object: {
      auto* object = static_cast<scene::Object*>(node->target);
      // An object without a parent is at the top level, so its siblings are the document's own
      // objects and not some parent's children.
      const auto& list = object->parent() ? object->parent()->children() : doc->objects();
      return nodes().handle(*doc, neighbour(list, object, step));
    }
    case NodeKind::RenderData:
      return nodes().handle(*doc, neighbour(doc->renderData(), node->target, step));
    case NodeKind::View:
      return nodes().handle(*doc, neighbour(doc->views(), node->target, step));
    case NodeKind::Material:
      return nodes().handle(doc, node->kind, neighbour(doc->materials(), node->target, step));
    case NodeKind::Layer:
      return nodes().handle(*doc, neighbour(doc->layers, node->target, step));
    case NodeKind::VideoPost:
    case NodeKind::Multipass: {
      const auto* list = renderListOf(*doc, node->target, node->kind);
      return list ? nodes().handle(doc, node->kind, neighbour(*list, node->target, step)) : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

HxfNode* GetClone(HxfNode* node, int32, HxfAliasTrans*) {
  Host& host = Host::current();
  if (scene::Document* doc = Nodes::document(node)) {
    // Settled before copying, so that the clone is taken from settled data. The new document goes
    // to the host's document list, while the other clones below belong to the node table and are
    // not inserted anywhere.
    host.nodes().settle(*doc);
    return host.nodes().handle(&host.documents().adopt(scene::clone(*doc)));
  }
  if (scene::Object* object = Nodes::object(node)) return host.nodes().adopt(object->cloneTree());
  if (scene::RenderData* rd = Nodes::renderData(node)) {
    host.nodes().settle(*Nodes::of(node));
    return host.nodes().adopt(std::make_unique<scene::RenderData>(*rd));
  }
  // Render data also has settings, so its branch has to come first: the cast to NamedSettings is
  // right just for the kinds left over here, such as materials, video posts and multipasses.
  if (Node* n = Nodes::of(node); n && Nodes::settings(node)) {
    host.nodes().settle(*n);
    return host.nodes().adopt(n->kind, std::make_unique<scene::NamedSettings>(
                                           *static_cast<scene::NamedSettings*>(n->target)));
  }
  return nullptr;
}

// Every parameter read and write is journaled with the flags it came with: what a caller passes
// (the document accessors, a wizard acting for the user) is part of its contract.
bool journaledParameter(const char* event, HxfNode* node, const std::vector<HxfDescLevel>& levels,
                        int32 flags, bool done) {
  nlohmann::json ids = nlohmann::json::array();
  // The whole id path is recorded, one entry per level. The function returns `done` unchanged, so
  // callers can end with it.
  for (const HxfDescLevel& level : levels) ids.push_back(level.id);
  const char* kind = Nodes::document(node) ? "document" : Nodes::object(node) ? "object" : "other";
  Host::current().journal().record(
      event, {{"node", kind}, {"id", ids}, {"flags", flags}, {"result", done}});
  return done;
}

Bool GetParameter(HxfNode* node, const HxfDescIDStore* id, HxfVariantStore* value, int32 flags) {
  const std::vector<HxfDescLevel>& levels = levelsOf(id);
  std::optional<Variant> found;
  // Document parameters have a single level; a deeper id on a document finds nothing. Objects get
  // the full path, which is looked up in their user data.
  if (scene::Document* doc = Nodes::document(node); doc && levels.size() == 1)
    found = documentParameter(*doc, levels[0].id);
  else if (scene::Object* object = Nodes::object(node))
    found = userDataParameter(*object, levels);
  // A null value is allowed and turns the call into a test of whether the parameter exists. Moving
  // the variant out leaves the optional engaged, so has_value below still tells whether it was
  // found.
  if (found && value) variantOf(value) = std::move(*found);
  return journaledParameter("parameter-get", node, levels, flags, found.has_value());
}

Bool SetParameter(HxfNode* node, const HxfDescIDStore* id, const HxfVariantStore* value,
                  int32 flags) {
  const std::vector<HxfDescLevel>& levels = levelsOf(id);
  bool done = false;
  // A missing value fails without touching the node, but the call still reaches the journal.
  if (!value)
    done = false;
  else if (scene::Document* doc = Nodes::document(node); doc && levels.size() == 1)
    done = setDocumentParameter(*doc, levels[0].id, variantOf(value));
  else if (scene::Object* object = Nodes::object(node))
    done = setUserDataParameter(*object, levels, variantOf(value));
  return journaledParameter("parameter-set", node, levels, flags, done);
}

HxfDescription* GetDynamicDescription(HxfNode* node) {
  // An object's user data is its dynamic description: the object stands for it.
  return Nodes::object(node) ? reinterpret_cast<HxfDescription*>(node) : nullptr;
}

const HxfStringStore* GetName(HxfNode* node) {
  const std::string* own = node ? nameOf(*Nodes::of(node)) : nullptr;
  if (!own) return emptyText();
  Node& n = *Nodes::of(node);
  n.name = textFromBytes(*own);
  n.nameStore = {&n.name, nullptr};
  return &n.nameStore;
}

void SetName(HxfNode* node, const HxfStringStore* name) {
  // A track's name is its channel: it is not renamed.
  if (!node || !name || Nodes::track(node)) return;
  // nameOf gives null for a layer root, which is then left as it is.
  if (std::string* own = nameOf(*Nodes::of(node))) *own = textToBytes(textOf(name));
}

HxfNode* GetNext(HxfNode* node) { return sibling(node, 1); }
HxfNode* GetPred(HxfNode* node) { return sibling(node, -1); }

HxfNode* GetUp(HxfNode* node) {
  scene::Object* object = Nodes::object(node);
  scene::Document* doc = object ? Nodes::of(node)->document : nullptr;
  return doc ? nodes().handle(*doc, object->parent()) : nullptr;
}

HxfNode* GetDown(HxfNode* node) {
  scene::Object* object = Nodes::object(node);
  scene::Document* doc = object ? Nodes::of(node)->document : nullptr;
  // Checked before front(), which is undefined on an empty list.
  if (!doc || object->children().empty()) return nullptr;
  return nodes().handle(*doc, object->children().front().get());
}

Bool GetNBit(HxfNode* node, int32 bit) {
  // The range test comes first because shifting a 64-bit value by 64 or more, or by a negative
  // count, is undefined.
  return node && bit >= 0 && bit < 64 && (Nodes::of(node)->nodeBits >> bit & 1);
}

Bool ChangeNBit(HxfNode* node, int32 bit, int32 control) {
  if (!node || bit < 0 || bit >= 64) return false;
  uint64_t& bits = Nodes::of(node)->nodeBits;
  // The mask starts from a 64-bit one, since shifting a plain int could not reach the upper bits.
  const uint64_t before = bits, mask = uint64_t{1} << bit;
  switch (control) {
    case NBITCONTROL_SET:
      bits |= mask;
      break;
    case NBITCONTROL_CLEAR:
      bits &= ~mask;
      break;
    case NBITCONTROL_TOGGLE:
      bits ^= mask;
      break;
    default:
      return false;
  }
  // Reports whether the bit changed, not whether the call was valid. With bits at 4, setting bit 2
  // gives mask 4 and leaves 4, so the result is false; toggling it gives 0 and true.
  return bits != before;
}

HxfNode* GetFirst(HxfNode* head) {
  // Works on the layer root alone, the node that stands for the head of a document's layer list.
  scene::Document* doc = Nodes::layerRootDocument(head);
  return doc && !doc->layers.empty() ? nodes().handle(*doc, &doc->layers.front()) : nullptr;
}

void InsertLast(HxfNode* head, HxfNode* node) {
  scene::Document* doc = Nodes::layerRootDocument(head);
  if (!doc) return;
  // Nothing is inserted unless the handle owns its layer, so a layer already in a document is not
  // added a second time.
  if (auto layer = nodes().takeLayer(node)) {
    // Adding at the end of a deque keeps the addresses of the existing layers, and their indices
    // stay the same, so handles and the layer numbers stored in objects remain right. The inserted
    // layer has a new address, so its handle is updated next.
    doc->layers.push_back(std::move(*layer));
    nodes().moved(node, &doc->layers.back(), doc);
  }
}

Bool Read(HxfNode* node, HxfHyperFile* hf, int32, int32) {
  std::string warning;
  return node && hf && readNodeData(node, *objectOf(hf), warning);
}

Bool Write(HxfNode* node, HxfHyperFile* hf) {
  return node && hf && writeNodeData(node, *objectOf(hf));
}

Bool ReadObject(HxfNode* node, HxfHyperFile* hf, Bool readHeader) {
  std::string warning;
  return node && hf && readNodeObject(node, *objectOf(hf), readHeader, warning);
}

Bool WriteObject(HxfNode* node, HxfHyperFile* hf) {
  return node && hf && writeNodeObject(node, *objectOf(hf));
}

void GetCustomData(HxfNode* node, HxfContainerStore* result) {
  Container& out = containerOf(result);
  // Replaces the whole container; a null node gives an empty one.
  out = node ? Nodes::of(node)->customData : Container();
}

void SetCustomData(HxfNode* node, const HxfContainerStore* data) {
  if (node && data) Nodes::of(node)->customData = containerOf(data);
}

Bool GetDescription(HxfNode*, HxfNodeDescription*, int32) { return false; }

// Parameters are reported as enabled for any node and id.
Bool GetEnabling(HxfNode*, const HxfDescIDStore*, const HxfVariantStore*, int32) { return true; }

Bool TranslateDescID(HxfNode*, const HxfDescIDStore*, HxfDescIDStore*, HxfNode** owner) {
  // Cleared even though the call fails, so the caller does not go on with an unset pointer.
  if (owner) *owner = nullptr;
  return false;
}

int32 GetInfo(HxfNode*) { return 0; }

}  // namespace node_method_group

template <>
const HxfNodeMethodGroup* hostGroup<HxfNodeMethodGroup>() {
  static const HxfNodeMethodGroup filled = [] {
    HxfNodeMethodGroup group{};
#define HXF_GROUP_NS node_method_group
#define HXF_GROUP_LIST "hxf_table/node_method.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
