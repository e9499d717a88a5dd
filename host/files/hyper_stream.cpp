/*
 * Writes and reads a stream of values, each led by one byte that gives its kind. Writers go
 * through writeHeader and then writeRaw or writeBlock; readers go through expect, which takes the
 * kind byte, and then readRaw or readBlock. Chunks are marked by start and end values, and depth_
 * counts those still open, in writing as in reading. A failure is set on file_, after which
 * usable() turns away the header step of later calls. open must succeed before values can pass,
 * and close tells whether the stream stayed whole.
 */
#include "hyper_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "value_codec.h"

namespace hexaform {

namespace {

constexpr unsigned char kMagic[4] = {'H', 'X', 'H', 'F'};

// Little-endian on every machine: components are swapped on a big-endian one.
void toLittleEndian(unsigned char* bytes, size_t size, int width) {
  // Reversing a component twice restores it, so the same function serves writing and reading. On a
  // big-endian machine a 12-byte vector of width 4 gets three separate reversals, not one of 12
  // bytes.
  if (std::endian::native == std::endian::little || width <= 1) return;
  for (size_t at = 0; at + size_t(width) <= size; at += size_t(width))
    std::reverse(bytes + at, bytes + at + width);
}

// These kinds store a length before their bytes, which lets skipValue pass over them without
// decoding. A new kind must be known here or in fixedSize, or readValueHeader refuses it.
bool isVariable(int32 kind) {
  return kind == HYPERFILEVALUE_STRING || kind == HYPERFILEVALUE_FILENAME ||
         kind == HYPERFILEVALUE_CONTAINER || kind == HYPERFILEVALUE_VARIANT ||
         kind == HYPERFILEVALUE_MEMORY || kind == HYPERFILEVALUE_ARRAY ||
         kind == HYPERFILEVALUE_IMAGE;
}

// Bytes of a value of a fixed size after its kind; -1 for kinds that are not.
int64 fixedSize(int32 kind) {
  // Sizes exclude the kind byte. A chunk start holds two int32 numbers, its id and level; a time
  // holds two components of 8 bytes; an SMATRIX has 12 components of 4 bytes, so 48 in all.
  switch (kind) {
    case HYPERFILEVALUE_END:
      return 0;
    case HYPERFILEVALUE_START:
      return 8;
    case HYPERFILEVALUE_TIME:
      return 16;
    case HYPERFILEVALUE_BOOL:
      return 1;
    case HYPERFILEVALUE_SVECTOR:
    case HYPERFILEVALUE_LVECTOR:
      return 3 * HyperStream::componentWidth(kind);
    case HYPERFILEVALUE_SMATRIX:
    case HYPERFILEVALUE_LMATRIX:
      return 12 * HyperStream::componentWidth(kind);
    default:
      return HyperStream::componentWidth(kind) ? HyperStream::componentWidth(kind) : -1;
  }
}

}  // namespace

int HyperStream::componentWidth(int32 kind) {
  switch (kind) {
    case HYPERFILEVALUE_CHAR:
    case HYPERFILEVALUE_UCHAR:
      return 1;
    case HYPERFILEVALUE_WORD:
    case HYPERFILEVALUE_UWORD:
      return 2;
    case HYPERFILEVALUE_LONG:
    case HYPERFILEVALUE_ULONG:
    case HYPERFILEVALUE_SREAL:
    case HYPERFILEVALUE_SVECTOR:
    case HYPERFILEVALUE_SMATRIX:
      return 4;
    case HYPERFILEVALUE_LLONG:
    case HYPERFILEVALUE_LULONG:
    case HYPERFILEVALUE_LREAL:
    case HYPERFILEVALUE_TIME:
    case HYPERFILEVALUE_LVECTOR:
    case HYPERFILEVALUE_LMATRIX:
      return 8;
    default:
      return 0;
  }
}

bool HyperStream::open(int32 ident, const FileName& name, int32 mode) {
  // A stream still open from an earlier call is finished first, and its result is dropped.
  close();
  depth_ = 0;
  mode_ = mode;
  if (mode != FILEOPEN_READ && mode != FILEOPEN_WRITE) {
    file_.setError(FILEERROR_INVALID);
    return false;
  }
  if (!file_.open(name, mode, BYTEORDER_LITTLE_ENDIAN)) return false;
  if (mode == FILEOPEN_WRITE) {
    version_ = int32(kVersion);
    return file_.writeBytes(kMagic, 4) && file_.writeNumber(kVersion) && file_.writeNumber(ident);
  }
  unsigned char magic[4];
  uint32_t version = 0;
  int32 stored = 0;
  bool readable = file_.readBytes(magic, 4, true) == 4 && file_.readNumber(&version) &&
                  file_.readNumber(&stored);
  // A short header, a foreign file, another version and another ident all end in the same error.
  // The file stays open, but the error keeps usable() false.
  if (!readable || std::memcmp(magic, kMagic, 4) != 0 || version != kVersion || stored != ident)
    return fail(FILEERROR_WRONG_VALUE);
  version_ = int32(version);
  return true;
}

bool HyperStream::close() {
  // Only writing demands balance; a reader may stop in the middle of a chunk.
  bool unbalanced = file_.isOpen() && mode_ == FILEOPEN_WRITE && depth_ != 0;
  if (unbalanced) fail(FILEERROR_CHUNK_NUMBER);
  // Taken before the file closes, so that an earlier error makes the result false even when
  // closing itself succeeds.
  bool clean = file_.error() == FILEERROR_NONE;
  return file_.close() && clean;
}

bool HyperStream::fail(int32 error) {
  file_.fail(error);
  return false;
}

bool HyperStream::writeHeader(int32 kind) {
  return usable() && mode_ == FILEOPEN_WRITE && file_.writeNumber(uint8_t(kind));
}

// The kind byte is consumed even when it is the wrong one, so the stream cannot go on from there
// and is failed. A reader that must choose by kind uses readValueHeader instead.
bool HyperStream::expect(int32 kind) {
  int32 found = HYPERFILEVALUE_NONE;
  if (!readValueHeader(&found)) return false;
  return found == kind || fail(FILEERROR_WRONG_VALUE);
}

bool HyperStream::writeRaw(const void* data, size_t size, int width) {
  // The swap works on a copy, because the caller's data is const.
  Bytes bytes(static_cast<const unsigned char*>(data),
              static_cast<const unsigned char*>(data) + size);
  toLittleEndian(bytes.data(), size, width);
  return file_.writeBytes(bytes.data(), int64(size));
}

// The bytes arrive in a buffer first, so a short read leaves the caller's value as it was.
bool HyperStream::readRaw(void* data, size_t size, int width) {
  Bytes bytes(size);
  if (file_.readBytes(bytes.data(), int64(size), false) != int64(size)) return false;
  toLittleEndian(bytes.data(), size, width);
  std::memcpy(data, bytes.data(), size);
  return true;
}

bool HyperStream::writeBool(bool v) {
  return writeHeader(HYPERFILEVALUE_BOOL) && file_.writeNumber(uint8_t(v ? 1 : 0));
}

bool HyperStream::readBool(Bool* v) {
  uint8_t byte = 0;
  if (!v || !expect(HYPERFILEVALUE_BOOL) || !file_.readNumber(&byte)) return false;
  *v = byte != 0;
  return true;
}

// A three-letter text takes 12 bytes: one for the kind, eight for the length and three for the
// letters.
bool HyperStream::writeBlock(int32 kind, const Bytes& bytes) {
  return writeHeader(kind) && file_.writeNumber(uint64_t(bytes.size())) &&
         file_.writeBytes(bytes.data(), int64(bytes.size()));
}

bool HyperStream::readLength(uint64_t* length) {
  if (!file_.readNumber(length)) return false;
  // A length beyond the end of the stream is damage, never a reason to allocate.
  uint64_t left = uint64_t(std::max<int64>(file_.length() - file_.position(), 0));
  return *length <= left || fail(FILEERROR_WRONG_VALUE);
}

bool HyperStream::readBlock(int32 kind, Bytes* bytes) {
  uint64_t length = 0;
  if (!expect(kind) || !readLength(&length)) return false;
  bytes->resize(size_t(length));
  return file_.readBytes(bytes->data(), int64(length), false) == int64(length);
}

bool HyperStream::writeText(int32 kind, const std::string& text) {
  return writeBlock(kind, Bytes(text.begin(), text.end()));
}

bool HyperStream::readText(int32 kind, std::string* text) {
  Bytes bytes;
  if (!text || !readBlock(kind, &bytes)) return false;
  text->assign(bytes.begin(), bytes.end());
  return true;
}

bool HyperStream::writeVariant(const Variant& v) {
  return writeBlock(HYPERFILEVALUE_VARIANT, encodeVariant(v));
}

bool HyperStream::readVariant(Variant* v) {
  Bytes bytes;
  if (!v || !readBlock(HYPERFILEVALUE_VARIANT, &bytes)) return false;
  std::optional<Variant> decoded = decodeVariant(bytes);
  // The block was read whole, but its contents did not decode; the stream is failed and the
  // caller's variant keeps its value.
  if (!decoded) return fail(FILEERROR_WRONG_VALUE);
  *v = std::move(*decoded);
  return true;
}

bool HyperStream::writeContainer(const Container& c) {
  return writeBlock(HYPERFILEVALUE_CONTAINER, encodeContainer(c));
}

bool HyperStream::readContainer(Container* c) {
  Bytes bytes;
  if (!c || !readBlock(HYPERFILEVALUE_CONTAINER, &bytes)) return false;
  std::optional<Container> decoded = decodeContainer(bytes);
  if (!decoded) return fail(FILEERROR_WRONG_VALUE);
  *c = std::move(*decoded);
  return true;
}

bool HyperStream::writeMemory(const void* data, int64 size) {
  // Null data is accepted with size 0 and gives an empty block.
  if (size < 0 || (!data && size > 0)) return fail(FILEERROR_INVALID);
  const auto* bytes = static_cast<const unsigned char*>(data);
  return writeBlock(HYPERFILEVALUE_MEMORY, Bytes(bytes, bytes + size));
}

bool HyperStream::readMemory(Bytes* bytes) { return readBlock(HYPERFILEVALUE_MEMORY, bytes); }

bool HyperStream::writeImage(const StreamedImage& image) {
  return writeBlock(HYPERFILEVALUE_IMAGE, encodeImage(image));
}

bool HyperStream::readImage(StreamedImage* image) {
  Bytes payload;
  if (!image || !readBlock(HYPERFILEVALUE_IMAGE, &payload)) return false;
  std::optional<StreamedImage> decoded = decodeImage(payload);
  if (!decoded) return fail(FILEERROR_WRONG_VALUE);
  *image = std::move(*decoded);
  return true;
}

bool HyperStream::writeArray(const void* data, int32 kind, int32 stride, int32 count) {
  int64 element = fixedSize(kind);
  // Kinds without a component width, such as bools and texts, cannot form arrays. A stride of 0
  // means tightly packed elements; a negative one, or one smaller than the element, is refused
  // because elements would overlap or run backwards.
  if (!componentWidth(kind) || count < 0 || (!data && count > 0) || (stride && stride < element))
    return fail(FILEERROR_INVALID);
  size_t step = size_t(stride ? stride : element);
  Bytes payload = encodeArrayHeader(kind, count);
  for (int32 i = 0; i < count; ++i) {
    // The stride applies to memory only, and the stream is packed. Vectors of 12 bytes with stride
    // 16 are taken from offsets 0, 16 and 32 and stored at 0, 12 and 24 after the array header.
    const auto* from = static_cast<const unsigned char*>(data) + size_t(i) * step;
    size_t at = payload.size();
    payload.insert(payload.end(), from, from + element);
    toLittleEndian(payload.data() + at, size_t(element), componentWidth(kind));
  }
  return writeBlock(HYPERFILEVALUE_ARRAY, payload);
}

bool HyperStream::readArray(void* data, int32 kind, int32 stride, int32 capacity, int32* count) {
  int64 element = fixedSize(kind);
  if (!componentWidth(kind) || !count || (stride && stride < element))
    return fail(FILEERROR_INVALID);
  Bytes payload;
  if (!readBlock(HYPERFILEVALUE_ARRAY, &payload)) return false;
  std::optional<int32> stored = decodeArrayCount(payload, kind, element);
  if (!stored) return fail(FILEERROR_WRONG_VALUE);
  // Too small a capacity is an error rather than a cut-off array. It is found before anything is
  // copied, so data and count stay untouched.
  if (*stored > capacity || (!data && *stored > 0)) return fail(FILEERROR_INVALID);
  size_t step = size_t(stride ? stride : element);
  for (int32 i = 0; i < *stored; ++i) {
    unsigned char* to = static_cast<unsigned char*>(data) + size_t(i) * step;
    // Only the element's own bytes are written, so whatever the caller keeps in the gaps of a
    // larger stride survives.
    std::memcpy(to, payload.data() + kArrayHeader + size_t(i * element), size_t(element));
    toLittleEndian(to, size_t(element), componentWidth(kind));
  }
  *count = *stored;
  return true;
}

bool HyperStream::writeChunkStart(int32 id, int32 level) {
  if (!writeHeader(HYPERFILEVALUE_START) || !file_.writeNumber(id) || !file_.writeNumber(level))
    return false;
  // Counted only after the whole marker is written, so depth_ matches what is in the stream.
  ++depth_;
  return true;
}

bool HyperStream::writeChunkEnd() {
  // The usable() test keeps an earlier error from being replaced by this one on a stream that has
  // already failed.
  if (usable() && depth_ == 0) return fail(FILEERROR_CHUNK_NUMBER);
  if (!writeHeader(HYPERFILEVALUE_END)) return false;
  --depth_;
  return true;
}

// Reading has no matching call for the end: skipToEndChunk or skipValue takes the end marker and
// lowers depth_ again.
bool HyperStream::readChunkStart(int32* id, int32* level) {
  int32 storedId = 0, storedLevel = 0;
  if (!expect(HYPERFILEVALUE_START) || !file_.readNumber(&storedId) ||
      !file_.readNumber(&storedLevel))
    return false;
  if (id) *id = storedId;
  if (level) *level = storedLevel;
  ++depth_;
  return true;
}

bool HyperStream::skipToEndChunk() {
  if (usable() && depth_ == 0) return fail(FILEERROR_CHUNK_NUMBER);
  // Entered at depth 2, a nested start raises depth_ to 3 and its end brings it back to 2; the
  // chunk's own end makes it 1 and stops the loop. Counting in place of recursion keeps deep
  // nesting off the call stack.
  int32 open = depth_;
  while (usable() && depth_ >= open) {
    int32 kind = HYPERFILEVALUE_NONE;
    if (!readValueHeader(&kind)) return false;
    if (kind == HYPERFILEVALUE_END) {
      --depth_;
    } else if (kind == HYPERFILEVALUE_START) {
      if (!skipBytes(8)) return false;
      ++depth_;
    } else if (!skipValue(kind)) {
      return false;
    }
  }
  return usable();
}

// Takes only the kind byte and leaves depth_ alone. The value behind it is still unread, so the
// caller must pass the kind to skipValue, also for a chunk end, or the next header is read from
// the wrong place.
bool HyperStream::readValueHeader(int32* kind) {
  uint8_t stored = 0;
  if (!kind || !usable() || mode_ != FILEOPEN_READ || !file_.readNumber(&stored)) return false;
  if (fixedSize(stored) < 0 && !isVariable(stored)) return fail(FILEERROR_WRONG_VALUE);
  *kind = stored;
  return true;
}

bool HyperStream::skipValue(int32 kind) {
  if (kind == HYPERFILEVALUE_START) {
    if (!skipBytes(8)) return false;
    // The new chunk must be counted first, since skipToEndChunk leaves the innermost open one.
    ++depth_;
    return skipToEndChunk();
  }
  if (kind == HYPERFILEVALUE_END) {
    if (depth_ == 0) return fail(FILEERROR_CHUNK_NUMBER);
    --depth_;
    return true;
  }
  if (isVariable(kind)) {
    uint64_t length = 0;
    return readLength(&length) && skipBytes(length);
  }
  int64 size = fixedSize(kind);
  return size >= 0 ? skipBytes(uint64_t(size)) : fail(FILEERROR_WRONG_VALUE);
}

bool HyperStream::skipBytes(uint64_t n) {
  // Tested before seeking, so a value cut short is reported here and not by some later read.
  if (int64(n) > file_.length() - file_.position()) return fail(FILEERROR_READ);
  return file_.seek(int64(n), FILESEEK_RELATIVE);
}

}  // namespace hexaform
