#include "hxf_node.h"

#include "hxf_os.h"

namespace {
template <class T>
T* Handle(HxfNode* node) {
  return HxfHandleOf<T>(node);
}
}  // namespace

HXFAtom* HXFAtom::GetClone(COPYFLAGS flags, AliasTrans* trans) {
  return Handle<HXFAtom>(t_HXFOS->nodeMethod->GetClone(HxfNodeOf(this), flags,
                                                       reinterpret_cast<HxfAliasTrans*>(trans)));
}
Bool HXFAtom::GetParameter(const DescID& id, GeData& t, DESCFLAGS_GET flags) {
  return t_HXFOS->nodeMethod->GetParameter(HxfNodeOf(this), id.Store(), t.Store(), flags);
}
Bool HXFAtom::SetParameter(const DescID& id, const GeData& t, DESCFLAGS_SET flags) {
  return t_HXFOS->nodeMethod->SetParameter(HxfNodeOf(this), id.Store(), t.Store(), flags);
}
DynamicDescription* HXFAtom::GetDynamicDescription() {
  return reinterpret_cast<DynamicDescription*>(
      t_HXFOS->nodeMethod->GetDynamicDescription(HxfNodeOf(this)));
}

Bool GeListNode::GetNBit(int32 bit) { return t_HXFOS->nodeMethod->GetNBit(HxfNodeOf(this), bit); }
Bool GeListNode::ChangeNBit(int32 bit, int32 control) {
  return t_HXFOS->nodeMethod->ChangeNBit(HxfNodeOf(this), bit, control);
}
GeListNode* GeListNode::GetNext() {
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

void BaseList2D::Free(BaseList2D*& node) {
  t_HXFOS->listObject->Free(HxfNodeOf(node));
  node = nullptr;
}
void BaseList2D::GetData(BaseContainer* dst) {
  t_HXFOS->listObject->GetData(HxfNodeOf(this), dst->Store());
}
void BaseList2D::SetData(const BaseContainer* src, Bool merge) {
  t_HXFOS->listObject->SetData(HxfNodeOf(this), src->Store(), merge);
}
BaseContainer* BaseList2D::GetDataInstance() {
  return reinterpret_cast<BaseContainer*>(t_HXFOS->listObject->GetDataInstance(HxfNodeOf(this)));
}
const String& BaseList2D::GetName() {
  return String::From(t_HXFOS->nodeMethod->GetName(HxfNodeOf(this)));
}
void BaseList2D::SetName(const String& name) {
  t_HXFOS->nodeMethod->SetName(HxfNodeOf(this), name.Store());
}
String BaseList2D::GetTypeName() {
  String result{HxfHostBuilt()};
  t_HXFOS->listObject->GetTypeName(HxfNodeOf(this), result.Store());
  return result;
}
BaseDocument* BaseList2D::GetDocument() {
  return Handle<BaseDocument>(t_HXFOS->listObject->GetMain(HxfNodeOf(this)));
}
int32 BaseList2D::GetAllBits() { return t_HXFOS->listObject->GetAllBits(HxfNodeOf(this)); }
void BaseList2D::SetAllBits(int32 bits) { t_HXFOS->listObject->SetAllBits(HxfNodeOf(this), bits); }
void BaseList2D::ToggleBit(int32 mask) {
  int32 bits = GetAllBits();
  SetAllBits((bits & mask) ? (bits & ~mask) : (bits | mask));
}
