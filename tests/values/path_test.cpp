// The host's path operations on the text of a file name.
#include "value/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace hexaform;

// The operation is stored as a function and run inside the loop, so a wrong result is reported
// under the name of its own case.
struct Case {
  const char* name;
  std::function<std::string()> op;
  std::string expected;
};

TEST(PathTest, OperationsOnTheText) {
  // A trailing slash is ignored, so "/a/b/" splits into "/a" and "b". Suffixes are looked for in
  // the last part alone, which keeps "/a.d/b" whole, and the leading dot of ".rc" does not start
  // one. Appending "/abs/x" to "/r" gives "/r/abs/x", unlike the / operator of std::filesystem,
  // which would drop "/r".
  const Case cases[] = {
      {"directory", [] { return directoryOf("/a/b/c.tif"); }, "/a/b"},
      {"directory of a folder path", [] { return directoryOf("/a/b/"); }, "/a"},
      {"directory of a bare name", [] { return directoryOf("c.tif"); }, ""},
      {"directory stays relative", [] { return directoryOf("out/c.tif"); }, "out"},
      {"file", [] { return fileOf("/a/b/c.tif"); }, "c.tif"},
      {"file of a folder path", [] { return fileOf("/a/b/"); }, "b"},
      {"clear suffix", [] { return clearSuffix("/a/b.tar.gz"); }, "/a/b.tar"},
      {"clear suffix of a dotted folder", [] { return clearSuffix("/a.d/b"); }, "/a.d/b"},
      {"clear suffix complete", [] { return clearSuffixComplete("/a/b.tar.gz"); }, "/a/b"},
      {"hidden file keeps its name", [] { return clearSuffix("/a/.rc"); }, "/a/.rc"},
      {"set suffix", [] { return setSuffix("out/img.tif", "png"); }, "out/img.png"},
      {"set suffix with a dot", [] { return setSuffix("out/img", ".exr"); }, "out/img.exr"},
      {"set empty suffix", [] { return setSuffix("out/img.tif", ""); }, "out/img"},
      {"set directory", [] { return withDirectory("out/img.tif", "/render"); }, "/render/img.tif"},
      {"set directory empty", [] { return withDirectory("out/img.tif", ""); }, "img.tif"},
      {"set file", [] { return withFile("/r/img.tif", "cam001.tif"); }, "/r/cam001.tif"},
      {"set file of a bare name", [] { return withFile("img.tif", "x.png"); }, "x.png"},
      {"append", [] { return appendPath("/r", "cam001"); }, "/r/cam001"},
      {"append to a folder path", [] { return appendPath("/r/", "cam001"); }, "/r/cam001"},
      {"append to empty", [] { return appendPath("", "x"); }, "x"},
      {"append empty", [] { return appendPath("/r", ""); }, "/r"},
      {"append a rooted path", [] { return appendPath("/r", "/abs/x"); }, "/r/abs/x"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(), c.expected) << c.name;
}

TEST(PathTest, SuffixCheckIgnoresCase) {
  // Case is ignored and the dot is optional in the suffix asked for. The suffix must match as a
  // whole, so "tiff" is not "tif".
  EXPECT_TRUE(hasSuffix("x.TIF", "tif"));
  EXPECT_TRUE(hasSuffix("x.tif", ".TIF"));
  EXPECT_FALSE(hasSuffix("x.tiff", "tif"));
  EXPECT_FALSE(hasSuffix("x", ""));
  // Without a dot the text is a name and not a suffix, even when it equals the one asked for.
  EXPECT_FALSE(hasSuffix("tif", "tif"));
}

TEST(PathTest, EqualityResolvesAgainstTheCurrentDirectory) {
  // Read at run time because the absolute path expected below depends on where the test is
  // started.
  const std::string here = std::filesystem::current_path().string();
  EXPECT_TRUE(samePath("a/b", "./a/b"));
  EXPECT_TRUE(samePath("a/b/", "a/b"));
  EXPECT_TRUE(samePath("a/../c", "c"));
  EXPECT_TRUE(samePath("a/b", here + "/a/b"));
  EXPECT_FALSE(samePath("a/b", "a/c"));
  // An empty path means no path and must not resolve to the current folder, although it does equal
  // another empty one.
  EXPECT_FALSE(samePath("", "."));
  EXPECT_TRUE(samePath("", ""));
}

}  // namespace
