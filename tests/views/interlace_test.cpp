// Panel images: every subpixel from the view its lens position selects.
#include "views/interlace.h"

#include <OpenImageIO/imagebufalgo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "views/resample.h"

namespace hexaform::views {
namespace {

// Camera c's solid colour: a different value in each component, so a component tells which
// camera it came from.
float componentOfCamera(int camera, int component) { return 0.1f * camera + 0.01f * component; }

Views solidViews(const Panel& panel) {
  Views views;
  for (int camera = 1; camera <= panel.views; ++camera) {
    OIIO::ImageBuf view(OIIO::ImageSpec(panel.width, panel.height, 3, OIIO::TypeDesc::FLOAT));
    OIIO::ImageBufAlgo::fill(view, {componentOfCamera(camera, 0), componentOfCamera(camera, 1),
                                    componentOfCamera(camera, 2)});
    views.push_back(std::move(view));
  }
  return views;
}

struct Case {
  const char* what;
  const char* json;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Interlacing : public ::testing::TestWithParam<Case> {};

// The camera that subpixel (k, l) shows, worked out from the lens model directly: the position
// under the lens (k + offset - 3 l tan a) taken modulo the pitch, in eighths of the pitch.
int expectedCamera(const Panel& p, int k, int l) {
  const double shifted = k + p.offset - 3.0 * l * p.slant;
  const double phase = shifted - p.pitch * std::floor(shifted / p.pitch);
  const int view = int(std::floor(phase / p.pitch * p.views));
  return p.cameras[std::min(view, p.views - 1)];
}

TEST_P(Interlacing, EverySampledSubpixelHoldsTheColourOfItsLensView) {
  Panel panel;
  ASSERT_EQ(parsePanel(GetParam().json, panel), "");
  const OIIO::ImageBuf image = interlace(panel, solidViews(panel));
  ASSERT_EQ(image.spec().width, panel.width);
  ASSERT_EQ(image.spec().height, panel.height);

  int checked = 0, edges = 0;
  unsigned seed = 12345;
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = int(seed >> 8) % panel.width;
    const int l = int(seed >> 20) % panel.height;
    for (int c = 0; c < 3; ++c) {
      const int k = 3 * x + c;
      const int component = panel.bgr ? 2 - c : c;
      const int camera = expectedCamera(panel, k, l);
      float value[3];
      image.getpixel(x, l, value, 3);
      ASSERT_NEAR(value[component], componentOfCamera(camera, component), 1e-6)
          << "subpixel " << k << " of row " << l;
      const double shifted = k + panel.offset - 3.0 * l * panel.slant;
      const double phase = shifted - panel.pitch * std::floor(shifted / panel.pitch);
      if (phase < 1.0 || panel.pitch - phase < 1.0) ++edges;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 1200);
  EXPECT_GT(edges, 10) << "the samples reach the lens edge, where the views wrap";
}

INSTANTIATE_TEST_SUITE_P(
    Panels, Interlacing,
    ::testing::Values(
        Case{"pitch 4, slant 1/6, RGB",
             R"({"width": 97, "height": 41, "pitch": 4, "slant": [1, 6]})"},
        Case{"pitch 5.333, slant 1/3, offset 2.25, descending",
             R"({"width": 64, "height": 37, "pitch": 5.3333, "slant": [1, 3], "offset": 2.25,
                 "viewOrder": "descending"})"},
        Case{"pitch 4.5, 9.46 degrees, BGR, offset -7",
             R"({"width": 80, "height": 30, "pitch": 4.5, "slant": {"degrees": 9.46},
                 "offset": -7, "subpixelOrder": "BGR"})"},
        Case{"pitch 8.1, negative slant, own order, BGR",
             R"({"width": 50, "height": 50, "pitch": 8.1, "slant": [-1, 5],
                 "viewOrder": [3, 1, 4, 8, 5, 2, 6, 7], "subpixelOrder": "BGR"})"}));

TEST(Interlacing, BlendingMixesTheTwoNearestViewsInLinearLight) {
  Panel panel;
  // With slant 0 and pitch 8 each subpixel k covers view k mod 8; the offset of one half puts
  // subpixel centres on view centres, no offset puts them halfway between two views.
  ASSERT_EQ(parsePanel(R"({"width": 8, "height": 2, "pitch": 8, "slant": [0, 1],
                           "offset": 0.5, "blend": true})",
                       panel),
            "");
  const Views views = solidViews(panel);
  float value[3];
  interlace(panel, views).getpixel(1, 0, value, 3);  // subpixels 3, 4, 5: views 3, 4, 5 alone
  EXPECT_NEAR(value[0], componentOfCamera(4, 0), 1e-5);
  EXPECT_NEAR(value[1], componentOfCamera(5, 1), 1e-5);

  panel.offset = 0;
  auto linear = [](float v) { return std::pow((v + 0.055f) / 1.055f, 2.4f); };
  auto srgb = [](float v) { return 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; };
  interlace(panel, views).getpixel(1, 0, value, 3);  // subpixel 3: between views 2 and 3
  EXPECT_NEAR(value[0],
              srgb(0.5f * (linear(componentOfCamera(3, 0)) + linear(componentOfCamera(4, 0)))),
              1e-5);
  interlace(panel, views).getpixel(0, 0, value, 3);  // subpixel 0: between views 7 and 0
  EXPECT_NEAR(value[0],
              srgb(0.5f * (linear(componentOfCamera(8, 0)) + linear(componentOfCamera(1, 0)))),
              1e-5);
}

