// Parameter identifiers and the user-defined parameters of a node, served by the host's
// description library. Without the library the identifiers stay empty and nothing is browsed.
#ifndef HXF_DESCRIPTION_H
#define HXF_DESCRIPTION_H

#include "hxf_container.h"

struct DescLevel {
  int32 id;
  int32 dtype;
  int32 creator;
  explicit DescLevel(int32 id, int32 dtype = 0, int32 creator = 0)
      : id(id), dtype(dtype), creator(creator) {}
};

// A parameter path of one or more levels.
class DescID {
 public:
  DescID();
  explicit DescID(const DescLevel& level);
  DescID(const DescID& id);
  ~DescID();
  DescID& operator=(const DescID& id);

  // Appends a level below the last one.
  DescID& operator+=(const DescLevel& level);
  int32 GetDepth() const;
  // Level `depth`, all zero beyond the last.
  DescLevel operator[](int32 depth) const;
  Bool operator==(const DescID& id) const;

  HxfDescIDStore* Store() { return &store_; }
  const HxfDescIDStore* Store() const { return &store_; }

 private:
  HxfDescIDStore store_;
};

class DynamicDescription {
 public:
  DynamicDescription() = delete;
  DynamicDescription(const DynamicDescription&) = delete;

  // A handle for BrowseGetNext, or null.
  void* BrowseInit();
  // The next user parameter's identifier and description container; false after the last.
  Bool BrowseGetNext(void* handle, DescID* id, const BaseContainer** bc);
  // Releases the handle and empties it.
  void BrowseFree(void*& handle);
};

#endif
