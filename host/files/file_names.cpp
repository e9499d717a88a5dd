/*
 * Converts between a file name's text and UTF-8 paths; initFilename must come before the other
 * calls, and destroyFilename lets go of the name's target before its text.
 */
#include "file_names.h"

#include "../table/stores.h"
#include "memory_files.h"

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
void destroyFilename(HxfFilenameStore* f) {
  releaseNameTarget(f);
  destroyText(&f->text);
}

}  // namespace hexaform
