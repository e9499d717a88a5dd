// File-name group: paths behind a plug-in's Filename storage; the text part is a String.
#include "../value/path.h"
#include "groups.h"
#include "stores.h"

namespace hexaform {

std::string pathOf(const HxfFilenameStore* f) { return textToBytes(textOf(&f->text)); }
void setPath(HxfFilenameStore* f, const std::string& path) {
  textOf(&f->text) = textFromBytes(path);
}
void initFilename(HxfFilenameStore* f, const std::string& path) {
  initText(&f->text, textFromBytes(path));
  f->impl = nullptr;
  f->spare = nullptr;
}
void destroyFilename(HxfFilenameStore* f) { destroyText(&f->text); }

namespace filename_group {

// The text part is built and destroyed through the string group; nothing more is kept yet.
void Init(HxfFilenameStore* f) { f->impl = nullptr; }
void Destroy(HxfFilenameStore* f) { f->impl = nullptr; }
void Copy(const HxfFilenameStore* src, HxfFilenameStore* dst) {
  if (src != dst) textOf(&dst->text) = textOf(&src->text);
}
void SetCString(HxfFilenameStore* f, const char* text) { setPath(f, text ? text : ""); }
void GetDirectory(const HxfFilenameStore* f, HxfFilenameStore* result) {
  initFilename(result, directoryOf(pathOf(f)));
}
Bool Content(const HxfFilenameStore* f) { return !textOf(&f->text).empty(); }
void GetString(const HxfFilenameStore* f, HxfStringStore* result) {
  initText(result, textOf(&f->text));
}
void SetString(HxfFilenameStore* f, const HxfStringStore* text) { textOf(&f->text) = textOf(text); }
void GetFile(const HxfFilenameStore* f, HxfFilenameStore* result) {
  initFilename(result, fileOf(pathOf(f)));
}
void ClearSuffix(HxfFilenameStore* f) { setPath(f, clearSuffix(pathOf(f))); }
void ClearSuffixComplete(HxfFilenameStore* f) { setPath(f, clearSuffixComplete(pathOf(f))); }
void SetSuffix(HxfFilenameStore* f, const HxfStringStore* suffix) {
  setPath(f, setSuffix(pathOf(f), textToBytes(textOf(suffix))));
}
Bool CheckSuffix(const HxfFilenameStore* f, const HxfStringStore* suffix) {
  return hasSuffix(pathOf(f), textToBytes(textOf(suffix)));
}
void SetDirectory(HxfFilenameStore* f, const HxfFilenameStore* directory) {
  setPath(f, withDirectory(pathOf(f), pathOf(directory)));
}
void SetFile(HxfFilenameStore* f, const HxfFilenameStore* file) {
  setPath(f, withFile(pathOf(f), pathOf(file)));
}
void Append(HxfFilenameStore* f, const HxfFilenameStore* tail) {
  setPath(f, appendPath(pathOf(f), pathOf(tail)));
}
Bool IsEqual(const HxfFilenameStore* a, const HxfFilenameStore* b) {
  return samePath(pathOf(a), pathOf(b));
}

}  // namespace filename_group

template <>
const HxfFilenameGroup* hostGroup<HxfFilenameGroup>() {
  static const HxfFilenameGroup filled = [] {
    HxfFilenameGroup group{};
#define HXF_GROUP_NS filename_group
#define HXF_GROUP_LIST "../../_api/table/filename.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
