// Document group: documents, render data, layers, views.
#include <algorithm>
#include <list>
#include <optional>

#include "../hosting/host.h"
#include "../hosting/scene_values.h"
#include "../scene/evaluate.h"
#include "../value/text.h"
#include "groups.h"
#include "hxf_document_codes.h"
#include "stores.h"

namespace hexaform {

namespace document_group {

namespace {

// Looked up on every call instead of being kept in a variable, so each function works on the node
// table of whichever host is current at that moment.
Nodes& nodes() { return Host::current().nodes(); }

// Names the search with increments accepts besides name itself: name.N.
bool isIncrement(std::string_view candidate, std::string_view name) {
  // The length is tested first, which makes reading the character at name.size() valid. For the
  // name "Cube" a candidate needs at least 6 characters: "Cube.1" passes, while "Cube." with its 5
  // is refused, so the number is never empty.
  if (candidate.size() <= name.size() + 1 || candidate.substr(0, name.size()) != name ||
      candidate[name.size()] != '.')
    return false;
  std::string_view number = candidate.substr(name.size() + 1);
  // The digits are only checked and never converted, so a long number cannot overflow. "Cube.12"
  // is accepted; "Cube.1a" and "Cube.1.2" are not.
  return number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Both ends belong to the range; a single key gives a span whose first and last are equal.
struct Span {
  scene::Time first, last;
};

// Walks the object and everything below it, growing one span shared by the whole recursion. The
// span stays empty until a track with keys turns up, which lets the caller tell "no keys at all"
// from a range that happens to start at zero.
void widen(std::optional<Span>& span, const scene::Object& object) {
  for (const scene::Track& track : object.tracks) {
    if (track.keys.empty()) continue;
    // Keys are in increasing time: the first and the last bound the track.
    Span keys{track.keys.front().time, track.keys.back().time};
    // The first keyed track sets the span as it is; later ones can only stretch it. Tracks keyed
    // from 2 to 5 and from 0 to 3 end up as 0 to 5.
    span = span ? Span{std::min(span->first, keys.first), std::max(span->last, keys.last)} : keys;
  }
  for (const auto& child : object.children()) widen(span, *child);
}

// The document's range when no key bounds it.
Span usedSpan(const scene::Document& doc, const scene::Object* check) {
  // With check given, only that object and its descendants count, even if others in the document
  // have keys. Without it, every top-level object is walked.
  std::optional<Span> span;
  if (check)
    widen(span, *check);
  else
    for (const auto& object : doc.objects()) widen(span, *object);
  // Reached empty when no track held a key: the answer is then the document's own range, also when
  // only check was examined.
  return span.value_or(Span{doc.minTime, doc.maxTime});
}

// Hands up to capacity nodes to out; the answer is how many there are.
template <class T, class Handle>
int32 handOut(const std::vector<T*>& things, HxfNode** out, int32 capacity, Handle&& handle) {
  // A null out or a capacity of zero or less writes nothing. The clamp comes before the cast
  // because a negative capacity would turn into a huge unsigned number and let the loop run past
  // the caller's array.
  for (size_t i = 0; out && i < things.size() && i < size_t(std::max(capacity, 0)); ++i)
    out[i] = handle(things[i]);
  // The full count is returned, not the number written: with 5 things and a capacity of 3, three
  // slots are filled and the answer is 5. A caller can therefore ask with a null out first, then
  // allocate.
  return int32(things.size());
}

// Looks at every ancestor and not just the direct parent, so a selected grandparent counts even
// when the parent between them is not selected.
bool hasSelectedParent(const scene::Document& doc, const scene::Object* object) {
  for (const scene::Object* p = object->parent(); p; p = p->parent())
    if (std::find(doc.selection().begin(), doc.selection().end(), p) != doc.selection().end())
      return true;
  return false;
}

// The selected objects that pass keep, in the order of the selection.
template <class Keep>
std::vector<scene::Object*> selectedObjects(const scene::Document& doc, int32 flags, Keep&& keep) {
  // Without the children flag, an object below a selected ancestor is left out, since the ancestor
  // already stands for its branch. The ancestor itself need not pass keep: a selected mesh under a
  // selected object of another type is dropped from a list of meshes too.
  std::vector<scene::Object*> picked;
  for (scene::Object* o : doc.selection())
    if (keep(*o) && ((flags & GETACTIVEOBJECTFLAGS_CHILDREN) || !hasSelectedParent(doc, o)))
      picked.push_back(o);
  return picked;
}

// Turns objects into handles only for the slots that are really written, because handOut calls the
// lambda once per filled slot.
int32 handOutObjects(scene::Document& doc, const std::vector<scene::Object*>& objects,
                     HxfNode** out, int32 capacity) {
  return handOut(objects, out, capacity, [&](scene::Object* o) { return nodes().handle(doc, o); });
}

// A node of the document's own: a plug-in's objects and materials outside it are left alone.
bool inDocument(HxfNode* node, const scene::Document& doc) {
  return node && Nodes::of(node)->document == &doc;
}

// A null object is meaningful only with SELECTION_NEW, where it empties the selection; in the
// other modes it changes nothing. The clearing has to come before the select, or the new object
// would be cleared with the old ones.
void changeSelection(scene::Document& doc, scene::Object* object, int32 mode) {
  if (mode == SELECTION_NEW) doc.clearSelection();
  if (!object) return;
  if (mode == SELECTION_SUB)
    doc.deselect(object);
  else
    doc.select(object);
}

// A document has one active material, so adding replaces the current one. Taking away acts only if
// the given material is the active one, and a null material clears it only with SELECTION_NEW.
void changeActiveMaterial(scene::Document& doc, scene::NamedSettings* material, int32 mode) {
  if (mode == SELECTION_SUB) {
    if (doc.activeMaterial() == material) doc.setActiveMaterial(nullptr);
    return;
  }
  if (material || mode == SELECTION_NEW) doc.setActiveMaterial(material);
}

// Takes a named node of the caller's over into list, first or after pred.
void insertNamed(scene::Document* doc, std::list<scene::NamedSettings>& list, NodeKind kind,
                 HxfNode* node, HxfNode* pred) {
  // A pred that is null or does not stand in this list leaves the position at the beginning, so
  // the node goes first.
  const scene::NamedSettings* after = Nodes::named(pred, kind);
  auto at = list.begin();
  for (auto it = list.begin(); after && it != list.end(); ++it)
    if (&*it == after) at = std::next(it);
  // Ownership passes from the node table to the list here; if the table has nothing to give, the
  // list stays as it was. The caller's handle is then pointed at the new element, whose address
  // stays valid because a std::list does not move its elements when others are inserted or
  // removed.
  if (auto owned = nodes().takeNamed(node, kind))
    nodes().moved(node, &*list.insert(at, std::move(*owned)), doc);
}

HxfNode* firstNamed(scene::Document* doc, std::list<scene::NamedSettings>& list, NodeKind kind) {
  return list.empty() ? nullptr : nodes().handle(doc, kind, &list.front());
}

// The document render data live in (null for render data a plug-in owns).
scene::Document* documentOf(HxfNode* rd) { return Nodes::of(rd)->document; }

// Handles of the document's nodes stand for the state that was swapped out: they go.
Bool swapHistory(HxfNode* doc, bool (scene::UndoHistory::*step)(scene::Document&)) {
  // Undo and redo share this path and differ only in the history member they pass. Contents are
  // settled before the step, the same order AddUndo uses before it stores a state. Handles are
  // forgotten only after a step that succeeded, so a failed undo leaves the caller's handles
  // usable.
  scene::Document* d = Nodes::document(doc);
  if (!d) return false;
  nodes().settle(*d);
  if (!(d->history.*step)(*d)) return false;
  nodes().forgetContents(d);
  return true;
}

}  // namespace

// The host's document list owns the new document; the returned node only refers to it.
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

// The setter takes a position, so the render data are looked up by identity in the document's
// list. A node that belongs elsewhere matches no position and the active one stays.
void SetActiveRenderData(HxfNode* doc, HxfNode* rd) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return;
  const auto& all = d->renderData();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == Nodes::renderData(rd)) d->setActiveRenderData(i);
}

namespace {
// Moved, not copied: its video posts and multipasses keep their places and handles.
void placeRenderData(scene::Document& d, HxfNode* rd, size_t at) {
  // Taking the render data ends their ownership by the node table; when there is nothing to take,
  // the document is left unchanged. The contents get a new address in the document, so moved ties
  // the caller's handle to it, and placed then handles the render data in their new document.
  if (auto owned = nodes().takeRenderData(rd)) {
    scene::RenderData& placed = d.addRenderData(std::move(*owned), at);
    nodes().moved(rd, &placed, &d);
    nodes().placed(placed, d);
  }
}
}  // namespace

void InsertRenderDataLast(HxfNode* doc, HxfNode* rd) {
  if (scene::Document* d = Nodes::document(doc)) placeRenderData(*d, rd, scene::Document::npos);
}

void InsertRenderData(HxfNode* doc, HxfNode* rd, HxfNode* /*parent*/, HxfNode* pred) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return;
  // Position 0 is the answer for a null pred and for one that is not in this document. A pred
  // found at index 1 gives 2, which is directly behind it.
  size_t at = 0;
  const auto& all = d->renderData();
  for (size_t i = 0; i < all.size(); ++i)
    if (pred && all[i].get() == Nodes::renderData(pred)) at = i + 1;
  placeRenderData(*d, rd, at);
}

