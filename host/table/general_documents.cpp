// General group: documents: the active one, load, merge and save.
#include <filesystem>

#include "../hosting/host.h"
#include "../hosting/scene_values.h"
#include "../scene/evaluate.h"
#include "../scene/scene_file.h"
#include "general.h"
#include "hxf_document_codes.h"
#include "stop_check.h"
#include "stores.h"

namespace hexaform::general_group {

namespace {

// A load takes over the file's document settings; a merge keeps the document's own.
void takeSettings(scene::Document& into, const scene::Document& from) {
  // Only settings are copied here; the scene's contents come from scene::merge, which LoadInto
  // calls first.
  into.name = from.name;
  into.folder = from.folder;
  into.time = from.time;
  into.fps = from.fps;
  into.minTime = from.minTime;
  into.maxTime = from.maxTime;
  into.loopMinTime = from.loopMinTime;
  into.loopMaxTime = from.loopMaxTime;
  into.lod = from.lod;
  into.renderLod = from.renderLod;
  into.mode = from.mode;
  into.action = from.action;
  // The document now matches the file it was read from, so it does not count as changed.
  into.changed = false;
}

}  // namespace

HxfNode* GetActiveDocument() { return Host::current().activeDocument(); }

HxfNode* IsolateObjects(HxfNode* doc, HxfNode* const* objects, int32 count) {
  scene::Document* d = Nodes::document(doc);
  // A null list is accepted when count is 0; the new document is then isolated with no chosen
  // objects.
  if (!d || (count > 0 && !objects)) return nullptr;
  std::vector<const scene::Object*> chosen;
  // Entries that are not objects, or that belong to another document, are skipped without an
  // error, so fewer than count may be chosen.
  for (int32 i = 0; i < count; ++i)
    if (scene::Object* o = Nodes::object(objects[i]); o && Nodes::of(objects[i])->document == d)
      chosen.push_back(o);
  Host& host = Host::current();
  // The source document is settled before it is read, as SaveDocument does before writing.
  host.nodes().settle(*d);
  // The host's document list adopts the isolated document, and the caller receives only a handle
  // to it.
  return host.nodes().handle(&host.documents().adopt(scene::isolate(*d, chosen)));
}

void SetActiveDocument(HxfNode* doc) {
  // A handle that is not a document is ignored, and the active document stays.
  if (scene::Document* d = Nodes::document(doc)) Host::current().documents().setActive(d);
}

void InsertBaseDocument(HxfNode* doc) {
  if (scene::Document* d = Nodes::document(doc)) Host::current().documents().insert(d);
}

HxfNode* GetFirstDocument() {
  Host& host = Host::current();
  std::vector<scene::Document*> open = host.documents().openDocuments();
  // Null tells the caller that no document is open.
  return open.empty() ? nullptr : host.nodes().handle(open.front());
}

Bool CloseAllDocuments() {
  Host& host = Host::current();
  for (scene::Document* doc : host.documents().openDocuments()) host.releaseDocument(doc);
  return true;
}

void KillDocument(HxfNode* doc) { Host::current().releaseDocument(Nodes::document(doc)); }

Bool LoadFile(const HxfFilenameStore* name) {
  Host& host = Host::current();
  if (!name) return false;
  scene::ReadResult read = scene::loadScene(pathOf(name));
  // A file that cannot be read is reported as a host error, and the open documents are left alone.
  // LoadInto differs: it puts the error in the journal record only.
  if (!read.document) {
    host.error(read.error);
    return false;
  }
  host.documents().open(std::move(read.document));
  return true;
}

// The file is read into a document of its own and merged only when whole, so that a read that
// fails or is stopped leaves the target as it was; so does a stopped merge.
Bool LoadInto(HxfNode* doc, const HxfFilenameStore* name, int32 filter, HxfThread* thread) {
  Host& host = Host::current();
  scene::Document* into = Nodes::document(doc);
  const std::string file = name ? pathOf(name) : "";
  const disk::StopCheck stop = stopCheckOf(thread);
  scene::ReadResult read = into ? scene::loadScene(file, stop) : scene::ReadResult{};
  const bool merging = (filter & SCENEFILTER_MERGESCENE) != 0;
  bool loaded = read.document != nullptr;
  if (loaded && !scene::merge(*into, *read.document, stop)) {
    loaded = false;
    read.error = file + ": stopped";
  }
  if (loaded && !merging) takeSettings(*into, *read.document);
  host.journal().record(
      "load-document",
      {{"file", file}, {"filter", filter}, {"result", loaded}, {"error", read.error}});
  return loaded;
}

Bool SaveDocument(HxfNode* doc, const HxfFilenameStore* name, int32 flags, int32 format) {
  Host& host = Host::current();
  scene::Document* d = Nodes::document(doc);
  const std::string file = name ? pathOf(name) : "";
  std::string error = format == FORMAT_HXF ? "" : "not a scene format: " + std::to_string(format);
  bool saved = false;
  if (d && error.empty()) {
    host.nodes().settle(*d);
    saved = scene::saveScene(*d, file, error);
  }
  if (saved) host.print("saved " + std::filesystem::absolute(file).lexically_normal().string());
  host.journal().record(
      "save-document",
      {{"file", file}, {"flags", flags}, {"format", format}, {"result", saved}, {"error", error}});
  return saved;
}

void SetDocumentTime(HxfNode* doc, const HxfTime* time) {
  scene::Document* d = Nodes::document(doc);
  // A missing document, a null time or a time that sceneTime cannot convert leaves the document
  // unchanged.
  auto t = d && time ? sceneTime(timeOf(*time)) : std::nullopt;
  if (!t) return;
  d->time = *t;
  // The scene is evaluated after the new time is stored, so that it is worked out for that time.
  scene::evaluate(*d);
}

// Nothing is played: the request is only journaled, and the document's time does not move.
void RunAnimation(HxfNode* doc, Bool forward, Bool stop) {
  Host::current().journal().record(
      "run-animation",
      {{"document", doc != nullptr}, {"forward", bool(forward)}, {"stop", bool(stop)}});
}

// No external renderer is run here, so the answer is always false, with a journal record of the
// request.
Bool StopExternalRenderer() {
  Host::current().journal().record("stop-external-renderer", {{"running", false}});
  return false;
}

}  // namespace hexaform::general_group
