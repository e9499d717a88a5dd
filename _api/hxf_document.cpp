/*
 * Implements documents, their render settings and the loading and saving functions as calls on the
 * host's document and general tables, converting node pointers on the way in and out. Time, frame
 * rate, level of detail, path, name, mode and similar values take a second route: they are read
 * and written as document parameters named by a one-level DescID. Those accessors therefore need
 * the description library as well as the host tables. A failed parameter read gives zero or a
 * default value, and no document state is cached here.
 */
#include "hxf_document.h"

#include "hxf_os.h"

namespace {

// T is chosen by the calling method and not checked here, so it must fit the kind of node that the
// table function returns.
template <class T>
T* Handle(HxfNode* node) {
  return HxfHandleOf<T>(node);
}
HxfThread* ThreadOf(BaseThread* bt) { return reinterpret_cast<HxfThread*>(bt); }
// An array of handles is an array of the host's node pointers.
template <class T>
HxfNode** NodesOf(T** handles) {
  return reinterpret_cast<HxfNode**>(handles);
}
// Recasts the address only, so BaseTime must share HxfTime's layout.
const HxfTime* TimeStore(const BaseTime& t) { return reinterpret_cast<const HxfTime*>(&t); }

// The document parameter accessors go through a one-level identifier, built for the call.
Bool ReadParameter(BaseDocument* doc, int32 id, GeData& value) {
  // Type and creator stay 0, so the id alone names the parameter.
  const DescID descId{DescLevel(id, 0, 0)};
  return doc->GetParameter(descId, value, 0);
}
// The setters built on this return nothing, so a write that the host refuses shows only when the
// value is read back. The flag asks the host not to hold the value to the parameter's minimum and
// maximum, which leaves sensible ranges to the caller.
void WriteParameter(BaseDocument* doc, int32 id, const GeData& value) {
  const DescID descId{DescLevel(id, 0, 0)};
  doc->SetParameter(descId, value, DESCFLAGS_SET_DONTCHECKMINMAX);
}

// A failed read gives a default BaseTime, which a caller cannot tell from a stored time of the
// same value.
BaseTime TimeParameter(BaseDocument* doc, int32 id) {
  GeData value;
  return ReadParameter(doc, id, value) ? value.GetTime() : BaseTime();
}
// Zero stands both for a stored 0 and for a failed read. A caller dividing by GetFps, for example,
// has to rule out 0 first.
int32 LongParameter(BaseDocument* doc, int32 id) {
  GeData value;
  return ReadParameter(doc, id, value) ? value.GetLong() : 0;
}
double RealParameter(BaseDocument* doc, int32 id) {
  GeData value;
  return ReadParameter(doc, id, value) ? value.GetReal() : 0.0;
}
// An empty name is the answer when the read fails.
Filename FilenameParameter(BaseDocument* doc, int32 id) {
  GeData value;
  return ReadParameter(doc, id, value) ? value.GetFilename() : Filename();
}

}  // namespace

BaseVideoPost* BaseVideoPost::Alloc() {
  return Handle<BaseVideoPost>(t_HXFOS->document->VideoPostAlloc());
}
MultipassObject* MultipassObject::Alloc() {
  return Handle<MultipassObject>(t_HXFOS->document->MultipassAlloc());
}
BaseVideoPost* RenderData::GetFirstVideoPost() {
  return Handle<BaseVideoPost>(t_HXFOS->document->GetFirstVideoPost(HxfNodeOf(this)));
}
void RenderData::InsertVideoPost(BaseVideoPost* pvp, BaseVideoPost* pred) {
  t_HXFOS->document->InsertVideoPost(HxfNodeOf(this), HxfNodeOf(pvp), HxfNodeOf(pred));
}
// Needs no predecessor, so a caller can append without first walking the list to find the last
// video post.
void RenderData::InsertVideoPostLast(BaseVideoPost* pvp) {
  t_HXFOS->document->InsertVideoPostLast(HxfNodeOf(this), HxfNodeOf(pvp));
}
MultipassObject* RenderData::GetFirstMultipass() {
  return Handle<MultipassObject>(t_HXFOS->document->GetFirstMultipass(HxfNodeOf(this)));
}
void RenderData::InsertMultipass(MultipassObject* mp, MultipassObject* pred) {
  t_HXFOS->document->InsertMultipass(HxfNodeOf(this), HxfNodeOf(mp), HxfNodeOf(pred));
}

