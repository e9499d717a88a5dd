// A test plug-in with a C face over the layer's documents, nodes, objects and views.
#include "hxf_basedraw.h"
#include "hxf_document.h"
#include "hxf_hyperfile.h"
#include "hxf_material.h"
#include "hxf_object.h"
#include "hxf_os.h"
#include "hxf_pmain.h"
#include "hxf_track.h"

// Exports plain C functions that tests look up by name and that call the layer's classes in the
// way a plug-in would. The macro gives them C linkage, so the names are not mangled, and default
// visibility, so they can be found from outside. Texts leave through a buffer and size from the
// caller, times as numerator and denominator, nodes as bare pointers. Most probes are a single
// member call; the longer ones play through a sequence in which the order of steps matters.
#define PROBE extern "C" __attribute__((visibility("default")))

namespace {
// The common way out for texts. size is the capacity of out and is passed on as the limit, so it
// must not be larger than the buffer.
void CopyOut(const String& s, char* out, int32 size) { s.GetText(out, size, 0); }
}  // namespace

// Hands the host's function table to the layer. It has to come before the other probes, whose
// calls reach the host through that table.
PROBE int32 probe_init(void* table) { return InitOS(table); }

// Documents.
PROBE BaseDocument* probe_active() { return GetActiveDocument(); }
PROBE BaseDocument* probe_alloc() { return BaseDocument::Alloc(); }
// The clone comes back as a general node, so it is cast. The cast is unchecked and relies on the
// clone of a document being a document.
PROBE BaseDocument* probe_clone(BaseDocument* doc) {
  return static_cast<BaseDocument*>(doc->GetClone(COPYFLAGS_DOCUMENT, nullptr));
}
// Takes documents by their own class; probe_free_node takes a node of any type that
// probe_alloc_node can make.
PROBE void probe_free(BaseDocument* doc) { BaseDocument::Free(doc); }
PROBE void probe_free_node(BaseList2D* node) { BaseList2D::Free(node); }
PROBE Bool probe_kill_empties(BaseDocument* doc) {
  // The answer is true when the call has set the pointer passed to it to null. That affects the
  // local doc; the pointer held by the caller does not change.
  KillDocument(doc);
  return doc == nullptr;
}
PROBE BaseDocument* probe_load(const char* file, int32 filter) {
  return LoadDocument(Filename(file), filter, nullptr);
}
PROBE Bool probe_merge(BaseDocument* doc, const char* file, int32 filter) {
  return MergeDocument(doc, Filename(file), filter, nullptr);
}
PROBE Bool probe_save(BaseDocument* doc, const char* file, int32 format) {
  return SaveDocument(doc, Filename(file), SAVEDOCUMENTFLAGS_DONTADDTORECENTLIST, format);
}

// Parameters of a document, or of whatever node is handed in as one.
PROBE void probe_time(BaseDocument* doc, double* num, double* den) {
  // BaseTime is a class and stays on this side, so its two parts are returned separately and the
  // fraction is not rounded into one number.
  BaseTime t = doc->GetTime();
  *num = t.numerator;
  *den = t.denominator;
}
PROBE void probe_set_time(BaseDocument* doc, double num, double den) {
  doc->SetTime(BaseTime(num, den));
}
PROBE void probe_min_time(BaseDocument* doc, double* num, double* den) {
  BaseTime t = doc->GetMinTime();
  *num = t.numerator;
  *den = t.denominator;
}
PROBE int32 probe_fps(BaseDocument* doc) { return doc->GetFps(); }
PROBE void probe_set_fps(BaseDocument* doc, int32 fps) { doc->SetFps(fps); }
PROBE double probe_lod(BaseDocument* doc) { return doc->GetLOD(); }
PROBE void probe_set_lod(BaseDocument* doc, double lod) { doc->SetLOD(lod); }
PROBE int32 probe_changed(BaseDocument* doc) { return doc->GetChanged(); }
PROBE void probe_set_changed(BaseDocument* doc) { doc->SetChanged(); }
// Sets the mode first and then asks, so the document stays in the given mode after the call.
PROBE Bool probe_is_edit_mode(BaseDocument* doc, int32 mode) {
  doc->SetMode(mode);
  return doc->IsEditMode();
}
PROBE void probe_document_name(BaseDocument* doc, char* out, int32 size) {
  CopyOut(doc->GetDocumentName().GetString(), out, size);
}
PROBE void probe_document_path(BaseDocument* doc, char* out, int32 size) {
  CopyOut(doc->GetDocumentPath().GetString(), out, size);
}
PROBE void probe_set_document_name(BaseDocument* doc, const char* name) {
  doc->SetDocumentName(Filename(name));
}

