// The rig's depth in pixels: the demo rendered with the ray tracer through the eight cameras, and
// each coloured object found in the eight images. The rig converges on its zero-parallax
// distance, where the demo's box stands: the nearer ball moves one way from view to view, the
// farther the other way, and the box stays put.
#include <filesystem>
#include <vector>

#include "codec/codecs.h"
#include "codec/file_bytes.h"
#include "job_fixture.h"

namespace jobs_test {
namespace {

struct Colour {
  const char* object;
  bool (*matches)(int r, int g, int b);
};

// Each object by the channel its material leads with; the floor is grey, the pyramid yellow.
const Colour kNearBall{"Near Ball", [](int r, int g, int b) { return r > g + 60 && r > b + 60; }};
const Colour kWindowBox{"Window Box", [](int r, int g, int b) { return g > r + 50 && g > b + 50; }};
const Colour kFarBall{"Far Ball", [](int r, int g, int b) { return b > r + 60 && b > g + 40; }};

// The mean column of the pixels of one colour, or -1 where there are none.
double meanColumn(const hexaform::codec::Decoded& image, const Colour& colour) {
  double sum = 0;
  long count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto* p = &image.pixels[(size_t(y) * image.width + x) * image.channels];
      if (colour.matches(p[0], p[1], p[2])) sum += x, ++count;
    }
  return count ? sum / count : -1;
}

class Parallax : public JobTest {
 protected:
  Parallax() { host.rendering().choose("ray"); }

  hexaform::codec::Decoded view(int camera) {
    const fs::path folder = fs::path(cameraPath(camera)).parent_path();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u) << folder;
    if (files.empty()) return {};
    const hexaform::codec::FileBytes bytes = hexaform::codec::readFileBytes(files.front());
    EXPECT_TRUE(bytes) << bytes.error;
    if (!bytes) return {};
    return hexaform::codec::decodePng(bytes.view());
  }
};

TEST_F(Parallax, NearAndFarObjectsMoveApartAcrossTheViewsAndTheWindowPlaneStays) {
  setRange(FRAME_MODE_CURRENT, Time(0, 25), Time(0, 25));
  doc().time = Time(0, 25);
  ASSERT_TRUE(runJob(kRender));

  std::vector<double> nearBall, box, farBall;
  for (int camera = 1; camera <= 8; ++camera) {
    const auto image = view(camera);
    ASSERT_EQ(image.status, hexaform::codec::Decoded::Status::Ok) << "camera " << camera;
    ASSERT_GE(image.channels, 3);
    nearBall.push_back(meanColumn(image, kNearBall));
    box.push_back(meanColumn(image, kWindowBox));
    farBall.push_back(meanColumn(image, kFarBall));
  }
  for (const auto* columns : {&nearBall, &box, &farBall})
    for (double x : *columns) ASSERT_GE(x, 0) << "an object left a view";

  // From one camera to the next, the near ball and the far ball step in opposite directions,
  // each always the same way, and by more than a pixel overall.
  const double nearShift = nearBall.back() - nearBall.front();
  const double farShift = farBall.back() - farBall.front();
  EXPECT_GT(std::abs(nearShift), 4.0);
  EXPECT_GT(std::abs(farShift), 2.0);
  EXPECT_LT(nearShift * farShift, 0) << "near " << nearShift << ", far " << farShift;
  for (size_t c = 1; c < 8; ++c) {
    SCOPED_TRACE(testing::Message() << "cameras " << c << " and " << c + 1);
    EXPECT_GT((nearBall[c] - nearBall[c - 1]) * nearShift, 0);
    EXPECT_GT((farBall[c] - farBall[c - 1]) * farShift, 0);
  }
  // The box on the zero-parallax plane keeps its place within a pixel.
  for (double x : box) EXPECT_NEAR(x, box.front(), 1.0);
}

}  // namespace
}  // namespace jobs_test
