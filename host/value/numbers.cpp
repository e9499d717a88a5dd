/*
 * Converts between variant values and the text a user sees or types. Formatting reduces the value
 * to one double, with times as seconds, then scales it for the format and appends the unit.
 * Parsing runs the other way: it strips the unit, reads the number and undoes the scaling. Both
 * directions share the unit table and the fallback frame rate, so they must change together.
 */
#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "hxf_service_codes.h"

namespace hexaform {

namespace {

constexpr int32_t kDefaultFps = 30;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

int32_t rateOf(int32_t fps) { return fps > 0 ? fps : kDefaultFps; }

const char* unitOf(int32_t format) {
  switch (format) {
    case FORMAT_PERCENT:
      return kPercentSign;
    case FORMAT_DEGREE:
      return kDegreeSign;
    case FORMAT_METER:
      return " m";
    case FORMAT_FRAMES:
      return " F";
    case FORMAT_SECONDS:
      return " s";
    default:
      return "";
  }
}

std::optional<double> secondsOf(const Variant& value) {
  if (const Time* t = value.time()) return t->numerator / t->denominator;
  return value.asNumber();
}

int32_t saturated(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return int32_t(std::llround(std::fmin(std::fmax(v, lo), hi)));
}

// Four decimals at most, without trailing zeros.
std::string decimal(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", v);
  std::string s(text);
  // The zeros go first, then a bare point: "2.5000" becomes "2.5", and "3.0000" becomes "3." and
  // then "3". A tiny negative such as -0.00001 ends as "-0", which is shown as "0".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// The number shown in `format` for a value in the host's own terms.
std::string shown(double v, int32_t format, int32_t fps) {
  switch (format) {
    case FORMAT_LONG:
      return std::to_string(saturated(v));
    case FORMAT_PERCENT:
      return decimal(v * 100.0);
    case FORMAT_DEGREE:
      return decimal(v * kDegreesPerRadian);
    case FORMAT_FRAMES:
      // Half a second at 24 fps shows as 12.
      return std::to_string(saturated(v * rateOf(fps)));
    default:
      return decimal(v);
  }
}

std::string trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::optional<double> readDouble(const std::string& s) {
  double v = 0.0;
  // from_chars does not accept a leading plus, so it is stepped over.
  const char* begin = s.data() + (!s.empty() && s[0] == '+');
  auto [end, fault] = std::from_chars(begin, s.data() + s.size(), v);
  // The whole text must be consumed, so "12x" is refused; "inf" and "nan" do parse and need the
  // finite test.
  if (fault != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::string formatNumber(const Variant& value, int32_t format, int32_t fps, bool unit) {
  std::optional<double> v = secondsOf(value);
  if (!v) return {};
  return shown(*v, format, fps) + (unit ? unitOf(format) : "");
}

std::optional<Variant> parseNumber(const std::string& text, int32_t format, int32_t fps) {
  std::string s = trimmed(text);
  // Trimming the unit drops its leading space, so "5m" and "5 m" both read as 5.
  std::string unit = trimmed(unitOf(format));
  if (!unit.empty() && s.size() >= unit.size() && s.ends_with(unit))
    s = trimmed(s.substr(0, s.size() - unit.size()));
  std::optional<double> v = readDouble(s);
  if (!v) return std::nullopt;
  switch (format) {
    case FORMAT_LONG:
      return Variant(saturated(*v));
    case FORMAT_PERCENT:
      return Variant(*v / 100.0);
    case FORMAT_DEGREE:
      return Variant(*v / kDegreesPerRadian);
    case FORMAT_FRAMES:
      // Whole frames become the numerator over the rate: 12.4 typed at 24 fps gives 12/24.
      return Variant(Time{std::round(*v), double(rateOf(fps))});
    case FORMAT_SECONDS:
      // Seconds are kept to the millisecond: 1.2346 becomes 1235/1000.
      return Variant(Time{std::round(*v * 1000.0), 1000.0});
    default:
      return Variant(*v);
  }
}

}  // namespace hexaform
