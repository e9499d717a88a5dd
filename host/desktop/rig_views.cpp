/*
 * Finds rigs by name alone: camera names are split into prefix and number, grouped by prefix, and
 * the largest group is answered in number order.
 */
#include "desktop/rig_views.h"

#include <algorithm>
#include <map>

namespace hexaform::desktop {

namespace {

struct Numbered {
  std::string prefix;
  long number = -1;
};

// "Oculane Camera 12" is prefix "Oculane Camera " and number 12; no digits at the end, none.
Numbered splitNumber(const std::string& name) {
  // For a name of digits alone nothing is found, and npos + 1 wraps to 0: "12" has an empty prefix
  // and number 12.
  const size_t digits = name.find_last_not_of("0123456789") + 1;
  // More than six digits count as no number, which keeps stol within range.
  if (digits == name.size() || name.size() - digits > 6) return {name, -1};
  return {name.substr(0, digits), std::stol(name.substr(digits))};
}

}  // namespace

long rigNumber(const std::string& camera) { return splitNumber(camera).number; }

std::vector<std::string> cameraNames(const scene::Document& doc) {
  std::vector<std::string> names;
  doc.forEachObject([&](scene::Object& o) {
    if (o.type == scene::ObjectType::Camera) names.push_back(o.name);
  });
  return names;
}

std::vector<std::string> rigCameras(const scene::Document& doc, size_t limit) {
  std::map<std::string, std::map<long, std::string>> families;
  for (const std::string& name : cameraNames(doc)) {
    const Numbered n = splitNumber(name);
    // The first camera in tree order keeps a number: "Cam 1" and "Cam 01" share prefix and number,
    // so the second is left out.
    if (n.number >= 0) families[n.prefix].emplace(n.number, name);
  }
  // Sizes are compared before the limit applies, and on a tie the prefix that sorts first stays.
  const std::map<long, std::string>* largest = nullptr;
  for (const auto& [prefix, members] : families)
    if (members.size() >= 2 && (!largest || members.size() > largest->size())) largest = &members;
  std::vector<std::string> names;
  if (largest)
    for (const auto& [number, name] : *largest)
      if (names.size() < limit) names.push_back(name);
  return names;
}

}  // namespace hexaform::desktop