RenderData* RenderData::Alloc() { return Handle<RenderData>(t_HXFOS->document->RenderDataAlloc()); }
LayerObject* LayerObject::Alloc() { return Handle<LayerObject>(t_HXFOS->document->LayerAlloc()); }
BaseDocument* BaseDocument::Alloc() { return Handle<BaseDocument>(t_HXFOS->document->Alloc()); }

RenderData* BaseDocument::GetActiveRenderData() {
  return Handle<RenderData>(t_HXFOS->document->GetActiveRenderData(HxfNodeOf(this)));
}
RenderData* BaseDocument::GetFirstRenderData() {
  return Handle<RenderData>(t_HXFOS->document->GetFirstRenderData(HxfNodeOf(this)));
}
void BaseDocument::SetActiveRenderData(RenderData* rd) {
  t_HXFOS->document->SetActiveRenderData(HxfNodeOf(this), HxfNodeOf(rd));
}
void BaseDocument::InsertRenderDataLast(RenderData* rd) {
  t_HXFOS->document->InsertRenderDataLast(HxfNodeOf(this), HxfNodeOf(rd));
}
// Both the parent and the predecessor are forwarded unchanged, in that order after the inserted
// node; the two share a type, so swapping them would compile.
void BaseDocument::InsertRenderData(RenderData* rd, RenderData* parent, RenderData* pred) {
  t_HXFOS->document->InsertRenderData(HxfNodeOf(this), HxfNodeOf(rd), HxfNodeOf(parent),
                                      HxfNodeOf(pred));
}
BaseObject* BaseDocument::SearchObject(const String& name) {
  return Handle<BaseObject>(t_HXFOS->document->SearchObject(HxfNodeOf(this), name.Store(), 0));
}
// Shares one host function with SearchObject; the final 1 in place of 0 is the whole difference
// between the two.
BaseObject* BaseDocument::SearchObjectInc(const String& name) {
  return Handle<BaseObject>(t_HXFOS->document->SearchObject(HxfNodeOf(this), name.Store(), 1));
}
// Hands back the host's pointer and not a copy, so changes made through it go directly to that
// container. GetAllTextures and CollectSounds, by contrast, return containers of the caller's own.
BaseContainer* BaseDocument::GetSettingsInstance(int32 type) {
  return reinterpret_cast<BaseContainer*>(
      t_HXFOS->document->GetSettingsInstance(HxfNodeOf(this), type));
}
BaseObject* BaseDocument::GetHighest(int32 type, Bool editor) {
  return Handle<BaseObject>(t_HXFOS->document->GetHighest(HxfNodeOf(this), type, editor));
}
BaseObject* BaseDocument::GetFirstObject() {
  return Handle<BaseObject>(t_HXFOS->document->GetFirstObject(HxfNodeOf(this)));
}
void BaseDocument::InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred) {
  t_HXFOS->document->InsertObject(HxfNodeOf(this), HxfNodeOf(op), HxfNodeOf(parent),
                                  HxfNodeOf(pred));
}
BaseMaterial* BaseDocument::GetFirstMaterial() {
  return Handle<BaseMaterial>(t_HXFOS->document->GetFirstMaterial(HxfNodeOf(this)));
}
void BaseDocument::InsertMaterial(BaseMaterial* mat, BaseMaterial* pred) {
  t_HXFOS->document->InsertMaterial(HxfNodeOf(this), HxfNodeOf(mat), HxfNodeOf(pred));
}
BaseMaterial* BaseDocument::SearchMaterial(const String& name) {
  return Handle<BaseMaterial>(t_HXFOS->document->SearchMaterial(HxfNodeOf(this), name.Store(), 0));
}
// As with objects, only the last argument, 1 in place of 0, separates this from SearchMaterial.
BaseMaterial* BaseDocument::SearchMaterialInc(const String& name) {
  return Handle<BaseMaterial>(t_HXFOS->document->SearchMaterial(HxfNodeOf(this), name.Store(), 1));
}
BaseMaterial* BaseDocument::GetActiveMaterial() {
  return Handle<BaseMaterial>(t_HXFOS->document->GetActiveMaterial(HxfNodeOf(this)));
}
void BaseDocument::SetActiveMaterial(BaseMaterial* mat, SELECTION mode) {
  t_HXFOS->document->SetActiveMaterial(HxfNodeOf(this), HxfNodeOf(mat), mode);
}
// out must have room for capacity pointers, since the host writes into it directly. The number
// returned is the host's own and is not adjusted here; the object, tag and general selection
// queries work the same way.
int32 BaseDocument::GetActiveMaterials(BaseMaterial** out, int32 capacity) {
  return t_HXFOS->document->GetActiveMaterials(HxfNodeOf(this), NodesOf(out), capacity);
}
BaseObject* BaseDocument::GetActiveObject() {
  return Handle<BaseObject>(t_HXFOS->document->GetActiveObject(HxfNodeOf(this)));
}
BaseObject* BaseDocument::GetRealActiveObject(Bool* multiple) {
  return Handle<BaseObject>(t_HXFOS->document->GetRealActiveObject(HxfNodeOf(this), multiple));
}
void BaseDocument::SetActiveObject(BaseObject* op, SELECTION mode) {
  t_HXFOS->document->SetActiveObject(HxfNodeOf(this), HxfNodeOf(op), mode);
}
void BaseDocument::SetSelection(BaseList2D* node, SELECTION mode) {
  t_HXFOS->document->SetSelection(HxfNodeOf(this), HxfNodeOf(node), mode);
}
int32 BaseDocument::GetActiveObjects(BaseObject** out, int32 capacity, GETACTIVEOBJECTFLAGS flags) {
  return t_HXFOS->document->GetActiveObjects(HxfNodeOf(this), NodesOf(out), capacity, flags);
}
int32 BaseDocument::GetActivePolygonObjects(BaseObject** out, int32 capacity,
                                            GETACTIVEOBJECTFLAGS flags) {
  return t_HXFOS->document->GetActivePolygonObjects(HxfNodeOf(this), NodesOf(out), capacity, flags);
}
int32 BaseDocument::GetOrderedActiveObjects(BaseObject** out, int32 capacity,
                                            GETACTIVEOBJECTFLAGS flags) {
  return t_HXFOS->document->GetOrderedActiveObjects(HxfNodeOf(this), NodesOf(out), capacity, flags);
}
// Takes no flags and yields BaseList2D pointers, so a caller must find out each node's kind before
// casting it further.
int32 BaseDocument::GetSelection(BaseList2D** out, int32 capacity) {
  return t_HXFOS->document->GetSelection(HxfNodeOf(this), NodesOf(out), capacity);
}
Bool BaseDocument::StartUndo() { return t_HXFOS->document->StartUndo(HxfNodeOf(this)); }
Bool BaseDocument::EndUndo() { return t_HXFOS->document->EndUndo(HxfNodeOf(this)); }
Bool BaseDocument::AddUndo(UNDOTYPE type, void* data) {
  // A cast from void* adjusts nothing and the compiler cannot check it, so data must be the node
  // pointer itself. Passing the address of a pointer, or some other structure, would compile and
  // be read as a node.
  return t_HXFOS->document->AddUndo(HxfNodeOf(this), type, static_cast<HxfNode*>(data));
}
Bool BaseDocument::DoUndo(Bool multiple) {
  return t_HXFOS->document->DoUndo(HxfNodeOf(this), multiple);
}
Bool BaseDocument::DoRedo() { return t_HXFOS->document->DoRedo(HxfNodeOf(this)); }
GeListHead* BaseDocument::GetLayerObjectRoot() {
  return Handle<GeListHead>(t_HXFOS->document->GetLayerObjectRoot(HxfNodeOf(this)));
}
BaseDraw* BaseDocument::GetActiveBaseDraw() {
  return Handle<BaseDraw>(t_HXFOS->document->GetActiveBaseDraw(HxfNodeOf(this)));
}
BaseDraw* BaseDocument::GetRenderBaseDraw() {
  return Handle<BaseDraw>(t_HXFOS->document->GetRenderBaseDraw(HxfNodeOf(this)));
}
// The index is forwarded unchecked; GetBaseDrawCount tells how many views there are.
BaseDraw* BaseDocument::GetBaseDraw(int32 index) {
  return Handle<BaseDraw>(t_HXFOS->document->GetBaseDraw(HxfNodeOf(this), index));
}
int32 BaseDocument::GetBaseDrawCount() {
  return t_HXFOS->document->GetBaseDrawCount(HxfNodeOf(this));
}
void BaseDocument::Flush() { t_HXFOS->document->Flush(HxfNodeOf(this)); }
BaseTime BaseDocument::GetUsedMinTime(BaseList2D* check) {
  // Starts as a default BaseTime, which is what the caller gets if the host leaves it unwritten.
  // GetUsedMaxTime works the same way.
  BaseTime result;
  t_HXFOS->document->GetUsedMinTime(HxfNodeOf(this), HxfNodeOf(check),
                                    reinterpret_cast<HxfTime*>(&result));
  return result;
}
BaseTime BaseDocument::GetUsedMaxTime(BaseList2D* check) {
  BaseTime result;
  t_HXFOS->document->GetUsedMaxTime(HxfNodeOf(this), HxfNodeOf(check),
                                    reinterpret_cast<HxfTime*>(&result));
  return result;
}
void BaseDocument::SetRewind() { t_HXFOS->document->SetRewind(HxfNodeOf(this)); }
void BaseDocument::ForceCreateBaseDraw() {
  t_HXFOS->document->ForceCreateBaseDraw(HxfNodeOf(this));
}
Bool BaseDocument::AnimateObject(BaseList2D* node, const BaseTime& time, int32 flags) {
  return t_HXFOS->document->AnimateObject(HxfNodeOf(this), HxfNodeOf(node), TimeStore(time), flags);
}
// The three switches travel separately from flags and reach the host unchanged. The thread is only
// recast, so nothing here waits for it or tests it for a break.
Bool BaseDocument::ExecutePasses(BaseThread* bt, Bool animation, Bool expressions, Bool caches,
                                 BUILDFLAGS flags) {
  return t_HXFOS->document->ExecutePasses(HxfNodeOf(this), ThreadOf(bt), animation, expressions,
                                          caches, flags);
}

