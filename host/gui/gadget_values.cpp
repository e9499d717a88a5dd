/*
 * Moves values in and out of the gadget tree's GadgetValue records, without showing or journaling
 * anything itself. Messages go through applyValueMessage, which picks a setter by message ID; each
 * setter checks the gadget's kind before it writes. Typed text and presses change the same records
 * through typeInto and toggle, while the read functions, valueJson and valueText leave them alone.
 * Reals are stored in internal units (fractions, radians), so unit conversion happens where text
 * is typed or shown.
 */
#include "gadget_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "hxf_service_codes.h"

namespace hexaform::gui {

namespace {

constexpr double kDegree = 0.017453292519943295;

// The fallback covers both a missing key and an entry that yields no integer, so callers can't
// tell either from a sent 0.
int32_t integerAt(const Container& msg, int32_t key, int32_t fallback = 0) {
  const Variant* v = msg.find(key);
  return v && v->asInteger() ? *v->asInteger() : fallback;
}

double realAt(const Container& msg, int32_t key, double fallback = 0.0) {
  const Variant* v = msg.find(key);
  return v && v->asNumber() ? *v->asNumber() : fallback;
}

std::string textAt(const Container& msg, int32_t key) {
  const Variant* v = msg.find(key);
  return v && v->text() ? textToBytes(*v->text()) : std::string();
}

bool takesReal(const Gadget& g) {
  return g.kind == GadgetKind::Number || g.kind == GadgetKind::Slider;
}

// Setting the format to VALUEFORMAT_INTEGER drops a percent or angle format left by an earlier
// real message, which would otherwise still scale what is typed later. Omitted limits become 0.
bool setInteger(Gadget& g, const Container& msg) {
  if (!g.takesNumber()) return false;
  GadgetValue& v = g.value;
  v.type = GadgetValue::Type::Integer;
  v.integer = integerAt(msg, VALUE_VALUE);
  v.min = integerAt(msg, VALUE_MIN);
  v.max = integerAt(msg, VALUE_MAX);
  v.step = integerAt(msg, VALUE_STEP);
  v.format = VALUEFORMAT_INTEGER;
  v.mixed = integerAt(msg, VALUE_TRISTATE) != 0;
  return true;
}

// Accepts fewer kinds than setInteger: a check box or combo box has no use for a fraction. Value,
// limits and step are stored as sent, in internal units.
bool setReal(Gadget& g, const Container& msg) {
  if (!takesReal(g)) return false;
  GadgetValue& v = g.value;
  v.type = GadgetValue::Type::Real;
  v.real = realAt(msg, VALUE_VALUE);
  v.min = realAt(msg, VALUE_MIN);
  v.max = realAt(msg, VALUE_MAX);
  v.step = realAt(msg, VALUE_STEP);
  v.format = integerAt(msg, VALUE_FORMAT);
  v.fps = integerAt(msg, VALUE_FPS);
  v.mixed = integerAt(msg, VALUE_TRISTATE) != 0;
  return true;
}

bool setText(Gadget& g, const Container& msg) {
  if (!g.takesText()) return false;
  g.value.type = GadgetValue::Type::Text;
  g.value.text = textAt(msg, VALUEMSG_STRING);
  g.value.mixed = integerAt(msg, VALUE_TRISTATE) != 0;
  return true;
}

bool setStatus(Gadget& g, const Container& msg) {
  if (g.kind != GadgetKind::Progress) return false;
  g.running = integerAt(msg, STATUSBAR_RUNNING) != 0;
  // A message without a fraction keeps the last one, so work can be stopped without losing the
  // progress shown. A missing running entry, by contrast, counts as not running.
  if (msg.find(STATUSBAR_FRACTION)) g.fraction = realAt(msg, STATUSBAR_FRACTION);
  return true;
}

// Inverse of shownNumber: with the percent format a typed 50 becomes 0.5, with the angle format
// 180 becomes about 3.14159.
double internalOf(const GadgetValue& v, double typed) {
  if (v.format == VALUEFORMAT_PERCENT) return typed / 100.0;
  if (v.format == VALUEFORMAT_ANGLE) return typed * kDegree;
  return typed;
}

// Ten significant digits hide binary rounding noise: 0.07 * 100 prints as 7, not
// 7.000000000000001.
std::string number(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", x);
  return buf;
}

bool choosesEntry(const Gadget& g) {
  return g.kind == GadgetKind::Combo || g.kind == GadgetKind::Popup ||
         g.kind == GadgetKind::RadioGroup;
}

// A choice names one of the gadget's entries by its ID.
bool chooseEntry(Gadget& g, const std::string& text) {
  char* end = nullptr;
  const long id = std::strtol(text.c_str(), &end, 10);
  // Rejects empty text and trailing characters, so "12" can match an entry but "12a" can't.
  if (end == text.c_str() || *end != '\0') return false;
  const bool listed = std::any_of(g.items.begin(), g.items.end(),
                                  [id](const auto& item) { return item.first == id; });
  if (!listed) return false;
  g.value.type = GadgetValue::Type::Integer;
  // The cast loses nothing, because id has just matched an int32_t entry ID.
  g.value.integer = int32_t(id);
  g.value.mixed = false;
  return true;
}

}  // namespace

double shownNumber(const GadgetValue& v, double internal) {
  if (v.format == VALUEFORMAT_PERCENT) return internal * 100.0;
  if (v.format == VALUEFORMAT_ANGLE) return internal / kDegree;
  return internal;
}

bool applyValueMessage(Gadget& gadget, const Container& msg) {
  switch (msg.id) {
    case VALUEMSG_INT:
      return setInteger(gadget, msg);
    case VALUEMSG_REAL:
      return setReal(gadget, msg);
    case VALUEMSG_STRING:
      return setText(gadget, msg);
    case VALUEMSG_RANGE:
      // The message is accepted for a multi-line field but stores nothing.
      return gadget.kind == GadgetKind::MultiLineEdit;
    case MSG_STATUSBAR:
      return setStatus(gadget, msg);
    default:
      return false;
  }
}

// Reals are cut toward zero in internal units: 2.9 reads as 2, -2.9 as -2, and 50 percent (0.5) as
// 0. A number gadget not yet given a value reads as 0.
std::optional<int32_t> readInteger(const Gadget& g) {
  if (!g.takesNumber()) return std::nullopt;
  if (g.value.type == GadgetValue::Type::Real) return int32_t(std::trunc(g.value.real));
  return g.value.integer;
}

std::optional<double> readReal(const Gadget& g) {
  if (!g.takesNumber()) return std::nullopt;
  if (g.value.type == GadgetValue::Type::Real) return g.value.real;
  return double(g.value.integer);
}

std::optional<std::string> readText(const Gadget& g) {
  if (!g.takesText()) return std::nullopt;
  // Until a text value is set, the gadget's label stands in for it.
  return g.value.type == GadgetValue::Type::Text ? g.value.text : g.text;
}

bool typeInto(Gadget& g, const std::string& text) {
  // Static texts and buttons are kept out here, since their text is not for the user to edit.
  if (g.takesText() && g.kind != GadgetKind::Static && g.kind != GadgetKind::Button) {
    g.value.type = GadgetValue::Type::Text;
    g.value.text = text;
    g.value.mixed = false;
    return true;
  }
  if (choosesEntry(g)) return chooseEntry(g, text);
  if (g.kind != GadgetKind::Number && g.kind != GadgetKind::Slider) return false;
  char* end = nullptr;
  const double typed = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(typed)) return false;
  GadgetValue& v = g.value;
  double x = internalOf(v, typed);
  // The limits are in internal units, so clamping must follow the conversion: 50 typed into a
  // percent field with maximum 0.4 gives 0.5, then 0.4. Equal limits, as when a message sent none,
  // mean no range.
  if (v.max > v.min) x = std::clamp(x, v.min, v.max);
  if (v.type == GadgetValue::Type::Real) {
    v.real = x;
  } else {
    v.type = GadgetValue::Type::Integer;
    // Clamping first keeps the rounded result within int32_t even when the gadget has no range.
    // Halves round away from zero, so 2.5 becomes 3.
    v.integer = int32_t(std::lround(std::clamp(x, -2147483647.0, 2147483647.0)));
  }
  v.mixed = false;
  return true;
}

