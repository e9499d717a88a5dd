/*
 * Turns a JSON panel description into a checked Panel and works out from a Panel which view each
 * subpixel shows. Reading runs from readPanel through parsePanel to small field readers; each
 * returns an empty string or a message, and the first message ends the parse. The geometry
 * functions check nothing themselves: lensPosition divides by the pitch and relies on it being
 * positive.
 */
#include "views/panel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "disk/whole_file.h"

namespace hexaform::views {

namespace {

using nlohmann::json;

constexpr int kMaxSide = 16384;
// A panel description is a handful of numbers.
constexpr size_t kMaxPanelBytes = 64u << 10;

// "slant": [rise, run] as the tan of the angle (one pixel sideways per `run` rows for [1, run]),
// or {"degrees": a}.
std::string readSlant(const json& j, double& slant) {
  // Lenses that move one pixel sideways every six rows are [1, 6], a slant of 0.1667. num may be
  // zero or negative, so the direction lies in its sign alone.
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    const double num = j[0].get<double>(), den = j[1].get<double>();
    if (!(den > 0) || !std::isfinite(num)) return "slant: [num, den] needs a positive den";
    slant = num / den;
    return "";
  }
  if (j.is_object() && j.contains("degrees") && j["degrees"].is_number()) {
    const double degrees = j["degrees"].get<double>();
    if (!(std::abs(degrees) < 60)) return "slant: degrees must lie between -60 and 60";
    slant = std::tan(degrees * std::numbers::pi / 180);
    return "";
  }
  return "slant: give [num, den] or {\"degrees\": a}";
}

std::string readViewOrder(const json& j, Panel& panel) {
  panel.cameras.clear();
  if (j.is_string() && (j == "ascending" || j == "descending")) {
    for (int v = 0; v < panel.views; ++v)
      panel.cameras.push_back(j == "ascending" ? v + 1 : panel.views - v);
    return "";
  }
  if (!j.is_array() || int(j.size()) != panel.views)
    return "viewOrder: \"ascending\", \"descending\" or a list of " + std::to_string(panel.views) +
           " camera numbers";
  // As many entries as views, each in range and none repeated, make a permutation, so interleave
  // can index its pictures by camera - 1.
  std::vector<bool> seen(panel.views, false);
  for (const auto& c : j) {
    if (!c.is_number_integer() || c.get<int>() < 1 || c.get<int>() > panel.views ||
        seen[c.get<int>() - 1])
      return "viewOrder: each camera 1 to " + std::to_string(panel.views) + " once";
    seen[c.get<int>() - 1] = true;
    panel.cameras.push_back(c.get<int>());
  }
  return "";
}

// An absent optional key leaves `into` alone: a description without views keeps Panel's default of
// 8.
template <typename T>
std::string readNumber(const json& j, const char* key, T& into, bool required) {
  if (!j.contains(key)) return required ? std::string(key) + ": missing" : "";
  if (!j[key].is_number()) return std::string(key) + ": not a number";
  const double value = j[key].get<double>();
  if (!std::isfinite(value)) return std::string(key) + ": not finite";
  into = T(value);
  return "";
}

}  // namespace

LensPosition lensPosition(const Panel& panel, int k, int l) {
  // One row down is three subpixels, hence the 3. With pitch 5, slant 0.5, offset 0 and eight
  // views, k = 10 on row 2 gives 7, phase 2 and position 3.2: view 3, 0.2 across.
  double phase = std::fmod(k + panel.offset - 3.0 * l * panel.slant, panel.pitch);
  // fmod keeps the sign of its first argument: k = 0 on row 1 gives -1.5 there, which becomes 3.5.
  if (phase < 0) phase += panel.pitch;
  const double at = phase * panel.views / panel.pitch;
  // Rounding can lift a tiny negative phase to the full pitch, which would select a view one past
  // the last; the cap prevents that.
  const int view = std::min(int(at), panel.views - 1);
  return {view, at - view};
}

ViewSize viewSizeFor(const Panel& panel) {
  const double side = std::sqrt(double(panel.views));
  // 3840 x 2160 with eight views is divided by 2.828 each way and gives 1358 x 764.
  return {std::max(1, int(std::lround(panel.width / side))),
          std::max(1, int(std::lround(panel.height / side)))};
}

std::string parsePanel(const std::string& text, Panel& panel) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "not a JSON object";
  // Clears whatever an earlier panel left. After a later error the panel is only partly filled and
  // must not be used.
  panel = Panel{};
  if (j.contains("name") && j["name"].is_string()) panel.name = j["name"];
  for (auto error :
       {readNumber(j, "width", panel.width, true), readNumber(j, "height", panel.height, true),
        readNumber(j, "views", panel.views, false), readNumber(j, "pitch", panel.pitch, true),
        readNumber(j, "offset", panel.offset, false),
        readNumber(j, "depthBudget", panel.depthBudget, false)})
    if (!error.empty()) return error;
  if (panel.width < 1 || panel.height < 1 || panel.width > kMaxSide || panel.height > kMaxSide)
    return "width, height: 1 to " + std::to_string(kMaxSide) + " pixels";
  if (panel.views < 2 || panel.views > 64) return "views: 2 to 64";
  if (!(panel.pitch > 0)) return "pitch: a positive number of subpixels";
  if (panel.depthBudget < 0) return "depthBudget: not negative";
  if (!j.contains("slant")) return "slant: missing";
  if (auto error = readSlant(j["slant"], panel.slant); !error.empty()) return error;
  // Comes after the check of views, which sets the length of the order.
  if (auto error = readViewOrder(j.value("viewOrder", json("ascending")), panel); !error.empty())
    return error;
  const json order = j.value("subpixelOrder", json("RGB"));
  if (order != "RGB" && order != "BGR") return "subpixelOrder: \"RGB\" or \"BGR\"";
  panel.bgr = order == "BGR";
  const json blend = j.value("blend", json(false));
  if (!blend.is_boolean()) return "blend: true or false";
  panel.blend = blend.get<bool>();
  return "";
}

std::string readPanel(const std::filesystem::path& file, Panel& panel) {
  const disk::FileRead read = disk::readWholeFile(file, kMaxPanelBytes);
  if (read.status != disk::FileRead::Read)
    return "cannot read " + file.string() + ": " + read.reason;
  std::string error = parsePanel(read.text, panel);
  return error.empty() ? "" : file.string() + ": " + error;
}

}  // namespace hexaform::views