// There is no table call for this value: like the accessors down to SetAction, it goes through
// GetParameter. Each call builds and destroys a DescID and a GeData, so it costs more than reading
// a field.
BaseTime BaseDocument::GetTime() { return TimeParameter(this, DOCUMENT_TIME); }
void BaseDocument::SetTime(const BaseTime& t) { WriteParameter(this, DOCUMENT_TIME, GeData(t)); }
int32 BaseDocument::GetFps() { return LongParameter(this, DOCUMENT_FPS); }
// The rate is passed on without a limit of its own, so the caller must supply a usable one.
void BaseDocument::SetFps(int32 fps) { WriteParameter(this, DOCUMENT_FPS, GeData(fps)); }
BaseTime BaseDocument::GetMinTime() { return TimeParameter(this, DOCUMENT_MINTIME); }
// Writes this one parameter and does not compare it with the maximum or the loop range, so a
// caller moving several bounds keeps them in order itself.
void BaseDocument::SetMinTime(const BaseTime& t) {
  WriteParameter(this, DOCUMENT_MINTIME, GeData(t));
}
BaseTime BaseDocument::GetMaxTime() { return TimeParameter(this, DOCUMENT_MAXTIME); }
void BaseDocument::SetMaxTime(const BaseTime& t) {
  WriteParameter(this, DOCUMENT_MAXTIME, GeData(t));
}
BaseTime BaseDocument::GetLoopMinTime() { return TimeParameter(this, DOCUMENT_LOOPMINTIME); }
void BaseDocument::SetLoopMinTime(const BaseTime& t) {
  WriteParameter(this, DOCUMENT_LOOPMINTIME, GeData(t));
}
BaseTime BaseDocument::GetLoopMaxTime() { return TimeParameter(this, DOCUMENT_LOOPMAXTIME); }
void BaseDocument::SetLoopMaxTime(const BaseTime& t) {
  WriteParameter(this, DOCUMENT_LOOPMAXTIME, GeData(t));
}
double BaseDocument::GetLOD() { return RealParameter(this, DOCUMENT_LOD); }
// Built from a double here but from an int32 in SetRenderLod. The argument's type selects the
// GeData constructor, so it must stay matched to the kind the getter reads.
void BaseDocument::SetLOD(double lod) { WriteParameter(this, DOCUMENT_LOD, GeData(lod)); }
int32 BaseDocument::GetRenderLod() { return LongParameter(this, DOCUMENT_RENDERLOD); }
void BaseDocument::SetRenderLod(int32 lod) {
  WriteParameter(this, DOCUMENT_RENDERLOD, GeData(lod));
}
Filename BaseDocument::GetDocumentPath() { return FilenameParameter(this, DOCUMENT_PATH); }
// Path and name are separate parameters and neither setter touches the other, so a document moved
// and renamed needs both calls.
void BaseDocument::SetDocumentPath(const Filename& path) {
  WriteParameter(this, DOCUMENT_PATH, GeData(path));
}
Filename BaseDocument::GetDocumentName() { return FilenameParameter(this, DOCUMENT_NAME); }
void BaseDocument::SetDocumentName(const Filename& name) {
  WriteParameter(this, DOCUMENT_NAME, GeData(name));
}
int32 BaseDocument::GetChanged() { return LongParameter(this, DOCUMENT_CHANGED); }
// The cast fixes the GeData constructor to the int32 one, matching the integer read in GetChanged.
// The method can only write 1; it takes no argument for clearing the mark.
void BaseDocument::SetChanged() { WriteParameter(this, DOCUMENT_CHANGED, GeData(int32(1))); }
int32 BaseDocument::GetMode() { return LongParameter(this, DOCUMENT_MODE); }
void BaseDocument::SetMode(int32 mode) { WriteParameter(this, DOCUMENT_MODE, GeData(mode)); }
Bool BaseDocument::IsEditMode() {
  int32 mode = GetMode();
  // Modes 5, 6 and 7 count, while 4 and 8 do not. A failed read gives mode 0 and so answers false.
  // The test relies on the three codes staying consecutive.
  return mode >= 5 && mode <= 7;
}
int32 BaseDocument::GetAction() { return LongParameter(this, DOCUMENT_ACTION); }
void BaseDocument::SetAction(int32 action) {
  WriteParameter(this, DOCUMENT_ACTION, GeData(action));
}

