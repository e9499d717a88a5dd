// Variants, containers and array heads as bytes of the chunked stream (docs/hyperfile.md).
// Decoding checks every length against the bytes it has, so damaged input gives nothing.
#pragma once

#include <optional>

#include "../value/container.h"
#include "storage.h"

namespace hexaform {

Bytes encodeVariant(const Variant& v);
std::optional<Variant> decodeVariant(const Bytes& bytes);
Bytes encodeContainer(const Container& c);
std::optional<Container> decodeContainer(const Bytes& bytes);

// An array value: its element kind and count, then the elements.
constexpr size_t kArrayHeader = 8;
Bytes encodeArrayHeader(int32_t kind, int32_t count);
// The count, when the kind matches and the payload holds exactly that many elements.
std::optional<int32_t> decodeArrayCount(const Bytes& payload, int32_t kind, int64_t element);

// An image value: the code of its file format, then the file's bytes.
struct StreamedImage {
  int32_t format = 0;
  Bytes file;
};
Bytes encodeImage(const StreamedImage& image);
std::optional<StreamedImage> decodeImage(const Bytes& payload);

}  // namespace hexaform