// Objects, views and render settings.
PROBE BaseObject* probe_search(BaseDocument* doc, const char* name) {
  return doc->SearchObject(String(name));
}
PROBE BaseObject* probe_search_inc(BaseDocument* doc, const char* name) {
  return doc->SearchObjectInc(String(name));
}
PROBE void probe_name(BaseList2D* node, char* out, int32 size) {
  CopyOut(node->GetName(), out, size);
}
PROBE int32 probe_editor_mode(BaseObject* op) { return op->GetEditorMode(); }
// Camera and view are both looked up before anything changes, so a false answer leaves the view as
// it was.
PROBE Bool probe_use_camera(BaseDocument* doc, const char* name) {
  BaseObject* camera = doc->SearchObject(String(name));
  BaseDraw* view = doc->GetRenderBaseDraw();
  if (!camera || !view) return false;
  view->SetViewCamera(camera, 0);
  return true;
}
// An empty text can mean that there is no render view or that the view has no scene camera.
PROBE void probe_render_camera(BaseDocument* doc, char* out, int32 size) {
  BaseDraw* view = doc->GetRenderBaseDraw();
  BaseObject* camera = view ? view->GetSceneCamera(doc) : nullptr;
  CopyOut(camera ? camera->GetName() : String(), out, size);
}
// Reads from a copy of the active settings. -1 stands for a key that is absent and cannot be told
// from a stored -1.
PROBE int32 probe_render_long(BaseDocument* doc, int32 key) {
  BaseContainer settings;
  doc->GetActiveRenderData()->GetData(&settings);
  return settings.GetLong(key, -1);
}
// The container passed on holds just this one key. Compare probe_set_live_path, which writes into
// the settings without a container of its own.
PROBE void probe_set_render_long(BaseDocument* doc, int32 key, int32 value) {
  BaseContainer settings;
  settings.SetLong(key, value);
  doc->GetActiveRenderData()->SetData(&settings, true);
}
// Writes through the pointer to the settings' own container, with no SetData afterwards.
// probe_render_path then reads by GetData and shows whether the change arrived.
PROBE void probe_set_live_path(BaseDocument* doc, const char* path) {
  doc->GetActiveRenderData()->GetDataInstance()->SetFilename(RS_PATH, Filename(path));
}
PROBE void probe_render_path(BaseDocument* doc, char* out, int32 size) {
  BaseContainer settings;
  doc->GetActiveRenderData()->GetData(&settings);
  CopyOut(settings.GetFilename(RS_PATH).GetString(), out, size);
}

// Bits.
PROBE int32 probe_toggle(BaseList2D* node, int32 bits, int32 mask) {
  // The bits are set as a whole first, so the result depends on the two arguments and not on what
  // the node had before.
  node->SetAllBits(bits);
  node->ToggleBit(mask);
  return node->GetAllBits();
}

// User data, found and set as the setup wizard does it: every entry named `name` gets value.
PROBE int32 probe_set_user_data(BaseObject* op, const char* name, int32 value) {
  DynamicDescription* description = op->GetDynamicDescription();
  // -1 means that the object has no user data description at all; 0 means that no entry was both
  // found and set.
  if (!description) return -1;
  void* handle = description->BrowseInit();
  DescID id;
  const BaseContainer* bc = nullptr;
  int32 set = 0;
  // The name is compared first, so SetParameter runs for matching entries alone. An entry counts
  // when the object accepts the value: of two entries with the name, one of them refused, the
  // result is 1.
  while (description->BrowseGetNext(handle, &id, &bc))
    if (bc->GetString(DESC_NAME).Compare(String(name)) == 0 &&
        op->SetParameter(id, GeData(value), DESCFLAGS_SET_USERINTERACTION))
      ++set;
  // The handle belongs to this browse and is given back once the loop is through.
  description->BrowseFree(handle);
  return set;
}
PROBE Bool probe_user_data(BaseObject* op, int32 entry, int32* value) {
  // The id has two levels, the user data group and the entry's number in it. On failure value is
  // left untouched.
  DescID id{DescLevel(ID_USERDATA)};
  id += DescLevel(entry);
  GeData data;
  if (!op->GetParameter(id, data, 0)) return false;
  *value = data.GetLong();
  return true;
}

