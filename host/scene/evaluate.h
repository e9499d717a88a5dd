// Scene evaluation ("execute passes"): brings the document to its current time.
#pragma once

#include <string>
#include <vector>

#include "document.h"

namespace hexaform::scene {

// The value of a track at time t: the first key's value before it, the last key's after it,
// and between two keys as the earlier key's interpolation says. Nothing for a track without keys.
std::optional<double> sample(const Track& track, Time t);

// Applies the object's own tracks at time t; false when a channel could not be set (the rest
// is set all the same).
bool animateObject(Object& object, Time t);

// Applies every object's animation at doc.time, then the drivers in their order. Returns what
// could not be applied (a driver naming a missing object or channel, a result that is not
// finite), one line each; the rest is applied all the same.
std::vector<std::string> evaluate(Document& doc);

}  // namespace hexaform::scene
