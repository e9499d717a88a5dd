// Scene documents, their render settings and layers, and the document functions of the host.
#ifndef HXF_DOCUMENT_H
#define HXF_DOCUMENT_H

#include "hxf_document_codes.h"
#include "hxf_node.h"

class BaseDraw;
class BaseMaterial;
class BaseObject;
class BaseThread;
class BaseTag;

typedef int32 SCENEFILTER;
typedef int32 SAVEDOCUMENTFLAGS;
typedef int32 BUILDFLAGS;
typedef int32 SELECTION;
typedef int32 GETACTIVEOBJECTFLAGS;
typedef int32 UNDOTYPE;

// A video post effect of render data: a named node with its settings.
class BaseVideoPost : public BaseList2D {
 public:
  static BaseVideoPost* Alloc();
  static void Free(BaseVideoPost*& pvp) { HxfFreeNode(pvp); }
  BaseVideoPost* GetNext() { return static_cast<BaseVideoPost*>(BaseList2D::GetNext()); }
};

// A render pass of render data: a named node with its settings.
class MultipassObject : public BaseList2D {
 public:
  static MultipassObject* Alloc();
  static void Free(MultipassObject*& mp) { HxfFreeNode(mp); }
  MultipassObject* GetNext() { return static_cast<MultipassObject*>(BaseList2D::GetNext()); }
};

class RenderData : public BaseList2D {
 public:
  static RenderData* Alloc();
  static void Free(RenderData*& rd) { HxfFreeNode(rd); }
  RenderData* GetNext() { return static_cast<RenderData*>(BaseList2D::GetNext()); }

  // The render data take pvp and mp over: first (pred null) or after pred.
  BaseVideoPost* GetFirstVideoPost();
  void InsertVideoPost(BaseVideoPost* pvp, BaseVideoPost* pred = nullptr);
  void InsertVideoPostLast(BaseVideoPost* pvp);
  MultipassObject* GetFirstMultipass();
  void InsertMultipass(MultipassObject* mp, MultipassObject* pred = nullptr);
};

class LayerObject : public BaseList2D {
 public:
  static LayerObject* Alloc();
  static void Free(LayerObject*& layer) { HxfFreeNode(layer); }
  LayerObject* GetNext() { return static_cast<LayerObject*>(BaseList2D::GetNext()); }
};

class BaseDocument : public BaseList2D {
 public:
  static BaseDocument* Alloc();
  static void Free(BaseDocument*& doc) { HxfFreeNode(doc); }

  RenderData* GetActiveRenderData();
  RenderData* GetFirstRenderData();
  void SetActiveRenderData(RenderData* rd);
  // The document takes rd over, last in its list.
  void InsertRenderDataLast(RenderData* rd);
  // The same, after pred (null: first in the list); parent is not kept by the host.
  void InsertRenderData(RenderData* rd, RenderData* parent = nullptr, RenderData* pred = nullptr);