// An exact match wins over any numbered one, wherever they stand. Only when it is missing and inc
// is set are increments tried: looking for "Cube" among "Cube.2" and "Cube.1" finds whichever the
// walk meets first, not the lowest number.
HxfNode* SearchObject(HxfNode* doc, const HxfStringStore* name, Bool inc) {
  scene::Document* d = Nodes::document(doc);
  if (!d || !name) return nullptr;
  const std::string wanted = textToBytes(textOf(name));
  scene::Object* found = d->findObject(wanted);
  if (!found && inc)
    d->forEachObject([&](scene::Object& o) {
      // The walk has no early exit, so the test of found keeps later matches from replacing the
      // first.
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
  // Reached only after the checks above, so a refused call leaves the object with the caller
  // instead of taking and losing it.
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

// Problems met while evaluating are written to the journal one by one and do not alter the result;
// false means only that there is no document. The thread and the flags have no influence on the
// evaluation.
Bool ExecutePasses(HxfNode* doc, HxfThread*, Bool, Bool, Bool, int32) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return false;
  for (const std::string& problem : scene::evaluate(*d))
    Host::current().journal().record("evaluation-problem", {{"text", problem}});
  return true;
}

// Removes top-level objects from the back, each with its branch, until none is left. The removed
// object is held in going while its handles are forgotten and is destroyed only afterwards, so the
// node table never has to look at a dead object. Materials, render data and views stay.
void Flush(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  while (d && !d->objects().empty())
    if (auto going = d->removeObject(d->objects().back().get())) nodes().forget(*going);
}

// A null check means the whole document. A check without any keys falls back to the document's
// minimum time and not to the keys of other objects. Without a document the result is still
// written, as a default time.
void GetUsedMinTime(HxfNode* doc, HxfNode* check, HxfTime* result) {
  scene::Document* d = Nodes::document(doc);
  *result = timeStore(d ? hostTime(usedSpan(*d, Nodes::object(check)).first) : Time());
}

void GetUsedMaxTime(HxfNode* doc, HxfNode* check, HxfTime* result) {
  scene::Document* d = Nodes::document(doc);
  *result = timeStore(d ? hostTime(usedSpan(*d, Nodes::object(check)).last) : Time());
}

// Moving the time alone would leave the objects in the state of the old time, so the evaluation
// has to follow it.
void SetRewind(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return;
  d->time = d->minTime;
  scene::evaluate(*d);
}

// Does nothing when a view exists, so repeated calls do not pile up views. The view just added is
// the only one, which is why index 0 is valid as the render view.
void ForceCreateBaseDraw(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  if (!d || !d->views().empty()) return;
  d->addView(scene::View());
  d->setRenderView(0);
}

// As with the other allocators for layers, materials, video posts and multipasses, the node table
// owns the new item at first. Inserting it into a document or render data later moves it out of
// there.
HxfNode* RenderDataAlloc() {
  return nodes().adopt(std::make_unique<scene::RenderData>(scene::RenderData::defaults()));
}

HxfNode* LayerAlloc() { return nodes().adopt(std::make_unique<scene::Layer>()); }

HxfNode* MaterialAlloc() {
  return nodes().adopt(NodeKind::Material, std::make_unique<scene::NamedSettings>(
                                               scene::NamedSettings{"Material", {}}));
}

// The document hands out its materials as const, while a handle needs a pointer that can change
// them. The cast only undoes that of the accessor, since d itself is not const.
HxfNode* GetFirstMaterial(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d && !d->materials().empty()
             ? nodes().handle(d, NodeKind::Material,
                              const_cast<scene::NamedSettings*>(&d->materials().front()))
             : nullptr;
}

void InsertMaterial(HxfNode* doc, HxfNode* mat, HxfNode* pred) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return;
  if (auto owned = nodes().takeNamed(mat, NodeKind::Material))
    nodes().moved(mat, &d->addMaterial(std::move(*owned), Nodes::named(pred, NodeKind::Material)),
                  d);
}

// Follows SearchObject: the exact name first, then the first increment in list order if inc is
// set.
HxfNode* SearchMaterial(HxfNode* doc, const HxfStringStore* name, Bool inc) {
  scene::Document* d = Nodes::document(doc);
  if (!d || !name) return nullptr;
  const std::string wanted = textToBytes(textOf(name));
  scene::NamedSettings* found = d->findMaterial(wanted);
  // The loop sees const materials, so a match is looked up again by its own name to get a pointer
  // that may be changed. Once found is set, the remaining rounds do nothing.
  for (const scene::NamedSettings& m : d->materials())
    if (!found && inc && isIncrement(m.name, wanted)) found = d->findMaterial(m.name);
  return found ? nodes().handle(d, NodeKind::Material, found) : nullptr;
}

HxfNode* GetActiveMaterial(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d ? nodes().handle(d, NodeKind::Material, d->activeMaterial()) : nullptr;
}

void SetActiveMaterial(HxfNode* doc, HxfNode* mat, int32 mode) {
  scene::Document* d = Nodes::document(doc);
  if (d && (!mat || inDocument(mat, *d)))
    changeActiveMaterial(*d, Nodes::named(mat, NodeKind::Material), mode);
}

// With one active material at most, the answer is 0 or 1.
int32 GetActiveMaterials(HxfNode* doc, HxfNode** out, int32 capacity) {
  scene::Document* d = Nodes::document(doc);
  if (!d || !d->activeMaterial()) return 0;
  return handOut(std::vector{d->activeMaterial()}, out, capacity,
                 [&](scene::NamedSettings* m) { return nodes().handle(d, NodeKind::Material, m); });
}

HxfNode* GetActiveObject(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d ? nodes().handle(*d, d->activeObject()) : nullptr;
}

HxfNode* GetRealActiveObject(HxfNode* doc, Bool* multiple) {
  scene::Document* d = Nodes::document(doc);
  // Written whenever the caller passes a place for it, false without a document, so it never keeps
  // an old value.
  if (multiple) *multiple = d && d->selection().size() > 1;
  return GetActiveObject(doc);
}

// A node that is not an object is refused here. Passed on, it would become a null object, and with
// SELECTION_NEW that would empty the selection.
void SetActiveObject(HxfNode* doc, HxfNode* op, int32 mode) {
  scene::Document* d = Nodes::document(doc);
  if (d && (!op || (Nodes::object(op) && inDocument(op, *d))))
    changeSelection(*d, Nodes::object(op), mode);
}

// Sorts the node by kind: a material changes the active material, an object the object selection,
// and other kinds change nothing. A null node takes the object path, so with SELECTION_NEW the
// objects are deselected while the active material stays.
void SetSelection(HxfNode* doc, HxfNode* node, int32 mode) {
  scene::Document* d = Nodes::document(doc);
  if (!d || (node && !inDocument(node, *d))) return;
  if (scene::NamedSettings* material = Nodes::named(node, NodeKind::Material))
    changeActiveMaterial(*d, material, mode);
  else if (!node || Nodes::object(node))
    changeSelection(*d, Nodes::object(node), mode);
}

int32 GetActiveObjects(HxfNode* doc, HxfNode** out, int32 capacity, int32 flags) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return 0;
  return handOutObjects(*d, selectedObjects(*d, flags, [](const scene::Object&) { return true; }),
                        out, capacity);
}

