/*
 * Carries the methods of nodes, list objects and list heads over to the host, which holds the real
 * objects. A pointer such as this stands for a host node: HxfNodeOf turns it into the handle the
 * tables take, and Handle turns returned nodes back into the class asked for. Strings, containers
 * and ids travel as the storage behind Store(), which the host reads or fills. Little is kept or
 * decided here; the exceptions are layer data, copied field by field, and ToggleBit, which works
 * out the new bits itself.
 */
#include "hxf_node.h"

#include "hxf_os.h"

namespace {
template <class T>
T* Handle(HxfNode* node) {
  // T is the caller's claim about the node's class; no type check is made here.
  return HxfHandleOf<T>(node);
}
HxfHyperFile* HyperFileOf(HyperFile* hf) { return reinterpret_cast<HxfHyperFile*>(hf); }
}  // namespace

Bool HXFAtom::GetDescription(Description* description, int32 flags) {
  return t_HXFOS->nodeMethod->GetDescription(
      HxfNodeOf(this), reinterpret_cast<HxfNodeDescription*>(description), flags);
}
Bool HXFAtom::GetEnabling(const DescID& id, const GeData& t, int32 flags) {
  return t_HXFOS->nodeMethod->GetEnabling(HxfNodeOf(this), id.Store(), t.Store(), flags);
}
Bool HXFAtom::TranslateDescID(const DescID& id, DescID& result, HXFAtom*& owner) {
  // Starts as null so that a defined value is converted even if the host sets no node. The owner
  // is overwritten on failure too, so callers should go by the returned Bool.
  HxfNode* at = nullptr;
  Bool ok = t_HXFOS->nodeMethod->TranslateDescID(HxfNodeOf(this), id.Store(), result.Store(), &at);
  owner = Handle<HXFAtom>(at);
  return ok;
}
int32 HXFAtom::GetInfo() { return t_HXFOS->nodeMethod->GetInfo(HxfNodeOf(this)); }

HXFAtom* HXFAtom::GetClone(COPYFLAGS flags, AliasTrans* trans) {
  return Handle<HXFAtom>(t_HXFOS->nodeMethod->GetClone(HxfNodeOf(this), flags,
                                                       reinterpret_cast<HxfAliasTrans*>(trans)));
}
Bool HXFAtom::GetParameter(const DescID& id, GeData& t, DESCFLAGS_GET flags) {
  // The value arrives in t through its storage, while the Bool tells whether the call worked; test
  // it before using t.
  return t_HXFOS->nodeMethod->GetParameter(HxfNodeOf(this), id.Store(), t.Store(), flags);
}
Bool HXFAtom::SetParameter(const DescID& id, const GeData& t, DESCFLAGS_SET flags) {
  return t_HXFOS->nodeMethod->SetParameter(HxfNodeOf(this), id.Store(), t.Store(), flags);
}
DynamicDescription* HXFAtom::GetDynamicDescription() {
  return reinterpret_cast<DynamicDescription*>(
      t_HXFOS->nodeMethod->GetDynamicDescription(HxfNodeOf(this)));
}

Bool HXFAtom::Read(HyperFile* hf, int32 id, int32 level) {
  return t_HXFOS->nodeMethod->Read(HxfNodeOf(this), HyperFileOf(hf), id, level);
}
Bool HXFAtom::Write(HyperFile* hf) {
  return t_HXFOS->nodeMethod->Write(HxfNodeOf(this), HyperFileOf(hf));
}
Bool HXFAtom::ReadObject(HyperFile* hf, Bool readHeader) {
  return t_HXFOS->nodeMethod->ReadObject(HxfNodeOf(this), HyperFileOf(hf), readHeader);
}
Bool HXFAtom::WriteObject(HyperFile* hf) {
  return t_HXFOS->nodeMethod->WriteObject(HxfNodeOf(this), HyperFileOf(hf));
}

BaseContainer GeListNode::GetCustomData() {
  // The caller gets a container of its own, so changing it does not alter the node until it goes
  // back through SetCustomData.
  BaseContainer result;
  t_HXFOS->nodeMethod->GetCustomData(HxfNodeOf(this), result.Store());
  return result;
}
void GeListNode::SetCustomData(const BaseContainer& data) {
  t_HXFOS->nodeMethod->SetCustomData(HxfNodeOf(this), data.Store());
}

