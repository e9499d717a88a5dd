/*
 * Reads a file block by block into one byte vector, giving nothing if opening or reading fails.
 */
#include "file_bytes.h"

#include <fstream>

namespace hexaform::codec {

std::optional<Bytes> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes;
  char block[1 << 16];
  // The last, partial block makes read fail, so gcount decides whether bytes are still to be
  // added.
  while (in.read(block, sizeof block) || in.gcount() > 0)
    bytes.insert(bytes.end(), block, block + in.gcount());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace hexaform::codec