// Passes camera on as it is, so a test can also pass null, which probe_use_camera turns away.
PROBE void probe_view_camera(BaseDocument* doc, BaseObject* camera) {
  doc->GetRenderBaseDraw()->SetViewCamera(camera, 0);
}

// Further document operations.
PROBE void probe_flush(BaseDocument* doc) { doc->Flush(); }
// span needs room for four numbers: numerator and denominator of the first time, then those of the
// last.
PROBE void probe_used_span(BaseDocument* doc, BaseList2D* check, double* span) {
  BaseTime first = doc->GetUsedMinTime(check), last = doc->GetUsedMaxTime(check);
  span[0] = first.numerator;
  span[1] = first.denominator;
  span[2] = last.numerator;
  span[3] = last.denominator;
}
PROBE void probe_rewind(BaseDocument* doc) { doc->SetRewind(); }
PROBE int32 probe_force_view(BaseDocument* doc) {
  doc->ForceCreateBaseDraw();
  // Packs two answers into one number: tens count the views and the last digit tells whether there
  // is a render view. One view that also renders gives 11, and no view gives 0.
  return doc->GetBaseDrawCount() * 10 + (doc->GetRenderBaseDraw() != nullptr);
}

// Node bits.
PROBE Bool probe_change_nbit(BaseList2D* node, int32 bit, int32 control) {
  return node->ChangeNBit(bit, control);
}
PROBE Bool probe_nbit(BaseList2D* node, int32 bit) { return node->GetNBit(bit); }

// Render settings of the caller's, handed to the document and made active; the handle stays.
PROBE RenderData* probe_insert_render_data(BaseDocument* doc, int32 width) {
  RenderData* rd = RenderData::Alloc();
  // Filled and named while still outside the document, then inserted, and made active last. The
  // pointer returned is the one allocated here, so a test can go on using it after the document
  // has taken the settings.
  BaseContainer settings;
  settings.SetLong(RS_WIDTH, width);
  rd->SetData(&settings, true);
  rd->SetName(String("Inserted"));
  doc->InsertRenderDataLast(rd);
  doc->SetActiveRenderData(rd);
  return rd;
}

// Render settings of the caller's named name, placed after pred (null: first).
PROBE RenderData* probe_insert_render_data_after(BaseDocument* doc, RenderData* pred,
                                                 const char* name) {
  RenderData* rd = RenderData::Alloc();
  rd->SetName(String(name));
  // The parent is null, so the place is decided by pred alone.
  doc->InsertRenderData(rd, nullptr, pred);
  return rd;
}

// A document's settings container.
PROBE int32 probe_document_setting(BaseDocument* doc, int32 id) {
  BaseContainer settings;
  doc->GetData(&settings);
  return settings.GetLong(id, -1);
}
// Passes false as the second argument of SetData, where the render settings' probe passes true.
PROBE void probe_set_document_setting(BaseDocument* doc, int32 id, int32 value) {
  BaseContainer settings;
  settings.SetLong(id, value);
  doc->SetData(&settings, false);
}

// The host's open documents.
PROBE void probe_insert(BaseDocument* doc) { InsertBaseDocument(doc); }
PROBE void probe_set_active(BaseDocument* doc) { SetActiveDocument(doc); }
PROBE BaseDocument* probe_first_document() { return GetFirstDocument(); }
// The next node is returned by its general class; the cast relies on the neighbours of an open
// document being documents.
PROBE BaseDocument* probe_next_document(BaseDocument* doc) {
  return static_cast<BaseDocument*>(doc->GetNext());
}
PROBE Bool probe_load_file(const char* file) { return LoadFile(Filename(file)); }
PROBE Bool probe_close_all() { return CloseAllDocuments(); }
PROBE void probe_set_document_time(BaseDocument* doc, double num, double den) {
  SetDocumentTime(doc, BaseTime(num, den));
}

