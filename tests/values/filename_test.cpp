// Filename as the plug-in uses it: the host's path operations behind the layer's forwards.
#include "layer_fixture.h"

namespace {

using FilenameTest = LayerTest;

TEST_F(FilenameTest, DirectoryFileAndSuffix) {
  Filename f("/out/render.tif");
  EXPECT_TRUE(f.Content());
  EXPECT_EQ(Text(f.GetDirectory()), "/out");
  EXPECT_EQ(Text(f.GetFile()), "render.tif");
  EXPECT_EQ(Text(f.GetFileString()), "render.tif");
  EXPECT_TRUE(f.CheckSuffix(String("tif")));

  // The dot goes together with the suffix, leaving "/out/render". SetSuffix then supplies the dot
  // itself, so its argument is plain "png".
  f.ClearSuffix();
  EXPECT_EQ(Text(f), "/out/render");
  f.SetSuffix(String("png"));
  EXPECT_EQ(Text(f), "/out/render.png");

  EXPECT_FALSE(Filename().Content());
  // A bare name has no folder part, and the result is an empty Filename rather than "." or the
  // current folder.
  EXPECT_FALSE(Filename("render.tif").GetDirectory().Content());
}

TEST_F(FilenameTest, ReplacingAndAppendingParts) {
  // The render job's output path: folder F, name N, camera n renders to F/cam00n/N.
  const Filename output("out/render.tif");
  // The sum is a new Filename, so output keeps its text and can still supply the file name on the
  // next line. Both operators put the separator in between.
  Filename camera = output.GetDirectory() + Filename("cam003");
  camera += output.GetFile();
  EXPECT_EQ(Text(camera), "out/cam003/render.tif");
  EXPECT_EQ(Text(output), "out/render.tif");

  Filename moved("out/render.tif");
  moved.SetDirectory(Filename("/farm"));
  EXPECT_EQ(Text(moved), "/farm/render.tif");
  // Replaces the whole last part, suffix included, and keeps the folder set just before.
  moved.SetFile(Filename("still.exr"));
  EXPECT_EQ(Text(moved), "/farm/still.exr");
}

TEST_F(FilenameTest, TextGoesBothWays) {
  Filename f(String("scene/a.hxf"));
  EXPECT_EQ(Text(f), "scene/a.hxf");
  // Replaces the entire path: the old "scene" folder does not carry over to the new text.
  f.SetString(String("b.hxf"));
  EXPECT_EQ(Text(f), "b.hxf");
}

TEST_F(FilenameTest, EqualityAndCopies) {
  const Filename a("scene/a.hxf");
  // The texts differ by the leading "./", yet both name the same file, so equality is decided on
  // the path and not on its characters.
  EXPECT_TRUE(a == Filename("./scene/a.hxf"));
  EXPECT_FALSE(a != Filename("./scene/a.hxf"));
  EXPECT_TRUE(a != Filename("scene/b.hxf"));

  Filename copy(a), assigned, target;
  assigned = a;
  a.CopyTo(&target);
  // Changing one of the three copies must leave the other two and the source as they were.
  assigned.SetString(String("changed"));
  EXPECT_EQ(Text(copy), "scene/a.hxf");
  EXPECT_EQ(Text(target), "scene/a.hxf");
  EXPECT_EQ(Text(a), "scene/a.hxf");
}

}  // namespace
