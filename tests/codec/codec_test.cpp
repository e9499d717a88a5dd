// Every format the host writes: what it encodes an independent reader (OpenImageIO) reads as
// the same pixels, what that reader writes the host decodes alike, and damaged files are refused
// without a crash.
#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "codec/codecs.h"
#include "codec/file_bytes.h"
#include "codec/image_formats.h"
#include "disk/whole_file.h"
#include "independent_reader.h"

namespace hexaform::codec {
namespace {

// A pattern in which neighbouring pixels differ in every component, alpha included; for the
// lossy formats a smooth one, which they are made to keep.
std::vector<std::uint8_t> pattern(int width, int height, int stride, bool smooth = false) {
  // All bytes of the stride are filled, also those beyond the channels in use, so an encoder that
  // reads the gap as colour gives visibly wrong pixels. The smooth form must not wrap, as a jump
  // from 255 to 0 is an edge lossy formats blur: at 23 x 9 with three channels its highest value
  // is 88 + 24 + 100 = 212.
  std::vector<std::uint8_t> p(std::size_t(width) * height * stride);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < stride; ++c)
        p[(std::size_t(y) * width + x) * stride + c] =
            smooth ? std::uint8_t(x * 4 + y * 3 + c * 50)
                   : std::uint8_t(x * 37 + y * 11 + c * 71 + x * y);
  return p;
}

struct FormatCase {
  Format format;
  const char* extension;
  int channels;
  // Largest error allowed in a component. A value above 0 also selects the smooth pattern.
  int tolerance;  // 0: lossless
};

// Lossless formats with every layout they keep, and the lossy ones within their error.
const FormatCase kCases[] = {
    {Format::Png, ".png", 1, 0},   {Format::Png, ".png", 2, 0},   {Format::Png, ".png", 3, 0},
    {Format::Png, ".png", 4, 0},   {Format::Tiff, ".tif", 1, 0},  {Format::Tiff, ".tif", 2, 0},
    {Format::Tiff, ".tif", 3, 0},  {Format::Tiff, ".tif", 4, 0},  {Format::Targa, ".tga", 1, 0},
    {Format::Targa, ".tga", 3, 0}, {Format::Targa, ".tga", 4, 0}, {Format::Bmp, ".bmp", 1, 0},
    {Format::Bmp, ".bmp", 3, 0},   {Format::Exr, ".exr", 3, 0},   {Format::Exr, ".exr", 4, 0},
    {Format::Jpeg, ".jpg", 3, 6},  {Format::Jpeg, ".jpg", 1, 6},  {Format::Hdr, ".hdr", 3, 3},
};

std::string nameOf(const FormatCase& c) {
  return std::string(c.extension) + " with " + std::to_string(c.channels) + " channels";
}

// Colour channels of the files the formats hold for `channels` source channels: EXR and HDR
// store grey as RGB, HDR and JPEG keep no alpha.
int storedChannels(const FormatCase& c) {
  // A JPEG made from two channels holds 1 and from four holds 3, as alpha is dropped. For EXR the
  // source's count is returned, and the widening of grey to three channels is left to the caller.
  if (c.format == Format::Hdr) return 3;
  if (c.format == Format::Jpeg) return c.channels <= 2 ? 1 : 3;
  return c.channels;
}

// Each side has its own step between pixels, so packed output can be held against a source with
// gaps. Only the leading channels are compared, and their number must not exceed either step.
// Components are widened to int first, so 3 against 250 counts as 247 and does not wrap.
int worstDifference(const std::vector<std::uint8_t>& got, int gotChannels,
                    const std::vector<std::uint8_t>& source, int stride, int channels,
                    std::size_t pixels) {
  int worst = 0;
  for (std::size_t i = 0; i < pixels; ++i)
    for (int c = 0; c < channels; ++c)
      worst =
          std::max(worst, std::abs(int(got[i * gotChannels + c]) - int(source[i * stride + c])));
  return worst;
}

class CodecTest : public TemporaryFolderTest {};

TEST_F(CodecTest, WhatTheHostWritesAnIndependentReaderReadsAlike) {
  constexpr int kWidth = 23, kHeight = 9, kStride = 4;  // a gap after three channels
  for (const FormatCase& c : kCases) {
    const std::vector<std::uint8_t> source = pattern(kWidth, kHeight, kStride, c.tolerance > 0);
    Bytes bytes;
    // The encoder returns its error as text, and an empty text means success.
    ASSERT_EQ(encode(c.format, {source.data(), kWidth, kHeight, c.channels, kStride}, {}, bytes),
              "")
        << nameOf(c);
    const std::filesystem::path file = folder_ / (std::string("out") + c.extension);
    std::string reason;
    ASSERT_TRUE(disk::replaceFile(file, bytes, reason)) << reason;
    int channels = 0;
    const std::vector<std::uint8_t> read = readIndependently(file, channels);
    ASSERT_FALSE(read.empty()) << nameOf(c) << ": " << OIIO::geterror();
    // EXR files made from grey are expected with three channels, although only the source's own
    // channels are compared below.
    const int expected = c.format == Format::Exr && c.channels <= 2 ? 3 : storedChannels(c);
    ASSERT_EQ(channels, expected) << nameOf(c);
    const int compared = std::min(storedChannels(c), c.channels);
    EXPECT_LE(worstDifference(read, channels, source, kStride, compared, kWidth * kHeight),
              c.tolerance)
        << nameOf(c);

    // The same bytes go through the host's decoder as well, so a fault shared by its encoder and
    // decoder still shows in the independent reading above.
    const Decoded back = decode(c.format, bytes);
    ASSERT_EQ(back.status, Decoded::Status::Ok) << nameOf(c);
    EXPECT_EQ(back.width, kWidth);
    EXPECT_EQ(back.height, kHeight);
    // Alpha must be reported exactly when two or four channels are stored; a grey or RGB file may
    // not claim one.
    EXPECT_EQ(back.alphaAt >= 0, storedChannels(c) == 2 || storedChannels(c) == 4) << nameOf(c);
    EXPECT_LE(
        worstDifference(back.pixels, back.channels, source, kStride, compared, kWidth * kHeight),
        c.tolerance)
        << nameOf(c) << " read back by the host";
  }
}

TEST_F(CodecTest, WhatAnIndependentWriterWritesTheHostReadsAlike) {
  constexpr int kWidth = 19, kHeight = 7;
  for (const FormatCase& c : kCases) {
    if (c.format == Format::Hdr || (c.format == Format::Bmp && c.channels == 1)) continue;
    const std::vector<std::uint8_t> source = pattern(kWidth, kHeight, c.channels, c.tolerance > 0);
    const std::filesystem::path file = folder_ / (std::string("in") + c.extension);
    auto out = OIIO::ImageOutput::create(file.string());
    ASSERT_TRUE(out) << nameOf(c);
    OIIO::ImageSpec layout(kWidth, kHeight, c.channels, OIIO::TypeDesc::UINT8);
    if (c.channels == 2 || c.channels == 4) {
      layout.alpha_channel = c.channels - 1;
      layout.attribute("oiio:UnassociatedAlpha", 1);
    }
    ASSERT_TRUE(out->open(file.string(), layout)) << nameOf(c);
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::UINT8, source.data())) << nameOf(c);
    ASSERT_TRUE(out->close());
    const FileBytes bytes = readFileBytes(file);
    ASSERT_TRUE(bytes) << bytes.error;
    const Decoded d = decode(c.format, bytes.view());
    ASSERT_EQ(d.status, Decoded::Status::Ok) << nameOf(c);
    ASSERT_EQ(d.width, kWidth);
    ASSERT_EQ(d.height, kHeight);
    const int compared = std::min(c.channels, d.channels);
    EXPECT_LE(worstDifference(d.pixels, d.channels, source, c.channels, compared, kWidth * kHeight),
              c.tolerance)
        << nameOf(c);
  }
}