int32 GetActivePolygonObjects(HxfNode* doc, HxfNode** out, int32 capacity, int32 flags) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return 0;
  auto meshes = selectedObjects(
      *d, flags, [](const scene::Object& o) { return o.type == scene::ObjectType::Mesh; });
  return handOutObjects(*d, meshes, out, capacity);
}

// Objects come first, in the order of the selection, and the active material last: two objects and
// a material give 3. Objects under selected parents are included, since no flags filter them here.
int32 GetSelection(HxfNode* doc, HxfNode** out, int32 capacity) {
  scene::Document* d = Nodes::document(doc);
  if (!d) return 0;
  std::vector<HxfNode*> all;
  for (scene::Object* o : d->selection()) all.push_back(nodes().handle(*d, o));
  if (d->activeMaterial())
    all.push_back(nodes().handle(d, NodeKind::Material, d->activeMaterial()));
  return handOut(all, out, capacity, [](HxfNode* n) { return n; });
}

// The selection itself keeps its order, so the plain list already is the ordered one.
int32 GetOrderedActiveObjects(HxfNode* doc, HxfNode** out, int32 capacity, int32 flags) {
  return GetActiveObjects(doc, out, capacity, flags);
}

// The result, here and in EndUndo, tells only whether there is a document, not whether the history
// changed.
Bool StartUndo(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  if (d) d->history.start();
  return d != nullptr;
}