// Selection and the active object.
PROBE void probe_select(BaseDocument* doc, BaseObject* op, int32 mode) {
  doc->SetActiveObject(op, mode);
}
PROBE void probe_set_selection(BaseDocument* doc, BaseList2D* node, int32 mode) {
  doc->SetSelection(node, mode);
}
PROBE BaseObject* probe_active_object(BaseDocument* doc) { return doc->GetActiveObject(); }
PROBE BaseObject* probe_real_active_object(BaseDocument* doc, Bool* multiple) {
  return doc->GetRealActiveObject(multiple);
}
// which: 0 active objects, 1 active polygon objects, 2 ordered active objects, 3 the selection.
PROBE int32 probe_selected(BaseDocument* doc, int32 which, int32 flags, BaseList2D** out,
                           int32 capacity) {
  // The caller has one array type for all four lists, so it is viewed here as an array of objects.
  // That counts on object and node pointers having the same form. The result is a count, and
  // capacity bounds what is written to out.
  BaseObject** objects = reinterpret_cast<BaseObject**>(out);
  switch (which) {
    case 0:
      return doc->GetActiveObjects(objects, capacity, flags);
    case 1:
      return doc->GetActivePolygonObjects(objects, capacity, flags);
    case 2:
      return doc->GetOrderedActiveObjects(objects, capacity, flags);
    // Any other number also ends up here. The selection may hold nodes that are no objects, so out
    // is used with its own type, and flags plays no part.
    default:
      return doc->GetSelection(out, capacity);
  }
}

// Materials.
PROBE BaseMaterial* probe_insert_material(BaseDocument* doc, const char* name, BaseMaterial* pred,
                                          int32 key, int32 value) {
  BaseMaterial* mat = BaseMaterial::Alloc();
  if (!mat) return nullptr;
  mat->SetName(String(name));
  // Name and data are set before the insertion, so the document receives a finished material.
  BaseContainer settings;
  settings.SetLong(key, value);
  mat->SetData(&settings, true);
  if (doc) doc->InsertMaterial(mat, pred);  // without a document it stays the caller's
  return mat;
}
PROBE BaseMaterial* probe_first_material(BaseDocument* doc) { return doc->GetFirstMaterial(); }
PROBE BaseMaterial* probe_next_material(BaseMaterial* mat) { return mat->GetNext(); }
// inc chooses between the two searches, which otherwise get the same name.
PROBE BaseMaterial* probe_search_material(BaseDocument* doc, const char* name, Bool inc) {
  return inc ? doc->SearchMaterialInc(String(name)) : doc->SearchMaterial(String(name));
}
PROBE void probe_set_active_material(BaseDocument* doc, BaseMaterial* mat, int32 mode) {
  doc->SetActiveMaterial(mat, mode);
}
PROBE BaseMaterial* probe_active_material(BaseDocument* doc) { return doc->GetActiveMaterial(); }
PROBE int32 probe_active_materials(BaseDocument* doc, BaseMaterial** out, int32 capacity) {
  return doc->GetActiveMaterials(out, capacity);
}
// Works for any node with a container, materials included, and gives -1 for an absent key.
PROBE int32 probe_setting(BaseList2D* node, int32 key) {
  BaseContainer settings;
  node->GetData(&settings);
  return settings.GetLong(key, -1);
}
PROBE void probe_type_name(BaseList2D* node, char* out, int32 size) {
  CopyOut(node->GetTypeName(), out, size);
}

// Undo: each change announced before it is made; a group holds all of them.
PROBE void probe_undoable_changes(BaseDocument* doc, double timeNum, double timeDen,
                                  const char* added, int32 fps) {
  // Three changes stand between StartUndo and EndUndo: time, new object and frame rate. A single
  // probe_undo should therefore take back all three.
  doc->StartUndo();
  doc->AddUndo(UNDOTYPE_CHANGE, doc);
  doc->SetTime(BaseTime(timeNum, timeDen));
  BaseObject* op = BaseObject::Alloc(Ocube);
  op->SetName(String(added));
  // The new object has to exist before it can be announced, but it is announced before it enters
  // the document.
  doc->AddUndo(UNDOTYPE_NEW, op);
  doc->InsertObject(op, nullptr, nullptr);
  // The document is announced a second time because the frame rate is a change of its own, made
  // after the object was inserted.
  doc->AddUndo(UNDOTYPE_CHANGE, doc);
  doc->SetFps(fps);
  doc->EndUndo();
}
// Opens no group of its own, unlike probe_undoable_changes, so the one announced change stands
// alone.
PROBE void probe_undoable_editor_mode(BaseDocument* doc, BaseObject* op, int32 mode) {
  doc->AddUndo(UNDOTYPE_CHANGE, op);
  op->SetEditorMode(mode);
}
PROBE Bool probe_undo(BaseDocument* doc) { return doc->DoUndo(false); }
PROBE Bool probe_redo(BaseDocument* doc) { return doc->DoRedo(); }

