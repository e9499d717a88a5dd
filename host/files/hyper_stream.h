// The host's chunked stream behind a plug-in's HyperFile (format: docs/hyperfile.md). Every
// value carries its kind, so a reader that meets another kind than it asks for stops with
// FILEERROR_WRONG_VALUE; a stream that failed stays failed.
#pragma once

#include <string>

#include "../value/container.h"
#include "byte_file.h"
#include "value_codec.h"

namespace hexaform {

class HyperStream {
 public:
  static constexpr uint32_t kVersion = 1;

  bool open(int32 ident, const FileName& name, int32 mode);
  // False when the stream failed or a written chunk was left open.
  bool close();

  // A number, vector or matrix value: its kind and its components of one width.
  template <class T>
  bool write(int32 kind, const T& v) {
    return writeHeader(kind) && writeRaw(&v, sizeof(T), componentWidth(kind));
  }
  template <class T>
  bool read(int32 kind, T* v) {
    return v && expect(kind) && readRaw(v, sizeof(T), componentWidth(kind));
  }
  bool writeBool(bool v);
  bool readBool(Bool* v);
  bool writeText(int32 kind, const std::string& bytes);
  bool readText(int32 kind, std::string* bytes);
  bool writeVariant(const Variant& v);
  bool readVariant(Variant* v);
  bool writeContainer(const Container& c);
  bool readContainer(Container* c);
  bool writeMemory(const void* data, int64 size);
  bool readMemory(Bytes* bytes);
  bool writeArray(const void* data, int32 kind, int32 stride, int32 count);
  bool writeImage(const StreamedImage& image);
  bool readImage(StreamedImage* image);
  bool readArray(void* data, int32 kind, int32 stride, int32 capacity, int32* count);

  bool writeChunkStart(int32 id, int32 level);
  bool writeChunkEnd();
  bool readChunkStart(int32* id, int32* level);
  // Passes over the rest of the open chunk, its end included.
  bool skipToEndChunk();
  bool readValueHeader(int32* kind);
  // Passes over a value whose kind readValueHeader gave; a chunk start takes its whole chunk.
  bool skipValue(int32 kind);

  int32 error() const { return file_.error(); }
  void setError(int32 error) { file_.setError(error); }
  int32 version() const { return version_; }

  // The width of one component of a number, vector or matrix kind; 0 for other kinds.
  static int componentWidth(int32 kind);

 private:
  bool usable() const { return file_.isOpen() && file_.error() == FILEERROR_NONE; }
  bool fail(int32 error);
  bool writeHeader(int32 kind);
  bool expect(int32 kind);
  bool writeRaw(const void* data, size_t size, int width);
  bool readRaw(void* data, size_t size, int width);
  // A value of a variable size: its length, then its bytes.
  bool writeBlock(int32 kind, const Bytes& bytes);
  bool readBlock(int32 kind, Bytes* bytes);
  bool readLength(uint64_t* length);
  bool skipBytes(uint64_t n);

  ByteFile file_;
  int32 mode_ = FILEOPEN_READ;
  int32 depth_ = 0;  // chunks open at this place of the stream
  int32 version_ = 0;
};

}  // namespace hexaform