Bool EndUndo(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  if (d) d->history.end();
  return d != nullptr;
}

Bool AddUndo(HxfNode* doc, int32, HxfNode*) {
  // The whole document is kept, whatever the change and the node it is about.
  scene::Document* d = Nodes::document(doc);
  if (!d) return false;
  // Settling comes before the state is stored; swapHistory relies on the same order before it
  // swaps.
  nodes().settle(*d);
  d->history.add(*d);
  return true;
}

Bool DoUndo(HxfNode* doc, Bool) { return swapHistory(doc, &scene::UndoHistory::undo); }
Bool DoRedo(HxfNode* doc) { return swapHistory(doc, &scene::UndoHistory::redo); }

HxfNode* GetActiveBaseDraw(HxfNode* doc) { return GetRenderBaseDraw(doc); }

HxfNode* VideoPostAlloc() {
  return nodes().adopt(NodeKind::VideoPost, std::make_unique<scene::NamedSettings>(
                                                scene::NamedSettings{"Video Post", {}}));
}

HxfNode* MultipassAlloc() {
  return nodes().adopt(NodeKind::Multipass, std::make_unique<scene::NamedSettings>(
                                                scene::NamedSettings{"Multipass", {}}));
}

HxfNode* GetFirstVideoPost(HxfNode* rd) {
  scene::RenderData* r = Nodes::renderData(rd);
  return r ? firstNamed(documentOf(rd), r->videoPosts, NodeKind::VideoPost) : nullptr;
}

