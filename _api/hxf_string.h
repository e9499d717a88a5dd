// String: host-managed text in storage of its owner.
#ifndef HXF_STRING_H
#define HXF_STRING_H

#include "hxf_boundary.h"

class String {
 public:
  String();
  String(const char* text);
  String(const String& s);
  ~String();
  String& operator=(const String& s);

  void SetText(const char* text, int32 count = -1, int32 encoding = 0);
  int32 GetLength() const;
  int32 GetTextLength(int32 encoding = 0) const;
  void GetText(char* buf, int32 max, int32 encoding = 0) const;

  HxfStringStore* Store() { return &store_; }
  const HxfStringStore* Store() const { return &store_; }
  // A host-owned String seen through its storage.
  static const String& From(const HxfStringStore* store) {
    return *reinterpret_cast<const String*>(store);
  }

 private:
  HxfStringStore store_;
};

#endif
