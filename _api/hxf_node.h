// The host's node classes: HXFAtom (parameters, descriptions, cloning), GeListNode (a node in
// the host's lists and trees) and BaseList2D (a named node with a settings container).
#ifndef HXF_NODE_H
#define HXF_NODE_H

#include "hxf_container.h"
#include "hxf_description.h"
#include "hxf_document_codes.h"
#include "hxf_handle.h"
#include "hxf_vector.h"

typedef int32 COPYFLAGS;
typedef int32 DESCFLAGS_GET;
typedef int32 DESCFLAGS_SET;

class HyperFile;
class Description;
typedef HxfIconData IconData;

class HXFAtom {
 public:
  HXFAtom() = delete;
  HXFAtom(const HXFAtom&) = delete;
  HXFAtom& operator=(const HXFAtom&) = delete;

  // The parameters the node's class describes; false when the host gives none.
  Bool GetDescription(Description* description, int32 flags);
  Bool GetEnabling(const DescID& id, const GeData& t, int32 flags);
  // The parameter of another node that id stands for; false when it stands for none.
  Bool TranslateDescID(const DescID& id, DescID& result, HXFAtom*& owner);
  int32 GetInfo();

  // A complete, independent copy owned by the caller, or null.
  HXFAtom* GetClone(COPYFLAGS flags, AliasTrans* trans);
  // False when the node has no such parameter (t is then left as it was).
  Bool GetParameter(const DescID& id, GeData& t, DESCFLAGS_GET flags);
  Bool SetParameter(const DescID& id, const GeData& t, DESCFLAGS_SET flags);
  // The user-defined parameters, or null.
  DynamicDescription* GetDynamicDescription();

  // The node's data in a stream (documents, render data, materials, video posts and
  // multipasses); false for other nodes or a failed stream. Read takes the identifier and level
  // of the chunk the caller opened. The object forms put the data in a chunk that names the
  // node's kind; ReadObject with readHeader false expects that chunk opened already.
  Bool Read(HyperFile* hf, int32 id, int32 level);
  Bool Write(HyperFile* hf);
  Bool ReadObject(HyperFile* hf, Bool readHeader);
  Bool WriteObject(HyperFile* hf);
};

class GeListNode : public HXFAtom {
 public:
  Bool GetNBit(int32 bit);
  // control: NBITCONTROL_SET, _CLEAR or _TOGGLE; true when the bit changed.
  Bool ChangeNBit(int32 bit, int32 control);
  GeListNode* GetNext();
  GeListNode* GetPred();
  GeListNode* GetUp();
  GeListNode* GetDown();

  // A container the caller keeps with the node.
  BaseContainer GetCustomData();
  void SetCustomData(const BaseContainer& data);
};

// The head of a list of nodes (the layers of a document).
class GeListHead : public GeListNode {
 public:
  GeListNode* GetFirst();
  // Takes a node of the caller's over, last in the list.
  void InsertLast(GeListNode* node);
};

class CTrack;
class LayerObject;
struct LayerData {
  Bool view;    // seen in the editor
  Bool render;  // rendered
  Bool locked;
  LVector color;
};

class BaseList2D : public GeListNode {
 public:
  // A new node of the type (an object type or a NODE_TYPE_) owned by the caller, or null.
  static BaseList2D* Alloc(int32 type);
  // Releases a node the caller owns and empties the pointer.
  static void Free(BaseList2D*& node);

  // dst, constructed by the caller, receives a copy of the settings.
  void GetData(BaseContainer* dst);
  // With merge, entries of src replace or add to the existing ones; otherwise src replaces all.
  void SetData(const BaseContainer* src, Bool merge = true);
  // The live settings, owned by the node: changes act on it at once.
  BaseContainer* GetDataInstance();

  const String& GetName();
  void SetName(const String& name);
  String GetTypeName();
  // The document the node belongs to, or null.
  BaseDocument* GetDocument();

  int32 GetAllBits();
  void SetAllBits(int32 bits);
  // Clears the bits of mask when any of them is set, otherwise sets them all.
  void ToggleBit(int32 mask);

  // Animation tracks, one per channel; in the order of the channels' names.
  CTrack* GetFirstCTrack();
  CTrack* FindCTrack(const String& channel);
  // Takes track over; false (and the track stays the caller's) when the node has a track of
  // that channel already or cannot be animated.
  Bool InsertTrackSorted(CTrack* track);

  // Channels whose keys are selected in the editor.
  Bool SetKeyframeSelection(const String& channel, Bool selected);
  Bool FindKeyframeSelection(const String& channel);
  void ClearKeyframeSelection();
  Bool KeyframeSelectionContent();

  // Opens the node's editor window; false when there is none.
  Bool Edit();
  // The node's icon into icon; false when it has none.
  Bool GetIcon(IconData* icon);
  // Whether a track animates channel (a track of it holding a key).
  Bool IsAnimatedParameter(const String& channel);
  // Notifications of event type for listener; Remove answers whether there was one.
  Bool AddEventNotification(BaseList2D* listener, int32 type, int32 flags);
  Bool RemoveEventNotification(BaseList2D* listener, int32 type);

  // The layer the node is on in doc, or null.
  LayerObject* GetLayerObject(BaseDocument* doc);
  // A layer of the node's document, or null for none; false for any other layer.
  Bool SetLayerObject(LayerObject* layer);
  // How the node's layer shows it (of a layer: itself); false when it is on none.
  Bool GetLayerData(BaseDocument* doc, LayerData* data);
  Bool SetLayerData(const LayerData& data);
};

// Releases through the one release entry of the node hierarchy, for every node class.
template <class T>
inline void HxfFreeNode(T*& node) {
  BaseList2D* base = node;
  BaseList2D::Free(base);
  node = nullptr;
}

#endif