void InsertVideoPost(HxfNode* rd, HxfNode* pvp, HxfNode* pred) {
  scene::RenderData* r = Nodes::renderData(rd);
  if (r) insertNamed(documentOf(rd), r->videoPosts, NodeKind::VideoPost, pvp, pred);
}

// Needs no position, so it appends directly; the handle is pointed at the new element just as in
// insertNamed.
void InsertVideoPostLast(HxfNode* rd, HxfNode* pvp) {
  scene::RenderData* r = Nodes::renderData(rd);
  if (!r) return;
  if (auto owned = nodes().takeNamed(pvp, NodeKind::VideoPost))
    nodes().moved(pvp, &r->videoPosts.emplace_back(std::move(*owned)), documentOf(rd));
}

HxfNode* GetFirstMultipass(HxfNode* rd) {
  scene::RenderData* r = Nodes::renderData(rd);
  return r ? firstNamed(documentOf(rd), r->multipasses, NodeKind::Multipass) : nullptr;
}

void InsertMultipass(HxfNode* rd, HxfNode* mp, HxfNode* pred) {
  scene::RenderData* r = Nodes::renderData(rd);
  if (r) insertNamed(documentOf(rd), r->multipasses, NodeKind::Multipass, mp, pred);
}

Bool AnimateObject(HxfNode* doc, HxfNode* node, const HxfTime* time, int32) {
  scene::Object* object = Nodes::object(node);
  // The time can be missing in two ways: the caller passes null, or the conversion to scene time
  // yields nothing. Both end in false before the object is touched.
  std::optional<scene::Time> at = time ? sceneTime(timeOf(*time)) : std::nullopt;
  if (!Nodes::document(doc) || !object || !at) return false;
  return scene::animateObject(*object, *at);
}

