// TIFF through libtiff over memory: 8-bit grey or RGB, with unassociated alpha, Deflate
// compressed. Files of other layouts are read through libtiff's RGBA interface.
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "codecs.h"

namespace hexaform::codec {

namespace {

// A file in memory as libtiff's client procedures see it: bytes to read, or to grow.
struct Memory {
  const std::uint8_t* data = nullptr;  // reading
  Bytes* out = nullptr;                // writing
  // `size` is the length of the file and `at` the place of the next read or write, which a seek
  // may put beyond `size`.
  std::uint64_t size = 0, at = 0;
};

Memory& memoryOf(thandle_t h) { return *static_cast<Memory*>(h); }

tmsize_t readProc(thandle_t h, void* buffer, tmsize_t n) {
  Memory& m = memoryOf(h);
  // At or past the end this reads 0 bytes, and near it fewer than asked: with size 100 and at 90,
  // a request for 20 gives 10.
  if (!m.data || n < 0 || m.at >= m.size) return 0;
  const std::uint64_t count = std::min<std::uint64_t>(std::uint64_t(n), m.size - m.at);
  std::memcpy(buffer, m.data + m.at, count);
  m.at += count;
  return tmsize_t(count);
}

tmsize_t writeProc(thandle_t h, void* buffer, tmsize_t n) {
  Memory& m = memoryOf(h);
  if (!m.out || n < 0) return -1;
  // A write past the end grows the buffer, and resize fills with zeros whatever gap a forward seek
  // left. A write over earlier bytes, as when libtiff goes back to fill in an offset, leaves the
  // length as it is.
  if (m.at + std::uint64_t(n) > m.out->size()) m.out->resize(m.at + std::uint64_t(n));
  std::memcpy(m.out->data() + m.at, buffer, std::size_t(n));
  m.at += std::uint64_t(n);
  m.size = m.out->size();
  return n;
}

toff_t seekProc(thandle_t h, toff_t offset, int whence) {
  Memory& m = memoryOf(h);
  const std::int64_t base = whence == SEEK_CUR   ? std::int64_t(m.at)
                            : whence == SEEK_END ? std::int64_t(m.size)
                                                 : 0;
  const std::int64_t to = base + std::int64_t(offset);
  // A target before the start is refused and `at` stays put; one past the end is accepted, and the
  // next write fills up to it.
  if (to < 0) return toff_t(-1);
  m.at = std::uint64_t(to);
  return m.at;
}

// The bytes belong to the caller, so closing has nothing to release.
int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t h) { return memoryOf(h).size; }
// 0 says the file cannot be mapped, which sends libtiff to readProc.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

// libtiff reports through handlers of its own; the results say enough.
void quiet(const char*, const char*, va_list) {}

TIFF* openMemory(Memory& m, const char* mode) {
  // The handlers hold for the whole process, so they are set once; a static's initialiser runs a
  // single time even when several threads open files at once.
  static const bool silenced = [] {
    TIFFSetErrorHandler(quiet);
    TIFFSetWarningHandler(quiet);
    return true;
  }();
  (void)silenced;
  return TIFFClientOpen("memory", mode, &m, readProc, writeProc, seekProc, closeProc, sizeProc,
                        mapProc, unmapProc);
}

bool writeFields(TIFF* t, const PixelsView<std::uint8_t>& pixels,
                 std::span<const std::uint8_t> iccProfile) {
  const bool grey = pixels.channels <= 2;
  const bool alpha = pixels.channels == 2 || pixels.channels == 4;
  // The order matters. The predictor is a field of the Deflate codec, unknown to libtiff until the
  // compression is set, and the default strip size is worked out from the width, samples and bits
  // already set. The extra samples below are checked against the samples per pixel.
  bool ok = TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(pixels.width)) &&
            TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(pixels.height)) &&
            TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(pixels.channels)) &&
            TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(8)) &&
            TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB) &&
            TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
            TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE) &&
            TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL) &&
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  if (alpha) {
    // Marks the last sample as alpha that has not been multiplied into the colour; without the tag
    // a reader sees a sample of no stated meaning.
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    ok = ok && TIFFSetField(t, TIFFTAG_EXTRASAMPLES, std::uint16_t(1), extra);
  }
  if (!iccProfile.empty())
    ok = ok &&
         TIFFSetField(t, TIFFTAG_ICCPROFILE, std::uint32_t(iccProfile.size()), iccProfile.data());
  return ok;
}

// Each row is packed into a scratch buffer, for two reasons: the source may have gaps between
// pixels (stride 4 with 3 channels), and libtiff's horizontal predictor works in place on the row
// it is given, which must not touch the caller's pixels.
bool writeRows(TIFF* t, const PixelsView<std::uint8_t>& pixels) {
  Bytes row(std::size_t(pixels.width) * pixels.channels);
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* p = pixels.row(y);
    for (int x = 0; x < pixels.width; ++x, p += pixels.stride)
      std::memcpy(&row[std::size_t(x) * pixels.channels], p, std::size_t(pixels.channels));
    if (TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0) < 0) return false;
  }
  return true;
}

struct Layout {
  std::uint32_t width = 0, height = 0;
  // One sample of one bit is what TIFF assumes when the tags are absent. A missing photometric tag
  // leaves 0, min-is-white, which isPlain turns down.
  std::uint16_t samples = 1, bits = 1, planar = PLANARCONFIG_CONTIG, photometric = 0;
  std::uint16_t extraCount = 0;
  // Points into storage of the TIFF handle, so it must not be used after the page changes or the
  // handle closes.
  const std::uint16_t* extra = nullptr;
};

