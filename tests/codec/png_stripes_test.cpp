// PNG rows are filtered and compressed in stripes side by side, each primed with the rows before
// it, the stripes cut by the size of the picture alone. Every stripe edge must come out as the
// pixels that went in, the zlib stream whole with its checksum, and the file the same on any
// number of threads.
#include <gtest/gtest.h>
#include <tbb/task_arena.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "codec/codecs.h"
#include "disk/whole_file.h"
#include "independent_reader.h"

namespace hexaform::codec {
namespace {

using Filter = PngCompression::Filter;

struct StripeCase {
  const char* what;
  int width, height, channels, stride;
  Filter filter;  // stripes: a sixteenth of the filtered rows, 16 to 256 KiB
};

const StripeCase kStripeCases[] = {
    {"one row", 50, 1, 3, 3, Filter::Sub},
    {"one row wider than a stripe", 90000, 1, 4, 4, Filter::Up},
    {"rows wider than a stripe, Sub", 70000, 4, 4, 4, Filter::Sub},
    {"rows wider than a stripe, Up", 70000, 4, 3, 4, Filter::Up},
    // 4.6 MiB of rows: stripes of 256 KiB.
    {"full stripes, Sub across their edges", 1200, 1000, 4, 4, Filter::Sub},
    {"full stripes, Up across their edges", 1600, 1000, 3, 4, Filter::Up},
    // 1024 filtered bytes a row: 32 rows a stripe.
    {"rows ending on stripe edges, Up", 1023, 512, 1, 1, Filter::Up},
    {"rows ending on stripe edges, Sub", 1023, 512, 1, 2, Filter::Sub},
    // 169 KiB cut into eleven stripes of 16 KiB, each primed across the two before it.
    {"a small picture in many stripes, Sub", 320, 180, 3, 4, Filter::Sub},
    {"a small picture in many stripes, Up", 320, 180, 2, 2, Filter::Up},
    {"fewer rows than stripes", 3, 2, 4, 4, Filter::Up},
};

// Each row the one above shifted by a few bytes of a long random run: deflate finds its matches
// in the rows before (across stripe edges, in the primed window), and a window primed with the
// wrong bytes gives other pixels. Gaps of the stride hold bytes that must not be written.
std::vector<std::uint8_t> shiftedRows(const StripeCase& c) {
  std::vector<std::uint8_t> run(4099);
  std::uint32_t state = 12345;
  for (std::uint8_t& b : run) b = std::uint8_t((state = state * 1664525u + 1013904223u) >> 24);
  std::vector<std::uint8_t> p(std::size_t(c.width) * c.height * c.stride, 0xEE);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      for (int k = 0; k < c.channels; ++k)
        p[(std::size_t(y) * c.width + x) * c.stride + k] =
            run[(std::size_t(x) * c.channels + k + 5 * std::size_t(y)) % run.size()];
  return p;
}

std::uint32_t big32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
         std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The zlib stream of a PNG file: its IDAT chunks' data, in order.
Bytes zlibStreamOf(const Bytes& png) {
  Bytes stream;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = big32(png, at);
    if (std::equal(png.begin() + long(at) + 4, png.begin() + long(at) + 8, "IDAT"))
      stream.insert(stream.end(), png.begin() + long(at) + 8, png.begin() + long(at + 8 + length));
    at += 12 + length;
  }
  return stream;
}

std::string firstDifference(const std::vector<std::uint8_t>& read,
                            const std::vector<std::uint8_t>& source, const StripeCase& c) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      for (int k = 0; k < c.channels; ++k)
        if (read[(std::size_t(y) * c.width + x) * c.channels + k] !=
            source[(std::size_t(y) * c.width + x) * c.stride + k])
          return "pixel " + std::to_string(x) + ", " + std::to_string(y);
  return "";
}

class PngStripesTest : public TemporaryFolderTest {};

TEST_F(PngStripesTest, EveryStripeEdgeReadsBackAsThePixelsWritten) {
  for (const StripeCase& c : kStripeCases) {
    const std::vector<std::uint8_t> source = shiftedRows(c);
    auto encodedOn = [&](int threads) {
      Bytes png;
      tbb::task_arena arena(threads);
      const std::string error = arena.execute([&] {
        return encodePng({source.data(), c.width, c.height, c.channels, c.stride}, png,
                         {c.filter, 1});
      });
      EXPECT_EQ(error, "") << c.what;
      return png;
    };
    const Bytes png = encodedOn(8);
    ASSERT_EQ(png, encodedOn(1)) << c.what << ": another file on one thread";

    // Whole: it inflates, Adler-32 checked, to exactly the filtered rows, each led by its filter.
    const std::size_t rowBytes = std::size_t(c.width) * c.channels + 1;
    const Bytes stream = zlibStreamOf(png);
    Bytes rows(rowBytes * std::size_t(c.height) + 1);
    uLongf length = uLongf(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &length, stream.data(), uLong(stream.size())), Z_OK)
        << c.what;
    ASSERT_EQ(length, rowBytes * std::size_t(c.height)) << c.what;
    for (int y = 0; y < c.height; ++y)
      ASSERT_EQ(rows[std::size_t(y) * rowBytes], std::uint8_t(c.filter)) << c.what << ", row " << y;

    const std::filesystem::path file = folder_ / "stripes.png";
    std::string reason;
    ASSERT_TRUE(disk::replaceFile(file, png, reason)) << reason;
    int channels = 0;
    const std::vector<std::uint8_t> read = readIndependently(file, channels);
    ASSERT_FALSE(read.empty()) << c.what << ": " << OIIO::geterror();
    ASSERT_EQ(channels, c.channels) << c.what;
    EXPECT_EQ(firstDifference(read, source, c), "") << c.what;
  }
}

}  // namespace
}  // namespace hexaform::codec
