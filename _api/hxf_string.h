// String: host-managed text in storage of its owner. Positions and counts are in characters;
// a count or end of -1 means up to the end of the text.
#ifndef HXF_STRING_H
#define HXF_STRING_H

#include "hxf_boundary.h"

// Marks a value whose storage a host entry constructs (a result of a forward).
struct HxfHostBuilt {};

class String {
 public:
  String();
  String(const char* text);
  String(const String& s);
  explicit String(HxfHostBuilt) : store_() {}
  ~String();
  String& operator=(const String& s);

  void SetText(const char* text, int32 count = -1, int32 encoding = 0);
  static String IntToString(int32 v);
  int32 GetLength() const;
  // Inserts characters start..end of s before pos (-1, -1: all of s).
  void Insert(int32 pos, const String& s, int32 start = -1, int32 end = -1);
  void Remove(int32 pos, int32 count);
  // True with *pos the first place at or after start where s occurs.
  Bool Find(const String& s, int32* pos, int32 start = 0) const;
  String SubString(int32 start, int32 count) const;
  // 0 when equal, otherwise non-zero.
  int32 Compare(const String& s) const;
  // 0 when the count characters from pos equal s.
  int32 CompareRange(const String& s, int32 count, int32 pos) const;
  // The 8-bit form: its length in bytes without the terminating zero, and the text itself.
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

// A new String: a copy of a with all of b appended; a and b stay as they are.
String operator+(const String& a, const String& b);

#endif