TEST(Panels, BadDescriptionsAreRefusedWithTheKeyAtFault) {
  struct Bad {
    const char* json;
    const char* key;
  } cases[] = {
      {R"({"height": 10, "pitch": 4, "slant": [1, 6]})", "width"},
      {R"({"width": 0, "height": 10, "pitch": 4, "slant": [1, 6]})", "width"},
      {R"({"width": 10, "height": 10, "pitch": 0, "slant": [1, 6]})", "pitch"},
      {R"({"width": 10, "height": 10, "pitch": 4, "slant": [1, 0]})", "slant"},
      {R"({"width": 10, "height": 10, "pitch": 4})", "slant"},
      {R"({"width": 10, "height": 10, "pitch": 4, "slant": {"degrees": 90}})", "slant"},
      {R"({"width": 10, "height": 10, "pitch": 4, "slant": [1, 6], "viewOrder": [1, 1, 2, 3, 4, 5, 6, 7]})",
       "viewOrder"},
      {R"({"width": 10, "height": 10, "pitch": 4, "slant": [1, 6], "subpixelOrder": "GRB"})",
       "subpixelOrder"},
      {R"({"width": 10, "height": 10, "pitch": 4, "slant": [1, 6], "depthBudget": -1})",
       "depthBudget"},
      {R"([1, 2])", "JSON object"},
  };
  for (const Bad& bad : cases) {
    Panel panel;
    EXPECT_NE(parsePanel(bad.json, panel).find(bad.key), std::string::npos) << bad.json;
  }
}

// Each shipped panel reads, and the views it needs have its proportions and as many pixels as
// it gives each view: its subpixels, counted view by view, are shared evenly.
TEST(Panels, TheShippedPanelsReadAndNameTheSizeOfTheirViews) {
  const struct {
    const char* file;
    int width, height;
    ViewSize views;
  } shipped[] = {{"1080p.json", 1920, 1080, {679, 382}},
                 {"4k.json", 3840, 2160, {1358, 764}},
                 {"portrait.json", 1080, 1920, {382, 679}}};
  for (const auto& s : shipped) {
    Panel panel;
    ASSERT_EQ(readPanel(std::string(EXAMPLES_FOLDER) + "/panels/" + s.file, panel), "") << s.file;
    EXPECT_EQ(panel.width, s.width) << s.file;
    EXPECT_EQ(panel.height, s.height) << s.file;
    EXPECT_EQ(panel.views, 8) << s.file;
    EXPECT_GT(panel.depthBudget, 0) << s.file;
    const ViewSize size = viewSizeFor(panel);
    EXPECT_EQ(size.width, s.views.width) << s.file;
    EXPECT_EQ(size.height, s.views.height) << s.file;

    std::vector<int64_t> subpixels(std::size_t(panel.views), 0);
    for (int l = 0; l < panel.height; ++l)
      for (int k = 0; k < 3 * panel.width; ++k)
        ++subpixels[std::size_t(lensPosition(panel, k, l).view)];
    const double share = double(panel.width) * panel.height * 3 / panel.views;
    for (int v = 0; v < panel.views; ++v)
      EXPECT_NEAR(subpixels[std::size_t(v)] / share, 1.0, 0.01) << s.file << " view " << v;
    EXPECT_NEAR(double(size.width) * size.height * 3 / share, 1.0, 0.01) << s.file;
  }
}

TEST(Interlacing, AViewOfAnotherSizeIsResampledWithAFilterNotByTheNearestPixel) {
  Panel panel;
  ASSERT_EQ(parsePanel(R"({"width": 8, "height": 4, "pitch": 4, "slant": [1, 6]})", panel), "");
  // Every view two columns, black and white: the panel shows the view stretched to eight
  // columns, with grey in between where the nearest pixel would give black or white.
  OIIO::ImageBuf view(OIIO::ImageSpec(2, 1, 3, OIIO::TypeDesc::FLOAT));
  const float white[3] = {1, 1, 1};
  view.setpixel(1, 0, white);
  const OIIO::ImageBuf image = interlace(panel, Views(8, view));
  ASSERT_EQ(image.spec().width, 8);
  ASSERT_EQ(image.spec().height, 4);
  for (int y = 0; y < 4; ++y) {
    float left[3], middle[3], right[3];
    image.getpixel(0, y, left, 3);
    image.getpixel(4, y, middle, 3);
    image.getpixel(7, y, right, 3);
    EXPECT_LT(left[1], 0.1f);
    EXPECT_GT(right[1], 0.9f);
    EXPECT_GT(middle[1], 0.1f);
    EXPECT_LT(middle[1], 0.9f);
  }
}

TEST(Resampling, SameSizeIsExactAndWeightsSumToOne) {
  const Taps same(5, 5);
  for (int out = 0; out < 5; ++out) {
    std::vector<float> onto(5, 0.0f);  // taps beyond the edges fall on the edge pixel
    for (int j = 0; j < same.count(); ++j) onto[same.index(out)[j]] += same.weight(out)[j];
    for (int in = 0; in < 5; ++in) EXPECT_NEAR(onto[in], in == out ? 1.0f : 0.0f, 1e-6);
  }
  for (auto [from, to] : {std::pair{320, 1920}, {1920, 1080}, {7, 3}}) {
    const Taps taps(from, to);
    for (int out = 0; out < to; ++out) {
      float sum = 0;
      for (int j = 0; j < taps.count(); ++j) {
        sum += taps.weight(out)[j];
        EXPECT_GE(taps.index(out)[j], 0);
        EXPECT_LT(taps.index(out)[j], from);
      }
      EXPECT_NEAR(sum, 1.0f, 1e-5) << from << " to " << to << ", pixel " << out;
    }
  }
}

}  // namespace
}  // namespace hexaform::views
