// Values of gadgets: the value messages plug-ins send to them, the typed reads the getters
// make, and what a user types.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "../value/container.h"
#include "gadget.h"

namespace hexaform::gui {

// Applies a value message ('vint', 'vflt', 'bTIC', 'srng', 'stat') to a gadget that takes it;
// false, the gadget unchanged, for a message of a kind it does not take.
bool applyValueMessage(Gadget& gadget, const Container& msg);

// What the getters read; nothing for a gadget that holds no such value.
std::optional<int32_t> readInteger(const Gadget& gadget);
std::optional<double> readReal(const Gadget& gadget);
std::optional<std::string> readText(const Gadget& gadget);

// A user's typing: text as it stands, numbers in the unit shown (percent, degrees), kept
// within the gadget's range, the ID of an entry for combo boxes, popups and radio groups.
// False when the gadget takes no typing or the number is none.
bool typeInto(Gadget& gadget, const std::string& text);
// The number a view shows for an internal value: percent and degrees in their unit.
double shownNumber(const GadgetValue& value, double internal);

// A press of a check box or radio button changes its state.
void toggle(Gadget& gadget);

// The value as the journal and the driver show it.
nlohmann::json valueJson(const Gadget& gadget);
std::string valueText(const Gadget& gadget);

}  // namespace hexaform::gui
