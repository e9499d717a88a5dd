// A matrix turned back into a placement (position, heading-pitch-bank, scale), as imported nodes
// need: the placement's matrix is the matrix again.
#include <gtest/gtest.h>

#include "scene/math.h"

namespace hexaform::scene {
namespace {

void expectNear(const Matrix& a, const Matrix& b) {
  for (auto [x, y] : {std::pair{a.offset, b.offset}, {a.v1, b.v1}, {a.v2, b.v2}, {a.v3, b.v3}}) {
    EXPECT_NEAR(x.x, y.x, 1e-9);
    EXPECT_NEAR(x.y, y.y, 1e-9);
    EXPECT_NEAR(x.z, y.z, 1e-9);
  }
}

TEST(TransformOf, GivesBackThePlacementOfEveryKind) {
  const Transform placements[] = {
      {},
      {{1, 2, 3}, {0.3, -0.2, 0.1}, {1, 1, 1}},
      {{-5, 0, 7}, {2.5, 1.2, -2.9}, {2, 0.5, 3}},
      {{0, 0, 0}, {0.7, 1.5707963267948966, 0}, {1, 1, 1}},  // looking straight down
      {{0, 1, 0}, {0.4, 0.3, 0.2}, {-1, 1, 1}},              // mirrored
  };
  for (const Transform& t : placements) {
    SCOPED_TRACE(::testing::Message() << t.rotation.x << " " << t.rotation.y << " " << t.scale.x);
    expectNear(toMatrix(transformOf(toMatrix(t))), toMatrix(t));
  }
}

}  // namespace
}  // namespace hexaform::scene
