/*
 * Translates between the typed values the scene stores and the variants plug-ins see. Going out,
 * each scene kind has a variant form; coming back, a value may have no scene counterpart, so those
 * conversions return an optional. The settings functions apply the single-value conversions entry
 * by entry.
 */
#include "scene_values.h"

#include <cmath>

#include "../scene/scene_file.h"

namespace hexaform {

namespace {

std::optional<int64_t> wholeNumber(double v) {
  // The finite test has to come first: NaN compares false with the limit and would otherwise reach
  // llround, which has no defined result for it.
  if (!std::isfinite(v) || std::fabs(v) > double(scene::kMaxTimeTerm)) return std::nullopt;
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return std::llround(v);
}

}  // namespace

Time hostTime(scene::Time t) { return {double(t.num), double(t.den)}; }

std::optional<scene::Time> sceneTime(const Time& t) {
  auto num = wholeNumber(t.numerator), den = wholeNumber(t.denominator);
  // Zero is tested after rounding, so a denominator of 0.4 is refused as well.
  if (!num || !den || *den == 0) return std::nullopt;
  return scene::Time(*num, *den);
}

Variant hostVariant(const scene::Value& value) {
  struct {
    Variant operator()(int32_t v) const { return Variant(v); }
    Variant operator()(double v) const { return Variant(v); }
    Variant operator()(const std::string& v) const { return Variant(textFromBytes(v)); }
    Variant operator()(const scene::FilePath& v) const {
      return Variant(Path{textFromBytes(v.text)});
    }
    Variant operator()(scene::Time v) const { return Variant(hostTime(v)); }
  } toVariant;
  return std::visit(toVariant, value);
}

std::optional<scene::Value> sceneValue(const Variant& value) {
  if (auto v = value.asLong()) return scene::Value(*v);
  if (auto v = value.asReal()) return scene::Value(*v);
  if (auto* text = value.text()) return scene::Value(textToBytes(*text));
  if (auto* path = value.path()) return scene::Value(scene::FilePath{textToBytes(path->text)});
  if (auto* time = value.time())
    if (auto t = sceneTime(*time)) return scene::Value(*t);
  return std::nullopt;
}

std::optional<scene::Value> sceneValueLike(const Variant& value, const scene::Value& like) {
  if (std::holds_alternative<int32_t>(like)) {
    if (auto v = value.asInteger()) return scene::Value(*v);
    return std::nullopt;
  }
  if (std::holds_alternative<double>(like)) {
    if (auto v = value.asNumber()) return scene::Value(*v);
    return std::nullopt;
  }
  auto converted = sceneValue(value);
  // Outside the two number kinds nothing is converted to fit: plain text offered where a file path
  // is stored has another index and is refused.
  if (!converted || converted->index() != like.index()) return std::nullopt;
  return converted;
}

Container settingsContainer(const scene::Settings& settings) {
  Container c;
  for (const auto& [key, value] : settings.entries()) c.set(key, hostVariant(value));
  return c;
}

scene::Settings sceneSettings(const Container& container) {
  scene::Settings settings;
  for (const auto* e = container.first(); e; e = container.next(e))
    if (auto value = sceneValue(e->value)) settings.set(e->key, std::move(*value));
  return settings;
}

}  // namespace hexaform
