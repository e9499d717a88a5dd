// String group: host text behind a plug-in's String storage.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "groups.h"
#include "stores.h"

namespace hexaform {

namespace string_group {

const HxfStringStore* const emptyString = emptyText();

void Init(HxfStringStore* s) { initText(s); }
void Destroy(HxfStringStore* s) { destroyText(s); }
// Assigns to a text that must already exist, unlike IntToString and SubString, which build their
// result with initText.
void Copy(const HxfStringStore* src, HxfStringStore* dst) {
  if (src != dst) textOf(dst) = textOf(src);
}
// A negative count means the text ends at its zero byte; otherwise exactly count bytes are read,
// zero bytes included. Null text empties the string.
void SetText(HxfStringStore* s, const char* text, int32 count, int32) {
  if (!text) {
    textOf(s).clear();
    return;
  }
  size_t n = count < 0 ? std::strlen(text) : size_t(count);
  textOf(s) = textFromBytes(std::string_view(text, n));
}
int32 GetLength(const HxfStringStore* s) { return int32(textOf(s).size()); }
// Counts bytes after conversion, without the closing zero, so GetText needs a buffer one byte
// larger than this. GetLength counts the units of the host text instead, and the two can differ.
int32 GetTextLength(const HxfStringStore* s, int32) { return int32(textToBytes(textOf(s)).size()); }
// One byte is kept for the closing zero. With the bytes 61 C3 A9 and max 3, n starts at 2; byte 2
// is a continuation byte, so n drops to 1 and the buffer holds 61 and the zero.
void GetText(const HxfStringStore* s, char* buf, int32 max, int32) {
  if (!buf || max <= 0) return;
  std::string bytes = textToBytes(textOf(s));
  size_t n = std::min(bytes.size(), size_t(max - 1));
  // A short buffer ends before the character that does not fit, never inside it.
  while (n > 0 && n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buf, bytes.data(), n);
  buf[n] = 0;
}
void IntToString(int32 value, HxfStringStore* result) {
  initText(result, textFromBytes(std::to_string(value)));
}
void Insert(HxfStringStore* s, int32 pos, const HxfStringStore* insert, int32 start, int32 end) {
  // A copy first: the text may be inserted into itself.
  Text from = textOf(insert);
  insertText(textOf(s), pos, from, start, end);
}
void Remove(HxfStringStore* s, int32 pos, int32 count) { removeText(textOf(s), pos, count); }
// The position is written only on a match, so after a false answer it still holds the caller's old
// value. A null pos asks only whether the text occurs.
Bool Find(const HxfStringStore* s, const HxfStringStore* find, int32* pos, int32 start) {
  std::optional<int> at = findText(textOf(s), textOf(find), start);
  if (at && pos) *pos = *at;
  return at.has_value();
}
void SubString(const HxfStringStore* s, int32 start, int32 count, HxfStringStore* result) {
  initText(result, subText(textOf(s), start, count));
}
int32 Compare(const HxfStringStore* s, const HxfStringStore* other) {
  return compareText(textOf(s), textOf(other));
}
int32 CompareRange(const HxfStringStore* s, const HxfStringStore* other, int32 count, int32 pos) {
  return compareRange(textOf(s), textOf(other), count, pos);
}

}  // namespace string_group

template <>
const HxfStringGroup* hostGroup<HxfStringGroup>() {
  // Zeroed and filled once, on the first call.
  static const HxfStringGroup filled = [] {
    HxfStringGroup group{};
#define HXF_GROUP_NS string_group
#define HXF_GROUP_LIST "hxf_table/string.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
