// The bitmap-button library the host publishes under CUSTOMGUI_BITMAPBUTTON.
#pragma once

#include "hxf_boundary.h"

namespace hexaform {

HxfBitmapButtonLibrary* bitmapButtonLibrary();

}  // namespace hexaform
