// Preferences the host keeps beside its world container: texture search folders, plug-ins'
// own settings and the colours of the views.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "../value/container.h"
#include "hxf_service_codes.h"

namespace hexaform {

class Preferences {
 public:
  bool setTexturePath(int32_t index, std::string path);
  std::string texturePath(int32_t index) const;
  // The texture file found beside the document, in its "tex" folder, in `first` or in a global
  // folder, in that order.
  std::optional<std::string> findTexture(const std::string& texture, const std::string& document,
                                         const std::string& first = {}) const;

  Container pluginData(int32_t id) const;
  void setPluginData(int32_t id, const Container& data, bool merge);

  Vector3 viewColor(int32_t id) const;
  void setViewColor(int32_t id, Vector3 color);

 private:
  mutable std::mutex mutex_;
  std::array<std::string, TEXTUREPATH_COUNT> texturePaths_;
  std::map<int32_t, Container> pluginData_;
  std::map<int32_t, Vector3> viewColors_;
};

}  // namespace hexaform
