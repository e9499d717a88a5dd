/*
 * Scales and moves an object into the rig's window, then shrinks it until the depth check accepts
 * it. The bounds and names of the whole subtree are gathered once; after that each trial size goes
 * through place, which evaluates the document again so that contentFits measures the new
 * placement. When no size is found, the saved transform is put back and evaluated.
 */
#include "render/rig_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "render/depth_check.h"
#include "scene/evaluate.h"

namespace hexaform::render {

namespace {

using scene::Vec3;

struct Box {
  // Starts inside out, so the first point sets both corners and a box without points has lo.x
  // above hi.x.
  Vec3 lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::infinity()};
  Vec3 hi{-lo.x, -lo.y, -lo.z};
  bool empty() const { return !(lo.x <= hi.x); }
  Vec3 centre() const { return 0.5 * (lo + hi); }
};

void addBounds(const scene::Object& object, Box& box, std::set<std::string>& names) {
  names.insert(object.name);
  for (const Vec3& p : cornersOf(object)) {
    box.lo = {std::min(box.lo.x, p.x), std::min(box.lo.y, p.y), std::min(box.lo.z, p.z)};
    box.hi = {std::max(box.hi.x, p.x), std::max(box.hi.y, p.y), std::max(box.hi.z, p.z)};
  }
  for (const auto& child : object.children()) addBounds(*child, box, names);
}

double length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Whether every object of the content the depth check measures is within the budget.
bool contentFits(scene::Document& doc, const std::set<std::string>& names, std::string& error) {
  const DepthReport report = checkDepth(doc);
  error = report.error;
  if (!error.empty()) return false;
  return std::all_of(report.objects.begin(), report.objects.end(),
                     [&](const ObjectParallax& o) { return o.inBudget || !names.count(o.name); });
}

}  // namespace

// The content's bounds are centred on the window and scaled to fill nine tenths of it; while the
// depth check finds it out of budget, the largest scale that fits is searched by halving.
std::string fitToRig(scene::Document& doc, scene::Object& content) {
  scene::evaluate(doc);
  const scene::Object* frame = doc.findObject(kRigFrameName);
  if (!frame) return std::string("no rig to fit to (no \"") + kRigFrameName + "\")";
  Box box;
  std::set<std::string> names;
  addBounds(content, box, names);
  if (box.empty()) return "nothing to fit in " + content.name;

  const scene::Matrix window = scene::worldMatrix(*frame);
  // The window spans the frame's local X and Z; the lengths of its world axes bring in its scale.
  const double width = frame->primitive.size.x * length(window.v1);
  const double height = frame->primitive.size.z * length(window.v3);
  const Vec3 size = box.hi - box.lo;
  const double largest = std::max({size.x, size.y, size.z});
  // Written as a negation so that NaN is refused along with the zero size of a single point.
  if (!(largest > 0) || !std::isfinite(largest)) return "nothing to fit in " + content.name;

  const scene::Transform before = content.transform;
  const Vec3 centre = box.centre();
  auto place = [&](double s) {
    content.transform.scale = s * before.scale;
    // Works from the saved transform, so trials do not add up. With centre 10, position 4, window
    // 0 and s 0.5 the position becomes -3, and the centre, now 3 beyond it, lands on 0.
    content.transform.position = window.offset - s * (centre - before.position);
    scene::evaluate(doc);
  };
  double fitting = 0.9 * std::min(width, height) / largest, failing = 0;
  std::string error;
  place(fitting);
  if (!contentFits(doc, names, error)) {
    if (!error.empty()) {
      content.transform = before;
      scene::evaluate(doc);
      return error;
    }
    failing = fitting;
    fitting = 0;
    for (int step = 0; step < 30 && (fitting == 0 || failing / fitting > 1.01); ++step) {
      // Quarters the size until one fits, then takes the geometric mean of the bounds: if 0.3
      // fails and 0.075 fits, 0.15 is next.
      const double s = fitting > 0 ? std::sqrt(fitting * failing) : failing / 4;
      place(s);
      (contentFits(doc, names, error) ? fitting : failing) = s;
    }
    if (fitting == 0) {
      content.transform = before;
      scene::evaluate(doc);
      return "the content does not fit at any size";
    }
    // The last trial may have been one that failed, so the best size is placed again.
    place(fitting);
  }
  doc.changed = true;
  return {};
}

}  // namespace hexaform::render
