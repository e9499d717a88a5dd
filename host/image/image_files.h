// Image files of bitmaps: the formats the host knows by their codes, identification by content,
// and reading and writing. Results are IMAGERESULT codes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bitmap.h"
#include "codec/codecs.h"

namespace hexaform {

struct ImageFormat {
  int32_t code;                // the format code plug-ins save with
  const char* name;            // as users see it
  codec::Format codec;         // how its files are encoded
  const char* extension;       // with the dot
  bool alpha;                  // keeps an alpha channel
  bool floating;               // stores floating-point components
  int32_t maxResolution;       // 0: no limit of its own
  std::vector<uint8_t> magic;  // leading bytes of its files; empty: known by extension alone
};

const std::vector<ImageFormat>& imageFormats();
const ImageFormat* formatByCode(int32_t code);
// The format whose files start like `probe`, or whose extension `path` carries.
bool looksLike(const ImageFormat& format, std::span<const uint8_t> probe, const std::string& path);
// The first bytes of a file; empty when it cannot be read.
std::vector<uint8_t> readProbe(const std::string& path, size_t count = 64);

// Frame `frame` (a subimage) of the file into `into`.
int32_t readImage(const std::string& path, int32_t frame, Bitmap& into);
// The number of frames of a file (1 for a still), 0 when it cannot be read; fps when stored.
int32_t frameCount(const std::string& path, double* fps);
int32_t writeImage(const Bitmap& bmp, const std::string& path, const ImageFormat& format,
                   bool withAlpha);

// The same without a file: an image file's bytes, as a stream carries them.
int32_t encodeImage(const Bitmap& bmp, const ImageFormat& format, bool withAlpha,
                    codec::Bytes& bytes);
int32_t decodeImage(const ImageFormat& format, std::span<const uint8_t> bytes, int32_t frame,
                    Bitmap& into);

}  // namespace hexaform