  // The first object of that name, or null.
  BaseObject* SearchObject(const String& name);
  // The same, also accepting the name followed by a number.
  BaseObject* SearchObjectInc(const String& name);
  BaseObject* GetFirstObject();
  // The object of the type nearest the top of the tree, of those seen in the editor (editor
  // true) or in renders; null when there is none.
  BaseObject* GetHighest(int32 type, Bool editor);
  // The live settings of that kind (DOCUMENTSETTINGS_GENERAL: what plug-ins keep with the
  // document, saved with it), owned by the document; null for a kind the host does not keep.
  BaseContainer* GetSettingsInstance(int32 type);
  // The document takes op over, last among parent's children (null: the top level).
  void InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred);

  // Materials. The document takes mat over: first (pred null) or after pred.
  BaseMaterial* GetFirstMaterial();
  void InsertMaterial(BaseMaterial* mat, BaseMaterial* pred = nullptr);
  BaseMaterial* SearchMaterial(const String& name);
  // The same, also accepting the name followed by a number.
  BaseMaterial* SearchMaterialInc(const String& name);
  BaseMaterial* GetActiveMaterial();
  void SetActiveMaterial(BaseMaterial* mat, SELECTION mode = SELECTION_NEW);
  // The active material into out (at most capacity); the answer is how many there are.
  int32 GetActiveMaterials(BaseMaterial** out, int32 capacity);

  // Selection: the active object is the one selected last; null when none is selected.
  BaseObject* GetActiveObject();
  // The same, and whether more than one object is selected.
  BaseObject* GetRealActiveObject(Bool* multiple);
  void SetActiveObject(BaseObject* op, SELECTION mode = SELECTION_NEW);
  // An object or a material of the document.
  void SetSelection(BaseList2D* node, SELECTION mode = SELECTION_NEW);
  // The selected objects into out (at most capacity), in the order of the selection; the
  // answer is how many there are. Without GETACTIVEOBJECTFLAGS_CHILDREN, selected children of
  // selected objects are left out.
  int32 GetActiveObjects(BaseObject** out, int32 capacity, GETACTIVEOBJECTFLAGS flags);
  // The same, of the objects made of polygons.
  int32 GetActivePolygonObjects(BaseObject** out, int32 capacity, GETACTIVEOBJECTFLAGS flags);
  // The selected objects in the order they were selected.
  int32 GetOrderedActiveObjects(BaseObject** out, int32 capacity, GETACTIVEOBJECTFLAGS flags);
  // The selected objects, then the active material.
  int32 GetSelection(BaseList2D** out, int32 capacity);

  // Undo: every AddUndo goes before its change; changes between StartUndo and EndUndo are
  // undone as one.
  Bool StartUndo();
  Bool EndUndo();
  Bool AddUndo(UNDOTYPE type, void* data);
  // False when there is nothing to undo (redo).
  Bool DoUndo(Bool multiple = false);
  Bool DoRedo();

  // The document's layers; a layer of the caller's joins them with InsertLast.
  GeListHead* GetLayerObjectRoot();

  // The view whose camera the renderer uses.
  BaseDraw* GetRenderBaseDraw();
  // The view the editor shows.
  BaseDraw* GetActiveBaseDraw();
  BaseDraw* GetBaseDraw(int32 index);
  int32 GetBaseDrawCount();

  // Removes every object.
  void Flush();
  // The span of the animation keys of check and below (null: of every object).
  BaseTime GetUsedMinTime(BaseList2D* check);
  BaseTime GetUsedMaxTime(BaseList2D* check);
  // Back to the start of the time range.
  void SetRewind();
  // Makes a render view when the document has none.
  void ForceCreateBaseDraw();

  // Sets the animated channels of node to their values at time, leaving the rest of the scene.
  Bool AnimateObject(BaseList2D* node, const BaseTime& time, int32 flags);

  // Tags: documents carry none here; SetActiveTag is refused for a tag.
  BaseTag* GetActiveTag();
  void SetActiveTag(BaseTag* tag, SELECTION mode = SELECTION_NEW);
  int32 GetActiveTags(BaseTag** out, int32 capacity, GETACTIVEOBJECTFLAGS flags);
  // The modelling helper; null without an interactive editor.
  BaseObject* GetHelperAxis();
  // The texture paths the materials name, as Filename entries 0, 1, ...
  BaseContainer GetAllTextures();
  // The document's sounds, entries 0, 1, ...
  BaseContainer CollectSounds();
  // Interactive picking.
  void* GetPickSession();
  Bool StartPickSession(void* session);
  void StopPickSession(Bool cancel);
  // Files and materials dropped in the editor.
  Bool HandleSelectedTextureFilename(const Filename& name, Filename* result, Bool undo);
  Bool ReceiveMaterials(BaseObject* op, BaseMaterial* mat, Bool clearFirst);
  Bool ReceiveNewTexture(BaseObject* op, const Filename& name, Bool subObjects);
  // A new document of the caller's with every object as polygons.
  BaseDocument* Polygonize(Bool keepAnimation = false);
  int32 GetSplinePlane();

  Bool ExecutePasses(BaseThread* bt, Bool animation, Bool expressions, Bool caches,
                     BUILDFLAGS flags);

  // Parameters; a parameter that cannot be read gives 0 (0/1 for times, an empty path).
  BaseTime GetTime();
  void SetTime(const BaseTime& t);
  int32 GetFps();
  void SetFps(int32 fps);
  BaseTime GetMinTime();
  void SetMinTime(const BaseTime& t);
  BaseTime GetMaxTime();
  void SetMaxTime(const BaseTime& t);
  BaseTime GetLoopMinTime();
  void SetLoopMinTime(const BaseTime& t);
  BaseTime GetLoopMaxTime();
  void SetLoopMaxTime(const BaseTime& t);
  double GetLOD();
  void SetLOD(double lod);
  int32 GetRenderLod();
  void SetRenderLod(int32 lod);
  Filename GetDocumentPath();
  void SetDocumentPath(const Filename& path);
  Filename GetDocumentName();
  void SetDocumentName(const Filename& name);
  int32 GetChanged();
  void SetChanged();
  int32 GetMode();
  void SetMode(int32 mode);
  Bool IsEditMode();
  int32 GetAction();
  void SetAction(int32 action);
};

BaseDocument* GetActiveDocument();
void SetActiveDocument(BaseDocument* doc);
// The host opens doc and owns it from then on.
void InsertBaseDocument(BaseDocument* doc);
BaseDocument* GetFirstDocument();
Bool CloseAllDocuments();
Bool LoadFile(const Filename& name);
// A new document read from name, owned by the caller; null (and nothing left) on failure.
BaseDocument* LoadDocument(const Filename& name, SCENEFILTER filter, BaseThread* thread);
// Reads name into doc besides what it holds; always as a merge.
Bool MergeDocument(BaseDocument* doc, const Filename& name, SCENEFILTER filter, BaseThread* thread);
Bool SaveDocument(BaseDocument* doc, const Filename& name, SAVEDOCUMENTFLAGS flags, int32 format);
// Closes and releases doc, and empties the pointer.
void KillDocument(BaseDocument*& doc);
void SetDocumentTime(BaseDocument* doc, const BaseTime& time);
// A new document of the caller's holding copies of count objects of doc and everything else of
// doc but its other objects; null when doc is not a document.
// Plays (or with stop, stops) the document's animation in the editor.
void RunAnimation(BaseDocument* doc, Bool forward, Bool stop);
// Asks a running external render to stop; false when none runs.
Bool StopExternalRenderer();
BaseDocument* IsolateObjects(BaseDocument* doc, BaseObject* const* objects, int32 count);

#endif
