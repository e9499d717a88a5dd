// BaseContainer: keyed values whose storage is the owner's and whose contents are the host's.
// BrowseContainer walks a container's entries in the order they were added.
#ifndef HXF_CONTAINER_H
#define HXF_CONTAINER_H

#include "hxf_gedata.h"
#include "hxf_vector.h"

class BaseContainer {
 public:
  BaseContainer();
  explicit BaseContainer(int32 id);
  BaseContainer(const BaseContainer& c);
  explicit BaseContainer(HxfHostBuilt) : store_() {}
  ~BaseContainer();
  BaseContainer& operator=(const BaseContainer& c);

  Bool operator==(const BaseContainer& c) const;
  Bool operator!=(const BaseContainer& c) const;
  // A new container owned by the caller (delete it), or null.
  BaseContainer* GetClone(int32 flags, AliasTrans* trans) const;
  // Adds or replaces every entry of c.
  void MergeContainer(const BaseContainer& c);

  int32 GetId() const;
  // The kind of the entry's value (a GEDATA_ code), 0 when there is no such entry.
  int32 GetType(int32 id) const;

  // Getters answer the entry, or def when there is none of that kind.
  int32 GetLong(int32 id, int32 def = 0) const;
  double GetReal(int32 id, double def = 0.0) const;
  Bool GetBool(int32 id, Bool def = false) const;
  String GetString(int32 id, const String& def = String()) const;
  Filename GetFilename(int32 id, const Filename& def = Filename()) const;
  BaseTime GetTime(int32 id, const BaseTime& def = BaseTime()) const;
  LVector GetVector(int32 id, const LVector& def = LVector()) const;
  // A copy of the nested container, empty when there is none.
  BaseContainer GetContainer(int32 id) const;
  // The entry's own value, or null.
  const GeData* GetData(int32 id) const;

  // Setters create or replace the entry.
  void SetLong(int32 id, int32 value);
  void SetReal(int32 id, double value);
  void SetBool(int32 id, Bool value);
  void SetString(int32 id, const String& value);
  void SetFilename(int32 id, const Filename& value);
  void SetTime(int32 id, const BaseTime& value);
  void SetVector(int32 id, const LVector& value);
  void SetContainer(int32 id, const BaseContainer& value);
  void SetData(int32 id, const GeData& value);

  // Links held in entries; object and material links resolve only to nodes of their kind.
  const BaseLink* GetBaseLink(int32 id) const;
  BaseObject* GetObjectLink(int32 id, BaseDocument* doc) const;
  BaseMaterial* GetMaterialLink(int32 id, BaseDocument* doc) const;
  // The entry's own custom data when it is of the custom data type `type` (valid while the
  // entry is), or null.
  CustomDataType* GetCustomDataType(int32 id, int32 type) const;

  HxfContainerStore* Store() { return &store_; }
  const HxfContainerStore* Store() const { return &store_; }

 private:
  HxfContainerStore store_;
};

class BrowseContainer {
 public:
  explicit BrowseContainer(const BaseContainer* c);
  // Back to the first entry.
  void Reset();
  // The next entry's identifier and value; false once all have been seen.
  Bool GetNext(int32* id, GeData** data);

 private:
  const BaseContainer* container_;
  void* position_;
};

#endif