// Tracks and their keys.
PROBE CTrack* probe_first_track(BaseList2D* node) { return node->GetFirstCTrack(); }
PROBE CTrack* probe_next_track(CTrack* track) { return track->GetNext(); }
PROBE CTrack* probe_find_track(BaseList2D* node, const char* channel) {
  return node->FindCTrack(String(channel));
}
PROBE int32 probe_key_count(CTrack* track) { return track->GetKeyCount(); }
// time needs room for two numbers and is written on success alone. value and interp are passed
// straight to GetKey.
PROBE Bool probe_key(CTrack* track, int32 index, double* time, double* value, int32* interp) {
  BaseTime t;
  if (!track->GetKey(index, &t, value, interp)) return false;
  time[0] = t.numerator;
  time[1] = t.denominator;
  return true;
}
PROBE Bool probe_set_key(CTrack* track, double num, double den, double value, int32 interp) {
  return track->SetKey(BaseTime(num, den), value, interp);
}
PROBE Bool probe_del_key(CTrack* track, int32 index) { return track->DelKey(index); }
// A new track of channel with one key at 0, handed to node; null when node refuses it (the
// track is then released).
PROBE CTrack* probe_insert_track(BaseList2D* node, const char* channel, double value) {
  CTrack* track = CTrack::Alloc(String(channel));
  if (!track) return nullptr;
  // The key is set before the track is handed over, so the node never gets an empty track.
  track->SetKey(BaseTime(0, 1), value);
  // When the node accepts the track it also takes ownership, so Free is reached after a refusal
  // and nowhere else.
  if (node->InsertTrackSorted(track)) return track;
  CTrack::Free(track);
  return nullptr;
}

// Keyframe selection.
PROBE Bool probe_keyframe_selection(BaseList2D* node, const char* channel, int32 action) {
  // 0 deselects the channel, 1 selects it, 2 asks whether it is selected, 3 clears the selection,
  // and any other number asks whether there is one.
  switch (action) {
    case 0:
      return node->SetKeyframeSelection(String(channel), false);
    case 1:
      return node->SetKeyframeSelection(String(channel), true);
    case 2:
      return node->FindKeyframeSelection(String(channel));
    case 3:
      node->ClearKeyframeSelection();
      // Clearing gives no answer, so this true says nothing about whether anything had been
      // selected.
      return true;
    default:
      return node->KeyframeSelectionContent();
  }
}

// Layers.
PROBE LayerObject* probe_add_layer(BaseDocument* doc, const char* name) {
  LayerObject* layer = LayerObject::Alloc();
  if (!layer) return nullptr;
  layer->SetName(String(name));
  // A layer belongs to the document by hanging under its layer root; InsertLast keeps layers in
  // the order they were added.
  doc->GetLayerObjectRoot()->InsertLast(layer);
  return layer;
}
// The root returns its first child by a general class; the cast relies on the root holding layers
// and nothing else.
PROBE LayerObject* probe_first_layer(BaseDocument* doc) {
  return static_cast<LayerObject*>(doc->GetLayerObjectRoot()->GetFirst());
}
PROBE LayerObject* probe_next_layer(LayerObject* layer) { return layer->GetNext(); }
PROBE LayerObject* probe_layer_of(BaseDocument* doc, BaseList2D* node) {
  return node->GetLayerObject(doc);
}
PROBE Bool probe_set_layer(BaseList2D* node, LayerObject* layer) {
  return node->SetLayerObject(layer);
}
// flags: view 1, render 2, locked 4; -1 when the node is on no layer.
PROBE int32 probe_layer_flags(BaseDocument* doc, BaseList2D* node, double* color) {
  LayerData data{};
  // color stays unwritten when the answer is -1, so a caller must look at the result first.
  if (!node->GetLayerData(doc, &data)) return -1;
  color[0] = data.color.x;
  color[1] = data.color.y;
  color[2] = data.color.z;
  // A layer that is visible and locked but not rendered gives 1 + 4 = 5.
  return (data.view ? 1 : 0) | (data.render ? 2 : 0) | (data.locked ? 4 : 0);
}
PROBE Bool probe_set_layer_flags(LayerObject* layer, int32 flags, double r, double g, double b) {
  // Takes the flags apart with the same bits that probe_layer_flags puts together, so 5 sets view
  // and locked. The fields are filled by position and must follow the order in LayerData.
  LayerData data{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, {r, g, b}};
  return layer->SetLayerData(data);
}

