// The scene reader on arbitrary bytes: it must answer with a document or a message, and what
// it reads must write and read back to the same text.
#include <cstdlib>
#include <string_view>

#include "scene/scene_file.h"

using namespace hexaform::scene;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadOptions options;
  options.readMeshFiles = false;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadResult read = readScene(text, options);
  if (!read.document) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  WriteResult first = writeScene(*read.document);
  if (first.text.empty()) std::abort();
  ReadResult again = readScene(first.text, options);
  if (!again.document) std::abort();
  if (writeScene(*again.document).text != first.text) std::abort();
  return 0;
}
