// String group: host text behind a plug-in's String storage.
#include <algorithm>
#include <cstring>

#include "groups.h"
#include "stores.h"

namespace hexaform {

Text& textOf(HxfStringStore* s) { return *static_cast<Text*>(s->impl); }
const Text& textOf(const HxfStringStore* s) { return *static_cast<const Text*>(s->impl); }
void initText(HxfStringStore* s, Text text) { *s = {new Text(std::move(text)), nullptr}; }
void destroyText(HxfStringStore* s) {
  delete static_cast<Text*>(s->impl);
  s->impl = nullptr;
}

const HxfStringStore* emptyText() {
  static const HxfStringStore store{new Text(), nullptr};
  return &store;
}

namespace string_group {

const HxfStringStore* const emptyString = emptyText();

void Init(HxfStringStore* s) { initText(s); }
void Destroy(HxfStringStore* s) { destroyText(s); }
void Copy(const HxfStringStore* src, HxfStringStore* dst) {
  if (src != dst) textOf(dst) = textOf(src);
}
void SetText(HxfStringStore* s, const char* text, int32 count, int32) {
  if (!text) {
    textOf(s).clear();
    return;
  }
  size_t n = count < 0 ? std::strlen(text) : size_t(count);
  textOf(s) = textFromBytes(std::string_view(text, n));
}
int32 GetLength(const HxfStringStore* s) { return int32(textOf(s).size()); }
int32 GetTextLength(const HxfStringStore* s, int32) { return int32(textToBytes(textOf(s)).size()); }
void GetText(const HxfStringStore* s, char* buf, int32 max, int32) {
  if (!buf || max <= 0) return;
  std::string bytes = textToBytes(textOf(s));
  size_t n = std::min(bytes.size(), size_t(max - 1));
  std::memcpy(buf, bytes.data(), n);
  buf[n] = 0;
}

}  // namespace string_group

template <>
const HxfStringGroup* hostGroup<HxfStringGroup>() {
  static const HxfStringGroup filled = [] {
    HxfStringGroup group{};
#define HXF_GROUP_NS string_group
#define HXF_GROUP_LIST "../../_api/table/string.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
