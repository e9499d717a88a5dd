// Image files of bitmaps, in the formats of codec/image_formats.h: identification by content,
// reading and writing. Results are IMAGERESULT codes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bitmap.h"
#include "codec/image_formats.h"

namespace hexaform {

// The first bytes of a file; empty when it cannot be read.
std::vector<uint8_t> readProbe(const std::string& path, size_t count = 64);

// Frame `frame` (a subimage) of the file into `into`.
int32_t readImage(const std::string& path, int32_t frame, Bitmap& into);
// The number of frames of a file (1 for a still), 0 when it cannot be read; fps when stored.
int32_t frameCount(const std::string& path, double* fps);
int32_t writeImage(const Bitmap& bmp, const std::string& path, const codec::ImageFormat& format,
                   bool withAlpha);

// The same without a file: an image file's bytes, as a stream carries them.
int32_t encodeImage(const Bitmap& bmp, const codec::ImageFormat& format, bool withAlpha,
                    codec::Bytes& bytes);
int32_t decodeImage(const codec::ImageFormat& format, std::span<const uint8_t> bytes, int32_t frame,
                    Bitmap& into);

}  // namespace hexaform
