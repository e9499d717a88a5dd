// The order in which a wobble shows the views of one frame, so that depth shows on any screen.
#pragma once

#include <vector>

namespace hexaform::views {

// From the first camera to the last and back: 0, 1, ... n-1, n-2, ... 1.
std::vector<int> wobbleOrder(int views);

}  // namespace hexaform::views
