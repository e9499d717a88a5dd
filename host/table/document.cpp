// Document group: documents, render data, layers, views.
#include <algorithm>
#include <optional>

#include "../app/host.h"
#include "../scene/evaluate.h"
#include "groups.h"
#include "scene_values.h"
#include "stores.h"

namespace hexaform {

namespace document_group {

namespace {

Nodes& nodes() { return Host::current().nodes(); }

// Names the search with increments accepts besides name itself: name.N.
bool isIncrement(std::string_view candidate, std::string_view name) {
  if (candidate.size() <= name.size() + 1 || candidate.substr(0, name.size()) != name ||
      candidate[name.size()] != '.')
    return false;
  std::string_view number = candidate.substr(name.size() + 1);
  return number.find_first_not_of("0123456789") == std::string_view::npos;
}

struct Span {
  scene::Time first, last;
};

void widen(std::optional<Span>& span, const scene::Object& object) {
  for (const scene::Track& track : object.tracks) {
    if (track.keys.empty()) continue;
    // Keys are in increasing time: the first and the last bound the track.
    Span keys{track.keys.front().time, track.keys.back().time};
    span = span ? Span{std::min(span->first, keys.first), std::max(span->last, keys.last)} : keys;
  }
  for (const auto& child : object.children()) widen(span, *child);
}

// The document's range when no key bounds it.
Span usedSpan(const scene::Document& doc, const scene::Object* check) {
  std::optional<Span> span;
  if (check)
    widen(span, *check);
  else
    for (const auto& object : doc.objects()) widen(span, *object);
  return span.value_or(Span{doc.minTime, doc.maxTime});
}

}  // namespace

HxfNode* Alloc() {
  Host& host = Host::current();
  return host.nodes().handle(&host.documents().adopt(std::make_unique<scene::Document>()));
}

HxfNode* GetActiveRenderData(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d ? nodes().handle(*d, d->activeRenderData()) : nullptr;
}

HxfNode* GetFirstRenderData(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d && !d->renderData().empty() ? nodes().handle(*d, d->renderData().front().get())
                                       : nullptr;
}

void SetActiveRenderData(HxfNode* doc, HxfNode* rd) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return;
  const auto& all = d->renderData();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == Nodes::renderData(rd)) d->setActiveRenderData(i);
}

void InsertRenderDataLast(HxfNode* doc, HxfNode* rd) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return;
  if (auto owned = nodes().takeRenderData(rd)) nodes().moved(rd, d->addRenderData(*owned), *d);
}

HxfNode* SearchObject(HxfNode* doc, const HxfStringStore* name, Bool inc) {
  scene::Document* d = Nodes::document(doc);
  if (!d || !name) return nullptr;
  const std::string wanted = textToBytes(textOf(name));
  scene::Object* found = d->findObject(wanted);
  if (!found && inc)
    d->forEachObject([&](scene::Object& o) {
      if (!found && isIncrement(o.name, wanted)) found = &o;
    });
  return found ? nodes().handle(*d, found) : nullptr;
}

HxfNode* GetFirstObject(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d && !d->objects().empty() ? nodes().handle(*d, d->objects().front().get()) : nullptr;
}

void InsertObject(HxfNode* doc, HxfNode* op, HxfNode* parent, HxfNode*) {
  scene::Document* d = Nodes::document(doc);
  scene::Object* under = Nodes::object(parent);
  // A parent of another document would tear the tree apart.
  if (!d || (under && Nodes::of(parent)->document != d)) return;
  if (auto object = nodes().takeObject(op))
    nodes().placed(d->addObject(std::move(object), under), *d);
}

HxfNode* GetRenderBaseDraw(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d ? nodes().handle(*d, d->renderView()) : nullptr;
}

HxfNode* GetBaseDraw(HxfNode* doc, int32 index) {
  scene::Document* d = Nodes::document(doc);
  if (!d || index < 0 || size_t(index) >= d->views().size()) return nullptr;
  return nodes().handle(*d, d->views()[size_t(index)].get());
}

int32 GetBaseDrawCount(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d ? int32(d->views().size()) : 0;
}

Bool ExecutePasses(HxfNode* doc, HxfThread*, Bool, Bool, Bool, int32) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return false;
  for (const std::string& problem : scene::evaluate(*d))
    Host::current().journal().record("evaluation-problem", {{"text", problem}});
  return true;
}

void Flush(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  while (d && !d->objects().empty())
    if (auto going = d->removeObject(d->objects().back().get())) nodes().forget(*going);
}

void GetUsedMinTime(HxfNode* doc, HxfNode* check, HxfTime* result) {
  scene::Document* d = Nodes::document(doc);
  *result = timeStore(d ? hostTime(usedSpan(*d, Nodes::object(check)).first) : Time());
}

void GetUsedMaxTime(HxfNode* doc, HxfNode* check, HxfTime* result) {
  scene::Document* d = Nodes::document(doc);
  *result = timeStore(d ? hostTime(usedSpan(*d, Nodes::object(check)).last) : Time());
}

void SetRewind(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return;
  d->time = d->minTime;
  scene::evaluate(*d);
}

void ForceCreateBaseDraw(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  if (!d || !d->views().empty()) return;
  d->addView(scene::View());
  d->setRenderView(0);
}

HxfNode* RenderDataAlloc() {
  return nodes().adopt(std::make_unique<scene::RenderData>(scene::RenderData::defaults()));
}

HxfNode* LayerAlloc() { return nodes().adopt(std::make_unique<scene::Layer>()); }

}  // namespace document_group

template <>
const HxfDocumentGroup* hostGroup<HxfDocumentGroup>() {
  static const HxfDocumentGroup filled = [] {
    HxfDocumentGroup group{};
#define HXF_GROUP_NS document_group
#define HXF_GROUP_LIST "../../_api/table/document.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