BaseDocument* GetActiveDocument() {
  return Handle<BaseDocument>(t_HXFOS->general->GetActiveDocument());
}
void SetActiveDocument(BaseDocument* doc) { t_HXFOS->general->SetActiveDocument(HxfNodeOf(doc)); }
void InsertBaseDocument(BaseDocument* doc) { t_HXFOS->general->InsertBaseDocument(HxfNodeOf(doc)); }
BaseDocument* GetFirstDocument() {
  return Handle<BaseDocument>(t_HXFOS->general->GetFirstDocument());
}
Bool CloseAllDocuments() { return t_HXFOS->general->CloseAllDocuments(); }
Bool LoadFile(const Filename& name) { return t_HXFOS->general->LoadFile(name.Store()); }

// Loads into a newly allocated document that is handed to the caller, or answers null when either
// the allocation or the load fails. It does not call InsertBaseDocument, so a caller who wants the
// document in the host's list does that separately.
BaseDocument* LoadDocument(const Filename& name, SCENEFILTER filter, BaseThread* thread) {
  BaseDocument* doc = BaseDocument::Alloc();
  if (!doc) return nullptr;
  // A failed load must release the document created above, or it would leak. Free clears the
  // pointer it is given, so the shared return below then yields null.
  if (!t_HXFOS->general->LoadInto(HxfNodeOf(doc), name.Store(), filter, ThreadOf(thread)))
    BaseDocument::Free(doc);  // and doc is null
  return doc;
}
// Uses the same host call as LoadDocument, but on the caller's document and with
// SCENEFILTER_MERGESCENE added to whatever filter was passed. On failure the document is not
// freed, because it belongs to the caller.
Bool MergeDocument(BaseDocument* doc, const Filename& name, SCENEFILTER filter,
                   BaseThread* thread) {
  return t_HXFOS->general->LoadInto(HxfNodeOf(doc), name.Store(), filter | SCENEFILTER_MERGESCENE,
                                    ThreadOf(thread));
}
Bool SaveDocument(BaseDocument* doc, const Filename& name, SAVEDOCUMENTFLAGS flags, int32 format) {
  return t_HXFOS->general->SaveDocument(HxfNodeOf(doc), name.Store(), flags, format);
}
// The caller's pointer is cleared after the host call; other copies of it are not, and must no
// longer be used.
void KillDocument(BaseDocument*& doc) {
  t_HXFOS->general->KillDocument(HxfNodeOf(doc));
  doc = nullptr;
}
// Goes through the general table, whereas BaseDocument::SetTime writes the DOCUMENT_TIME
// parameter; a change to one route does not affect the other.
void SetDocumentTime(BaseDocument* doc, const BaseTime& time) {
  t_HXFOS->general->SetDocumentTime(HxfNodeOf(doc), TimeStore(time));
}
// The cast is written out because NodesOf takes a mutable array and would not accept these const
// elements. objects must hold at least count pointers.
BaseDocument* IsolateObjects(BaseDocument* doc, BaseObject* const* objects, int32 count) {
  return Handle<BaseDocument>(t_HXFOS->general->IsolateObjects(
      HxfNodeOf(doc), reinterpret_cast<HxfNode* const*>(objects), count));
}

