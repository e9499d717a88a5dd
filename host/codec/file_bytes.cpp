/*
 * Turns a bounded whole-file read into either the bytes or one message naming the path.
 */
#include "file_bytes.h"

#include "disk/whole_file.h"

namespace hexaform::codec {

FileBytes readFileBytes(const std::filesystem::path& path) {
  disk::FileRead read = disk::readWholeFile(path, kMaxImageFileBytes);
  if (read.status == disk::FileRead::Read) return {std::move(read.text), {}};
  // The size limit gets its own wording; other failures keep the reader's reason.
  const std::string reason =
      read.status == disk::FileRead::TooLarge ? "file too large" : read.reason;
  return {{}, "cannot read " + path.string() + ": " + reason};
}

}  // namespace hexaform::codec
