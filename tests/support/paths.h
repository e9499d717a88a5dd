// Where the build put what the tests load.
#pragma once

#include <string>

namespace testing_support {

inline const std::string kPluginFolder = OCULANE_PLUGIN_FOLDER;
inline const std::string kSupportFolder = TEST_SUPPORT_FOLDER;

inline std::string supportLibrary(const std::string& name) {
  return kSupportFolder + "/lib" + name + ".so";
}

}  // namespace testing_support