// Nodes in a chunked stream.
enum { PROBE_IDENT = 0x70726f62 };
// Reading uses the same identifier as writing, so the two probes belong together.
PROBE int32 probe_write_hyper_file(BaseDocument* doc, BaseList2D* node, const char* file) {
  return WriteHyperFile(doc, node, Filename(file), PROBE_IDENT);
}
PROBE int32 probe_read_hyper_file(BaseDocument* doc, BaseList2D* node, const char* file,
                                  char* warning, int32 size) {
  String note;
  FILEERROR error = ReadHyperFile(doc, node, Filename(file), PROBE_IDENT, &note);
  // The note is copied out whatever the error is, so warning holds a text even after a failed
  // read.
  CopyOut(note, warning, size);
  return error;
}
// Two nodes in one stream, each in a chunk of its own kind (objects) or as bare data.
PROBE Bool probe_write_pair(BaseList2D* first, BaseList2D* second, const char* file,
                            Bool asObjects) {
  HyperFile* hf = HyperFile::Alloc();
  if (!hf) return false;
  Bool done = hf->Open(PROBE_IDENT, Filename(file), FILEOPEN_WRITE, FILEDIALOG_NONE);
  // Stops at the first step that fails: without an open file nothing is written, and without the
  // first node the second is not tried.
  done = done && (asObjects ? first->WriteObject(hf) && second->WriteObject(hf)
                            : first->Write(hf) && second->Write(hf));
  // Close stands on the left so that it runs even after a failure. With the operands exchanged, a
  // failed write would skip it. A failing Close also makes the answer false.
  done = hf->Close() && done;
  HyperFile::Free(hf);
  return done;
}
PROBE Bool probe_read_pair(BaseList2D* first, BaseList2D* second, const char* file,
                           Bool asObjects) {
  HyperFile* hf = HyperFile::Alloc();
  if (!hf) return false;
  Bool done = hf->Open(PROBE_IDENT, Filename(file), FILEOPEN_READ, FILEDIALOG_NONE);
  // The stream has no index, so the nodes must be read in the order they were written and with the
  // same asObjects. The first node may already have changed when the second one fails.
  done = done && (asObjects ? first->ReadObject(hf, true) && second->ReadObject(hf, true)
                            : first->Read(hf, 0, 0) && second->Read(hf, 0, 0));
  hf->Close();
  HyperFile::Free(hf);
  return done;
}

// Custom data of a node.
PROBE void probe_set_custom(BaseList2D* node, int32 key, int32 value) {
  // Builds a fresh container with this one key and hands it over whole.
  BaseContainer data;
  data.SetLong(key, value);
  node->SetCustomData(data);
}
// -1 stands for a key that the custom data does not have.
PROBE int32 probe_custom(BaseList2D* node, int32 key) {
  return node->GetCustomData().GetLong(key, -1);
}

// Animation of one node, and objects apart from their document.
PROBE Bool probe_animate(BaseDocument* doc, BaseList2D* node, double num, double den) {
  return doc->AnimateObject(node, BaseTime(num, den), 0);
}
// objects must hold at least count pointers. The result is a document separate from doc.
PROBE BaseDocument* probe_isolate(BaseDocument* doc, BaseObject** objects, int32 count) {
  return IsolateObjects(doc, objects, count);
}
PROBE BaseDraw* probe_active_view(BaseDocument* doc) { return doc->GetActiveBaseDraw(); }
PROBE BaseDraw* probe_render_view(BaseDocument* doc) { return doc->GetRenderBaseDraw(); }

