// BaseContainer: keyed values whose storage is the owner's and whose contents are the host's.
#ifndef HXF_CONTAINER_H
#define HXF_CONTAINER_H

#include "hxf_boundary.h"

class BaseContainer {
 public:
  BaseContainer();
  explicit BaseContainer(int32 id);
  BaseContainer(const BaseContainer& c);
  ~BaseContainer();
  BaseContainer& operator=(const BaseContainer&) = delete;

  // Storage the host builds into (results returned by value).
  struct HostBuilt {};
  explicit BaseContainer(HostBuilt) {}

  int32 GetId() const;
  int32 GetType(int32 id) const;
  int32 GetLong(int32 id, int32 def = 0) const;
  void SetLong(int32 id, int32 value);
  double GetReal(int32 id, double def = 0.0) const;
  void SetReal(int32 id, double value);

  HxfContainerStore* Store() { return &store_; }
  const HxfContainerStore* Store() const { return &store_; }

 private:
  HxfContainerStore store_;
};

#endif
