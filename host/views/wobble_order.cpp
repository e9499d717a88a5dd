/*
 * Lists view indices there and back with each end once: four views give 0, 1, 2, 3, 2, 1.
 */
#include "views/wobble_order.h"

namespace hexaform::views {

std::vector<int> wobbleOrder(int views) {
  std::vector<int> order;
  for (int v = 0; v < views; ++v) order.push_back(v);
  for (int v = views - 2; v > 0; --v) order.push_back(v);
  return order;
}

}  // namespace hexaform::views