Bool GeListNode::GetNBit(int32 bit) { return t_HXFOS->nodeMethod->GetNBit(HxfNodeOf(this), bit); }
Bool GeListNode::ChangeNBit(int32 bit, int32 control) {
  return t_HXFOS->nodeMethod->ChangeNBit(HxfNodeOf(this), bit, control);
}
GeListNode* GeListNode::GetNext() {
  // Asks the host about this node, so a loop that frees nodes must fetch the next one before
  // freeing the current one.
  return Handle<GeListNode>(t_HXFOS->nodeMethod->GetNext(HxfNodeOf(this)));
}
GeListNode* GeListNode::GetPred() {
  return Handle<GeListNode>(t_HXFOS->nodeMethod->GetPred(HxfNodeOf(this)));
}
GeListNode* GeListNode::GetUp() {
  return Handle<GeListNode>(t_HXFOS->nodeMethod->GetUp(HxfNodeOf(this)));
}
GeListNode* GeListNode::GetDown() {
  return Handle<GeListNode>(t_HXFOS->nodeMethod->GetDown(HxfNodeOf(this)));
}

BaseList2D* BaseList2D::Alloc(int32 type) {
  return HxfHandleOf<BaseList2D>(t_HXFOS->listObject->Alloc(type));
}
void BaseList2D::Free(BaseList2D*& node) {
  t_HXFOS->listObject->Free(HxfNodeOf(node));
  // Empties the caller's pointer; any other pointer to the node is left as it was and must not be
  // used.
  node = nullptr;
}
void BaseList2D::GetData(BaseContainer* dst) {
  // Here dst is dereferenced to reach its storage, so it must not be null; the same holds for src
  // in SetData.
  t_HXFOS->listObject->GetData(HxfNodeOf(this), dst->Store());
}
void BaseList2D::SetData(const BaseContainer* src, Bool merge) {
  t_HXFOS->listObject->SetData(HxfNodeOf(this), src->Store(), merge);
}
BaseContainer* BaseList2D::GetDataInstance() {
  // Hands out the host's own container under the plug-in's type, not a copy as GetData does, so
  // writes through it act on that container directly.
  return reinterpret_cast<BaseContainer*>(t_HXFOS->listObject->GetDataInstance(HxfNodeOf(this)));
}
const String& BaseList2D::GetName() {
  // The result is a reference made from what the host returned, not a new String as in
  // GetTypeName. Copy it if the text is needed after the name may have changed.
  return String::From(t_HXFOS->nodeMethod->GetName(HxfNodeOf(this)));
}
void BaseList2D::SetName(const String& name) {
  t_HXFOS->nodeMethod->SetName(HxfNodeOf(this), name.Store());
}
String BaseList2D::GetTypeName() {
  // Built with the HxfHostBuilt tag instead of the default constructor, then passed to the host,
  // which writes the name into its storage.
  String result{HxfHostBuilt()};
  t_HXFOS->listObject->GetTypeName(HxfNodeOf(this), result.Store());
  return result;
}
BaseDocument* BaseList2D::GetDocument() {
  // The document comes from the table entry called GetMain.
  return Handle<BaseDocument>(t_HXFOS->listObject->GetMain(HxfNodeOf(this)));
}
int32 BaseList2D::GetAllBits() { return t_HXFOS->listObject->GetAllBits(HxfNodeOf(this)); }
void BaseList2D::SetAllBits(int32 bits) { t_HXFOS->listObject->SetAllBits(HxfNodeOf(this), bits); }
void BaseList2D::ToggleBit(int32 mask) {
  int32 bits = GetAllBits();
  // The mask is switched as a whole, not bit by bit: if at least one of its bits is set, all are
  // cleared, otherwise all are set. With bits 5 and mask 3 the result is 4, and a second call
  // gives 7, where an exclusive-or would give 6 and then 5. For a one-bit mask the two agree.
  SetAllBits((bits & mask) ? (bits & ~mask) : (bits | mask));
}