BaseTag* BaseDocument::GetActiveTag() {
  return Handle<BaseTag>(t_HXFOS->document->GetActiveTag(HxfNodeOf(this)));
}
void BaseDocument::SetActiveTag(BaseTag* tag, SELECTION mode) {
  // The tag pointer is the node pointer under another type, so a plain cast is enough here.
  t_HXFOS->document->SetActiveTag(HxfNodeOf(this), reinterpret_cast<HxfNode*>(tag), mode);
}
int32 BaseDocument::GetActiveTags(BaseTag** out, int32 capacity, GETACTIVEOBJECTFLAGS flags) {
  return t_HXFOS->document->GetActiveTags(HxfNodeOf(this), NodesOf(out), capacity, flags);
}
BaseObject* BaseDocument::GetHelperAxis() {
  return Handle<BaseObject>(t_HXFOS->document->GetHelperAxis(HxfNodeOf(this)));
}
BaseContainer BaseDocument::GetAllTextures() {
  // Constructed normally so that the host receives an initialised store to fill; the caller then
  // owns the returned container.
  BaseContainer result;
  t_HXFOS->document->GetAllTextures(HxfNodeOf(this), result.Store());
  return result;
}
BaseContainer BaseDocument::CollectSounds() {
  BaseContainer result;
  t_HXFOS->document->CollectSounds(HxfNodeOf(this), result.Store());
  return result;
}
void* BaseDocument::GetPickSession() { return t_HXFOS->document->GetPickSession(HxfNodeOf(this)); }
// The session is an opaque pointer that is forwarded without being inspected or kept here.
Bool BaseDocument::StartPickSession(void* session) {
  return t_HXFOS->document->StartPickSession(HxfNodeOf(this), session);
}
void BaseDocument::StopPickSession(Bool cancel) {
  t_HXFOS->document->StopPickSession(HxfNodeOf(this), cancel);
}
Bool BaseDocument::HandleSelectedTextureFilename(const Filename& name, Filename* result,
                                                 Bool undo) {
  // result is optional: null is forwarded as null, because calling Store on it would dereference
  // it.
  return t_HXFOS->document->HandleSelectedTextureFilename(HxfNodeOf(this), name.Store(),
                                                          result ? result->Store() : nullptr, undo);
}
Bool BaseDocument::ReceiveMaterials(BaseObject* op, BaseMaterial* mat, Bool clearFirst) {
  return t_HXFOS->document->ReceiveMaterials(HxfNodeOf(this), reinterpret_cast<HxfNode*>(op),
                                             reinterpret_cast<HxfNode*>(mat), clearFirst);
}
Bool BaseDocument::ReceiveNewTexture(BaseObject* op, const Filename& name, Bool subObjects) {
  return t_HXFOS->document->ReceiveNewTexture(HxfNodeOf(this), reinterpret_cast<HxfNode*>(op),
                                              name.Store(), subObjects);
}
BaseDocument* BaseDocument::Polygonize(Bool keepAnimation) {
  return Handle<BaseDocument>(t_HXFOS->document->Polygonize(HxfNodeOf(this), keepAnimation));
}
int32 BaseDocument::GetSplinePlane() { return t_HXFOS->document->GetSplinePlane(HxfNodeOf(this)); }

// Both switches are forwarded as given, so how forward and stop combine is settled by the host.
void RunAnimation(BaseDocument* doc, Bool forward, Bool stop) {
  t_HXFOS->general->RunAnimation(HxfNodeOf(doc), forward, stop);
}
Bool StopExternalRenderer() { return t_HXFOS->general->StopExternalRenderer(); }