Layout layoutOf(TIFF* t) {
  Layout l;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &l.width);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &l.height);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &l.bits);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &l.planar);
  TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &l.photometric);
  TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &l.extraCount, &l.extra);
  return l;
}

// 8-bit grey or RGB, interleaved, in strips, as this host and most tools write: read as it is
// stored, so that unassociated alpha stays unassociated.
bool isPlain(TIFF* t, const Layout& l) {
  const bool grey = l.photometric == PHOTOMETRIC_MINISBLACK && (l.samples == 1 || l.samples == 2);
  const bool rgb = l.photometric == PHOTOMETRIC_RGB && (l.samples == 3 || l.samples == 4);
  // Scanline reading refuses tiled files and gives one plane at a time for separate planes, so
  // both go through the RGBA interface.
  return (grey || rgb) && l.bits == 8 && l.planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(t);
}

// Each scanline lands straight in its row of `d`. That fits because a plain row takes exactly
// width times samples bytes, which is what rowBytes gives once readPage has set the channels.
bool readPlain(TIFF* t, Decoded& d) {
  for (int y = 0; y < d.height; ++y)
    if (TIFFReadScanline(t, &d.pixels[std::size_t(y) * rowBytes(d)], std::uint32_t(y), 0) < 0)
      return false;
  return true;
}

// Any other layout through libtiff's RGBA interface (which gives alpha associated).
bool readThroughRgba(TIFF* t, Decoded& d) {
  std::vector<std::uint32_t> raster(std::size_t(d.width) * d.height);
  // Asks for the top row first, where libtiff's plain RGBA call starts at the bottom. The final 0
  // tells it not to stop at the first read error.
  if (!TIFFReadRGBAImageOriented(t, std::uint32_t(d.width), std::uint32_t(d.height), raster.data(),
                                 ORIENTATION_TOPLEFT, 0))
    return false;
  for (std::size_t i = 0; i < raster.size(); ++i) {
    // Four bytes a pixel rely on readPage having set 4 channels before the pixels were allocated.
    // The TIFFGet macros take the components out of the packed word by shifting, whatever the
    // machine's byte order.
    std::uint8_t* p = &d.pixels[i * 4];
    p[0] = std::uint8_t(TIFFGetR(raster[i]));
    p[1] = std::uint8_t(TIFFGetG(raster[i]));
    p[2] = std::uint8_t(TIFFGetB(raster[i]));
    p[3] = std::uint8_t(TIFFGetA(raster[i]));
  }
  return true;
}

void readPage(TIFF* t, Decoded& d) {
  const Layout l = layoutOf(t);
  // Cut to 2^30, a claimed size stays positive as an int, and the largest product, 2^30 * 2^30 * 4
  // = 2^62, still fits a signed 64-bit count.
  d.width = int(std::min<std::uint32_t>(l.width, 1u << 30));
  d.height = int(std::min<std::uint32_t>(l.height, 1u << 30));
  const bool plain = isPlain(t, l);
  d.channels = plain ? l.samples : 4;
  // Alpha is the last sample: component 1 of 2 or 3 of 4, and -1 for 1 or 3 samples. The RGBA
  // interface gives it at 3.
  d.alphaAt = plain ? (l.samples == 2 || l.samples == 4 ? l.samples - 1 : -1) : 3;
  if (!allocatePixels(d)) return;
  if (plain ? readPlain(t, d) : readThroughRgba(t, d)) d.status = Decoded::Status::Ok;
}

}  // namespace

std::string encodeTiff(const PixelsView<std::uint8_t>& pixels,
                       std::span<const std::uint8_t> iccProfile, Bytes& out) {
  out.clear();
  Memory m;
  m.out = &out;
  TIFF* t = openMemory(m, "w");
  if (!t) return "TIFF: cannot start a file";
  const bool ok =
      writeFields(t, pixels, iccProfile) && writeRows(t, pixels) && TIFFWriteDirectory(t);
  // Closing also follows a failure, since it frees the handle. It must come while `m` and `out`
  // are alive, because libtiff may still write through them.
  TIFFClose(t);
  return ok ? "" : "TIFF: the pixels cannot be encoded";
}

Decoded decodeTiff(std::span<const std::uint8_t> file, int page) {
  Decoded d;
  Memory m{file.data(), nullptr, file.size(), 0};
  // The "m" in the mode turns memory mapping off.
  TIFF* t = openMemory(m, "rm");
  if (!t) return d;
  // Pages count from 0. The sign is tested first, as a negative page cast to the unsigned tdir_t
  // would become a large number.
  if (page < 0 || tdir_t(page) >= TIFFNumberOfDirectories(t) || !TIFFSetDirectory(t, tdir_t(page)))
    d.status = Decoded::Status::NoSuchPage;
  else
    readPage(t, d);
  TIFFClose(t);
  // A failure after allocation leaves a raster that is partly filled or still blank, so it is
  // dropped; the status tells why.
  if (d.status != Decoded::Status::Ok) d.pixels.clear();
  return d;
}

// A file that cannot be opened counts 0 pages.
int tiffPageCount(std::span<const std::uint8_t> file) {
  Memory m{file.data(), nullptr, file.size(), 0};
  TIFF* t = openMemory(m, "rm");
  if (!t) return 0;
  const int pages = int(TIFFNumberOfDirectories(t));
  TIFFClose(t);
  return pages;
}

}  // namespace hexaform::codec