HxfNode* GetLayerObjectRoot(HxfNode* doc) {
  scene::Document* d = Nodes::document(doc);
  return d ? nodes().layerRoot(*d) : nullptr;
}

HxfNode* GetActiveTag(HxfNode*) { return nullptr; }

Bool SetActiveTag(HxfNode* doc, HxfNode* tag, int32 mode) {
  Host::current().journal().record("set-active-tag",
                                   {{"tag", tag != nullptr}, {"mode", mode}, {"result", false}});
  // True only for an existing document and a null tag, which fits GetActiveTag, where no tag is
  // ever active.
  return Nodes::document(doc) && !tag;
}

int32 GetActiveTags(HxfNode*, HxfNode**, int32, int32) { return 0; }

HxfNode* GetHelperAxis(HxfNode*) { return nullptr; }

void GetAllTextures(HxfNode* doc, HxfContainerStore* result) {
  if (!result) return;
  Container& out = containerOf(result);
  // Emptied before the document is checked, so a call without one gives an empty container and not
  // the leftovers of an earlier call.
  out = Container();
  scene::Document* d = Nodes::document(doc);
  if (!d) return;
  std::vector<std::string> seen;
  for (const scene::NamedSettings& material : d->materials())
    for (const auto& [key, value] : material.settings.entries())
      if (const auto* path = std::get_if<scene::FilePath>(&value);
          path && !path->text.empty() &&
          std::find(seen.begin(), seen.end(), path->text) == seen.end()) {
        // The number of paths seen so far serves as the key, so it must be read before the path is
        // added to the list. Paths a, b, a are stored as 0 for a and 1 for b, with no gap for the
        // repeated one.
        out.set(int32(seen.size()), Path{textFromBytes(path->text)});
        seen.push_back(path->text);
      }
}

void CollectSounds(HxfNode*, HxfContainerStore* result) {
  if (result) containerOf(result) = Container();
}

void* GetPickSession(HxfNode*) { return nullptr; }

Bool StartPickSession(HxfNode*, void*) {
  Host::current().journal().record("start-pick-session", {{"result", false}});
  return false;
}

void StopPickSession(HxfNode*, Bool cancel) {
  Host::current().journal().record("stop-pick-session", {{"cancel", bool(cancel)}});
}

