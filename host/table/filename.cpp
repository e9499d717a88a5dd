// File-name group: paths behind a plug-in's Filename storage; the text part is a String.
#include <filesystem>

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
  setPath(result, std::filesystem::path(pathOf(f)).parent_path().string());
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