GeListNode* GeListHead::GetFirst() {
  return Handle<GeListNode>(t_HXFOS->nodeMethod->GetFirst(HxfNodeOf(this)));
}
void GeListHead::InsertLast(GeListNode* node) {
  t_HXFOS->nodeMethod->InsertLast(HxfNodeOf(this), HxfNodeOf(node));
}

CTrack* BaseList2D::GetFirstCTrack() {
  return Handle<CTrack>(t_HXFOS->listObject->GetFirstCTrack(HxfNodeOf(this)));
}
CTrack* BaseList2D::FindCTrack(const String& channel) {
  // Tracks and keyframe selections are looked up by a channel String, unlike parameters, which
  // take a DescID.
  return Handle<CTrack>(t_HXFOS->listObject->FindCTrack(HxfNodeOf(this), channel.Store()));
}
Bool BaseList2D::InsertTrackSorted(CTrack* track) {
  return t_HXFOS->listObject->InsertTrackSorted(HxfNodeOf(this), HxfNodeOf(track));
}
Bool BaseList2D::SetKeyframeSelection(const String& channel, Bool selected) {
  return t_HXFOS->listObject->SetKeyframeSelection(HxfNodeOf(this), channel.Store(), selected);
}
Bool BaseList2D::FindKeyframeSelection(const String& channel) {
  return t_HXFOS->listObject->FindKeyframeSelection(HxfNodeOf(this), channel.Store());
}
void BaseList2D::ClearKeyframeSelection() {
  t_HXFOS->listObject->ClearKeyframeSelection(HxfNodeOf(this));
}
Bool BaseList2D::KeyframeSelectionContent() {
  return t_HXFOS->listObject->KeyframeSelectionContent(HxfNodeOf(this));
}
LayerObject* BaseList2D::GetLayerObject(BaseDocument* doc) {
  return Handle<LayerObject>(t_HXFOS->listObject->GetLayerObject(HxfNodeOf(this), HxfNodeOf(doc)));
}
Bool BaseList2D::SetLayerObject(LayerObject* layer) {
  return t_HXFOS->listObject->SetLayerObject(HxfNodeOf(this), HxfNodeOf(layer));
}
Bool BaseList2D::GetLayerData(BaseDocument* doc, LayerData* data) {
  HxfLayerData d{};
  // On failure the function leaves before *data is written, so the caller's values stay as they
  // were.
  if (!t_HXFOS->listObject->GetLayerData(HxfNodeOf(this), HxfNodeOf(doc), &d)) return false;
  *data = LayerData{d.view, d.render, d.locked, {d.color.x, d.color.y, d.color.z}};
  return true;
}
Bool BaseList2D::SetLayerData(const LayerData& data) {
  // Filled by position, as is the copy in GetLayerData: view, render, locked, then the three
  // colour parts. A field moved in either struct must be moved in both functions, or values could
  // land in the wrong place without an error.
  const HxfLayerData d{
      data.view, data.render, data.locked, {data.color.x, data.color.y, data.color.z}};
  return t_HXFOS->listObject->SetLayerData(HxfNodeOf(this), &d);
}

Bool BaseList2D::Edit() { return t_HXFOS->listObject->Edit(HxfNodeOf(this)); }
Bool BaseList2D::GetIcon(IconData* icon) {
  // The icon pointer goes through without a cast or copy, so the host works directly on the
  // caller's IconData, unlike LayerData above.
  return t_HXFOS->listObject->GetIcon(HxfNodeOf(this), icon);
}
Bool BaseList2D::IsAnimatedParameter(const String& channel) {
  return t_HXFOS->listObject->IsAnimatedParameter(HxfNodeOf(this), channel.Store());
}
Bool BaseList2D::AddEventNotification(BaseList2D* listener, int32 type, int32 flags) {
  // This node is the one watched and listener the one told, so swapping them reverses the
  // direction.
  return t_HXFOS->listObject->AddEventNotification(HxfNodeOf(this), HxfNodeOf(listener), type,
                                                   flags);
}
Bool BaseList2D::RemoveEventNotification(BaseList2D* listener, int32 type) {
  // Matches by listener and type; the flags given when adding play no part in the removal.
  return t_HXFOS->listObject->RemoveEventNotification(HxfNodeOf(this), HxfNodeOf(listener), type);
}