TEST_F(CodecTest, DamagedAndCutOffFilesAreRefused) {
  const std::vector<std::uint8_t> source = pattern(16, 16, 4);
  for (const FormatCase& c : kCases) {
    // Each case starts from a whole file of its own, from which both the cut and the noisy copies
    // are made.
    Bytes whole;
    ASSERT_EQ(encode(c.format, {source.data(), 16, 16, c.channels, 4}, {}, whole), "");
    // Cut inside the pixels (a cut trailer after whole pixels may still read).
    for (std::size_t length : {std::size_t(0), std::size_t(1), std::size_t(8), whole.size() / 3,
                               whole.size() / 2, whole.size() * 2 / 3}) {
      // The lengths run from nothing, through 8 bytes, which is just the signature of a PNG, to
      // two thirds of the file. A refusal must also leave no partly decoded pixels.
      const Decoded d = decode(c.format, std::span(whole).first(length));
      EXPECT_NE(d.status, Decoded::Status::Ok) << nameOf(c) << " cut to " << length << " bytes";
      EXPECT_TRUE(d.pixels.empty());
    }
    Bytes noisy = whole;
    // Every seventh byte from the first quarter on is changed. The opening bytes stay whole, so
    // the decoder gets past the signature and meets the damage further in.
    for (std::size_t i = noisy.size() / 4; i < noisy.size(); i += 7) noisy[i] ^= 0x5A;
    (void)decode(c.format, noisy);  // may read as some picture; must not crash or overrun
  }
}