// Video posts and multipasses of the active render data: names in order, after inserting
// first (at the front), second (after first) and last (at the end).
PROBE void probe_video_posts(BaseDocument* doc, char* out, int32 size) {
  RenderData* rd = doc->GetActiveRenderData();
  BaseVideoPost* first = BaseVideoPost::Alloc();
  BaseVideoPost* second = BaseVideoPost::Alloc();
  BaseVideoPost* last = BaseVideoPost::Alloc();
  first->SetName(String("Glow"));
  second->SetName(String("Grain"));
  last->SetName(String("Lens"));
  // Inserted out of order to try all three ways: Lens at the end, Glow at the front because no
  // predecessor is given, then Grain after Glow. The text is "Glow Grain Lens " with a space after
  // the last name too.
  rd->InsertVideoPostLast(last);
  rd->InsertVideoPost(first);
  rd->InsertVideoPost(second, first);
  String names;
  for (BaseVideoPost* v = rd->GetFirstVideoPost(); v; v = v->GetNext())
    names = names + v->GetName() + String(" ");
  CopyOut(names, out, size);
}
PROBE void probe_multipasses(BaseDocument* doc, char* out, int32 size) {
  RenderData* rd = doc->GetActiveRenderData();
  MultipassObject* depth = MultipassObject::Alloc();
  MultipassObject* normal = MultipassObject::Alloc();
  depth->SetName(String("Depth"));
  normal->SetName(String("Normal"));
  // Neither call names a predecessor. If a pass then goes to the front, as a video post does,
  // Depth ends up before Normal although it was inserted later.
  rd->InsertMultipass(normal);
  rd->InsertMultipass(depth);
  String names;
  for (MultipassObject* m = rd->GetFirstMultipass(); m; m = m->GetNext())
    names = names + m->GetName() + String(" ");
  CopyOut(names, out, size);
}
// Render data of the caller's with a video post, handed to the document: the handle stays.
PROBE BaseVideoPost* probe_video_post_moves_along(BaseDocument* doc) {
  RenderData* rd = RenderData::Alloc();
  BaseVideoPost* vp = BaseVideoPost::Alloc();
  vp->SetName(String("Carried"));
  // The post goes into the render data before the document takes that over, so it changes hands
  // along with its owner. The pointer returned lets a test check that it still works.
  rd->InsertVideoPostLast(vp);
  doc->InsertRenderDataLast(rd);
  return vp;
}

// Forwards with an answer of this host's.
PROBE int32 probe_texture_count(BaseDocument* doc, const char* path) {
  BaseMaterial* mat = BaseMaterial::Alloc();
  mat->GetDataInstance();
  BaseContainer data;
  data.SetFilename(1, Filename(path));
  mat->SetData(&data, true);
  doc->InsertMaterial(mat);
  int32 count = 0;
  // Textures are stored under 0, 1, 2 and so on, so the first number with an empty name ends the
  // count. Two textures fill 0 and 1, and the loop stops with 2.
  BaseContainer textures = doc->GetAllTextures();
  while (textures.GetFilename(count).GetString().GetLength() > 0) ++count;
  return count;
}
PROBE Bool probe_no_tags(BaseDocument* doc) {
  // With a capacity of 0 nothing can be written, so the null array is never used and just the
  // count comes back.
  return doc->GetActiveTag() == nullptr && doc->GetActiveTags(nullptr, 0, 0) == 0;
}

// Nodes by type, the highest object of a type, visibility in renders.
PROBE BaseList2D* probe_alloc_node(int32 type) { return BaseList2D::Alloc(type); }
PROBE BaseObject* probe_highest(BaseDocument* doc, int32 type, Bool editor) {
  return doc->GetHighest(type, editor);
}
// The host's entry asked without a document, as no member call can ask it.
PROBE HxfNode* probe_highest_of_no_document(int32 type) {
  // Goes straight to the function table, because a member call would need a document to be called
  // on.
  return t_HXFOS->document->GetHighest(nullptr, type, true);
}
PROBE double probe_visibility(BaseObject* op, double parent) { return op->GetVisibility(parent); }

// The settings plug-ins keep with a document, changed in place and undoably.
PROBE BaseContainer* probe_settings_instance(BaseDocument* doc, int32 type) {
  return doc->GetSettingsInstance(type);
}
PROBE void probe_undoable_setting(BaseDocument* doc, int32 id, int32 value) {
  doc->StartUndo();
  // Announced before the write, because SetLong changes the live container at once; afterwards the
  // old value could no longer be recorded.
  doc->AddUndo(UNDOTYPE_CHANGE, doc);
  doc->GetSettingsInstance(DOCUMENTSETTINGS_GENERAL)->SetLong(id, value);
  doc->EndUndo();
}
PROBE int32 probe_container_long(const BaseContainer* c, int32 id) { return c->GetLong(id, -1); }
PROBE void probe_container_set_long(BaseContainer* c, int32 id, int32 value) {
  c->SetLong(id, value);
}
