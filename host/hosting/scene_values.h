// Scene values as the table passes them: times, user-data values and render settings in the
// host's variant and container forms, and back.
#pragma once

#include <optional>

#include "../scene/time.h"
#include "../scene/value.h"
#include "../value/container.h"

namespace hexaform {

Time hostTime(scene::Time t);
// Nothing for a time that is not a fraction of whole numbers the scene can hold.
std::optional<scene::Time> sceneTime(const Time& t);

Variant hostVariant(const scene::Value& value);
// Nothing for a kind the scene does not keep (vectors, containers, links).
std::optional<scene::Value> sceneValue(const Variant& value);
// The value as the kind of `like` (numbers convert); nothing when it cannot be.
std::optional<scene::Value> sceneValueLike(const Variant& value, const scene::Value& like);

Container settingsContainer(const scene::Settings& settings);
// Entries of kinds the scene does not keep are left out.
scene::Settings sceneSettings(const Container& container);

}  // namespace hexaform