Bool HandleSelectedTextureFilename(HxfNode*, const HxfFilenameStore* name, HxfFilenameStore*,
                                   Bool undo) {
  // A null name is written to the journal as empty text, because pathOf is called only for a name
  // that exists. The request is recorded and then declined with false.
  Host::current().journal().record("texture-filename",
                                   {{"file", name ? pathOf(name) : ""}, {"undo", bool(undo)}});
  return false;
}

Bool ReceiveMaterials(HxfNode*, HxfNode* op, HxfNode* mat, Bool clearFirst) {
  Host::current().journal().record(
      "receive-materials",
      {{"object", op != nullptr}, {"material", mat != nullptr}, {"clear", bool(clearFirst)}});
  return false;
}

Bool ReceiveNewTexture(HxfNode*, HxfNode* op, const HxfFilenameStore* name, Bool subObjects) {
  Host::current().journal().record("receive-texture", {{"object", op != nullptr},
                                                       {"file", name ? pathOf(name) : ""},
                                                       {"sub-objects", bool(subObjects)}});
  return false;
}

// Works on a clone made through the node group, so the document passed in stays as it is and the
// caller gets a separate one.
HxfNode* Polygonize(HxfNode* doc, Bool) {
  if (!Nodes::document(doc)) return nullptr;
  return hostGroup<HxfNodeMethodGroup>()->GetClone(doc, COPYFLAGS_DOCUMENT, nullptr);
}

int32 GetSplinePlane(HxfNode*) { return 0; }

HxfContainerStore* GetSettingsInstance(HxfNode* doc, int32 type) {
  scene::Document* d = Nodes::document(doc);
  if (!d || type != DOCUMENTSETTINGS_GENERAL) return nullptr;
  Node& n = *Nodes::of(doc);
  // Built from the document's settings on the first call and then kept in the node. Later calls
  // return the same store, so what a caller changed in it is still there. The store points into
  // the container, which the node owns, so both have to live and go together.
  if (!n.documentSettings) {
    n.documentSettings = std::make_unique<Container>(settingsContainer(d->settings));
    n.documentSettingsStore = {n.documentSettings.get(), nullptr};
  }
  return &n.documentSettingsStore;
}

HxfNode* GetHighest(HxfNode* doc, int32 type, Bool editor) {
  scene::Document* d = Nodes::document(doc);
  // The range is checked before the cast, since the number is turned into the enumeration by
  // subtraction alone: OBJECT_TYPE_NULL + 2 becomes the value 2, and the upper bound itself is
  // already outside.
  if (!d || type < OBJECT_TYPE_NULL || type >= OBJECT_TYPE_NULL + OBJECT_TYPE_COUNT) return nullptr;
  const auto wanted = scene::ObjectType(type - OBJECT_TYPE_NULL);
  const auto seen = editor ? scene::visibleInEditor : scene::visibleInRender;
  // Level by level from the top, so that the first found is the highest.
  std::vector<scene::Object*> level;
  for (const auto& object : d->objects()) level.push_back(object.get());
  while (!level.empty()) {
    // Objects of one level are tested in tree order, so among equals the first wins. An unseen
    // match is passed over, and its children are still searched on the next level.
    for (scene::Object* object : level)
      if (object->type == wanted && seen(*object)) return nodes().handle(*d, object);
    std::vector<scene::Object*> below;
    for (scene::Object* object : level)
      for (const auto& child : object->children()) below.push_back(child.get());
    // The next level replaces the current one only after all its children were gathered; an empty
    // one ends the search.
    level = std::move(below);
  }
  return nullptr;
}

}  // namespace document_group

template <>
const HxfDocumentGroup* hostGroup<HxfDocumentGroup>() {
  // Filled on the first call and kept for the rest of the program, so the returned pointer stays
  // valid. The language makes this first filling happen once, even with several threads asking.
  static const HxfDocumentGroup filled = [] {
    HxfDocumentGroup group{};
#define HXF_GROUP_NS document_group
#define HXF_GROUP_LIST "hxf_table/document.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
