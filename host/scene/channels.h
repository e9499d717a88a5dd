// Channels: the numeric parameters of an object by name, as animation tracks and drivers
// address them.
//
//   position.x|y|z  rotation.h|p|b  scale.x|y|z         transform (radians for rotation)
//   editorMode  renderMode                               0 on, 1 off, 2 default (rounded)
//   camera.focal  camera.sensorWidth  camera.filmOffsetX  camera.filmOffsetY
//   light.color.r|g|b  light.intensity  light.shadow     (shadow: 0 off, else on)
//   primitive.radius  primitive.size.x|y|z
//   material.color.r|g|b  material.diffuse  material.specular
//   userData.NAME                                        the first user data entry NAME
//                                                        holding an int or a real
#pragma once

#include <optional>
#include <string_view>

#include "object.h"

namespace hexaform::scene {

bool isChannel(std::string_view channel);
// The channel's value; nothing when there is no such channel or user data entry.
std::optional<double> getChannel(const Object& object, std::string_view channel);
// Writes the channel (an int user data entry or mode takes the value rounded); false when
// there is no such channel or the value is not finite.
bool setChannel(Object& object, std::string_view channel, double value);

}  // namespace hexaform::scene