void toggle(Gadget& g) {
  if (g.kind == GadgetKind::Check) {
    g.value.type = GadgetValue::Type::Integer;
    // Any state other than 1 turns into 1, so a third state such as 2 goes to on first, then to
    // off.
    g.value.integer = g.value.integer == 1 ? 0 : 1;
    g.value.mixed = false;
  } else if (g.kind == GadgetKind::Radio) {
    g.value.type = GadgetValue::Type::Integer;
    // Pressing a radio button that is already on leaves it on.
    g.value.integer = 1;
  }
}

nlohmann::json valueJson(const Gadget& g) {
  nlohmann::json j = nlohmann::json::object();
  if (g.kind == GadgetKind::Progress) {
    j["running"] = g.running;
    j["fraction"] = g.fraction;
    return j;
  }
  if (g.kind == GadgetKind::Image) {
    j["image"] = g.image.file;
    // A bitmap given directly has no file name, so a fixed word marks that there is a picture.
    if (g.image.pixels && g.image.file.empty()) j["image"] = "(bitmap)";
    return j;
  }
  switch (g.value.type) {
    case GadgetValue::Type::Integer:
      j["value"] = g.value.integer;
      break;
    case GadgetValue::Type::Real:
      j["value"] = g.value.real;
      break;
    case GadgetValue::Type::Text:
      j["value"] = g.value.text;
      break;
    case GadgetValue::Type::None:
      break;
  }
  // The stored value stays in the object beside the flag, whereas valueText shows the mixed mark
  // in its place.
  if (g.value.mixed) j["mixed"] = true;
  return j;
}

std::string valueText(const Gadget& g) {
  // Rounds to a tenth of a percent: 0.4567 becomes 457 after scaling and rounding, then 45.7%.
  if (g.kind == GadgetKind::Progress)
    return number(std::round(g.fraction * 1000.0) / 10.0) + "%" + (g.running ? "" : " (idle)");
  if (g.kind == GadgetKind::UserArea)
    return g.box.w > 0 ? std::to_string(g.box.w) + "x" + std::to_string(g.box.h) : "";
  if (g.kind == GadgetKind::Image)
    return !g.image.file.empty() ? g.image.file : g.image.pixels ? "(bitmap)" : "(no image)";
  const GadgetValue& v = g.value;
  if (v.mixed) return "(mixed)";
  switch (v.type) {
    case GadgetValue::Type::Integer:
      return g.kind == GadgetKind::Check ? (v.integer ? "on" : "off") : std::to_string(v.integer);
    case GadgetValue::Type::Real: {
      std::string s = number(shownNumber(v, v.real));
      if (v.format == VALUEFORMAT_PERCENT) s += "%";
      if (v.format == VALUEFORMAT_ANGLE) s += "°";
      if (v.format == VALUEFORMAT_FRAMES) s += " F";
      return s;
    }
    case GadgetValue::Type::Text:
      return "\"" + v.text + "\"";
    case GadgetValue::Type::None:
      break;
  }
  // A check box that was never given a value shows as off, like one holding 0.
  return g.kind == GadgetKind::Check ? "off" : "";
}

}  // namespace hexaform::gui