TEST_F(CodecTest, AHeaderClaimingAHugeImageAllocatesNothing) {
  // Targa 60000 x 60000, 24-bit, and BMP 30000 x 30000: tiny files that claim gigabytes.
  Bytes targa = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x60, 0xEA, 0x60, 0xEA, 24, 0x20, 1, 2, 3};
  // The size bytes 0x60, 0xEA are 0xEA60 = 60000, low byte first. At three bytes a pixel that
  // claims 10.8 billion bytes, while the file has 21.
  EXPECT_NE(decodeTarga(targa).status, Decoded::Status::Ok);
  const std::vector<std::uint8_t> small = pattern(2, 2, 3);
  Bytes bmp;
  ASSERT_EQ(encodeBmp({small.data(), 2, 2, 3, 3}, bmp), "");
  // Width starts at byte 18 and height at byte 22, both low byte first, so 0x30, 0x75 reads as
  // 0x7530. The rest of the file remains that of a 2 x 2 picture.
  bmp[18] = 0x30, bmp[19] = 0x75, bmp[22] = 0x30, bmp[23] = 0x75;  // 30000
  EXPECT_NE(decodeBmp(bmp).status, Decoded::Status::Ok);
}

TEST_F(CodecTest, TiffPagesAreReadOneByOne) {
  const std::filesystem::path file = folder_ / "pages.tif";
  auto out = OIIO::ImageOutput::create("tiff");
  const std::uint8_t greys[] = {10, 200, 90};
  std::vector<OIIO::ImageSpec> pages(3, OIIO::ImageSpec(4, 2, 1, OIIO::TypeDesc::UINT8));
  ASSERT_TRUE(out->open(file.string(), 3, pages.data()));
  for (int i = 0; i < 3; ++i) {
    if (i) {
      ASSERT_TRUE(out->open(file.string(), pages[i], OIIO::ImageOutput::AppendSubimage));
    }
    std::vector<std::uint8_t> pixels(8, greys[i]);
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::UINT8, pixels.data()));
  }
  ASSERT_TRUE(out->close());
  const FileBytes bytes = readFileBytes(file);
  ASSERT_TRUE(bytes) << bytes.error;
  EXPECT_EQ(pageCount(Format::Tiff, bytes.view()), 3);
  for (int i = 0; i < 3; ++i) {
    const Decoded d = decode(Format::Tiff, bytes.view(), i);
    ASSERT_EQ(d.status, Decoded::Status::Ok) << "page " << i;
    EXPECT_EQ(d.pixels[5], greys[i]) << "page " << i;
  }
  EXPECT_EQ(decode(Format::Tiff, bytes.view(), 3).status, Decoded::Status::NoSuchPage);
  EXPECT_EQ(decode(Format::Png, bytes.view(), 1).status, Decoded::Status::Damaged);
}

TEST_F(CodecTest, AFileThatCannotBeReadSaysWhy) {
  const FileBytes missing = readFileBytes(folder_ / "missing.png");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error,
            "cannot read " + (folder_ / "missing.png").string() + ": No such file or directory");
  const FileBytes folder = readFileBytes(folder_);
  EXPECT_FALSE(folder);
  EXPECT_EQ(folder.error, "cannot read " + folder_.string() + ": Is a directory");
}

// One table holds both codes: the render settings' code and a bitmap's format code of the same
// format find the same row, and so do its extensions in any case.
TEST(ImageFormats, BothCodeColumnsAndTheExtensionsNameTheSameFormat) {
  struct Case {
    int32_t renderCode, code;
    const char *extension, *alias;
    Format codec;
  } cases[] = {{1, 1100, ".tif", ".TIFF", Format::Tiff},
               {2, 1105, ".png", ".PNG", Format::Png},
               {3, 1106, ".exr", ".Exr", Format::Exr},
               {4, 1104, ".jpg", ".JPEG", Format::Jpeg}};
  for (const Case& c : cases) {
    const ImageFormat* format = formatByRenderCode(c.renderCode);
    ASSERT_NE(format, nullptr) << c.renderCode;
    EXPECT_EQ(format, formatByCode(c.code)) << c.renderCode;
    EXPECT_EQ(format, formatOfExtension(c.extension)) << c.extension;
    EXPECT_EQ(format, formatOfExtension(c.alias)) << c.alias;
    EXPECT_EQ(format->codec, c.codec) << c.renderCode;
  }
  // Renders are not written in the other formats; codes nobody gave name none.
  for (int32_t code : {1101, 1102, 1107}) EXPECT_EQ(formatByCode(code)->renderCode, 0) << code;
  for (int32_t renderCode : {0, 5, -1}) EXPECT_EQ(formatByRenderCode(renderCode), nullptr);
  EXPECT_EQ(formatByCode(1103), nullptr);
  EXPECT_EQ(formatOfExtension(".gif"), nullptr);
  EXPECT_EQ(formatOfExtension(""), nullptr);
}

}  // namespace
}  // namespace hexaform::codec
