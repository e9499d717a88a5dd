/*
 * Measures how far objects shift between the pictures of neighbouring rig cameras and compares the
 * shifts with a budget in pixels. checkDepth steps the document through the planned frames,
 * evaluates it, builds a View per camera and walks the object tree; each object's box is clipped
 * to what a camera sees, and the remaining corners are projected into that camera and the next.
 * Extents gather over all frames in view pixels and are scaled to the panel only at the end. The
 * document's time is changed on the way and put back, so nothing else may use the document
 * meanwhile.
 */
#include "render/depth_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "render/scene_adapter.h"
#include "scene/evaluate.h"
#include "scene/render_data.h"

namespace hexaform::render {

namespace {

using scene::Vec3;

double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// A zero vector comes back unchanged, which avoids a division by zero.
Vec3 unit(Vec3 v) {
  const double length = std::sqrt(dot(v, v));
  return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

// A rig camera as the renderer sees it: where in its picture a point falls.
struct View {
  Vec3 position, right, up, forward;
  double focal, sensorWidth, offsetX, offsetY;  // offsets in image widths

  // Gives distances to the right, up and forward; this needs axes of unit length, which viewOf
  // provides.
  Vec3 local(Vec3 p) const {
    const Vec3 d = minus(p, position);
    return {dot(d, right), dot(d, up), dot(d, forward)};
  }
  // The column (in pixels of an image `width` wide) a point in front of the camera lands on.
  double column(Vec3 p, int width) const {
    const Vec3 c = local(p);
    // With focal and sensorWidth equal, no offset and a width of 1000, a point 1 to the right at
    // depth 10 lands on column 600. The depth must not be zero.
    return (c.x * focal / (c.z * sensorWidth) + 0.5 - offsetX) * width;
  }
};

// A half-space of a camera's view: the points p with k . local(p) + k0 >= 0.
struct Bound {
  Vec3 k;
  double k0;
  double at(const View& view, Vec3 p) const { return dot(k, view.local(p)) + k0; }
};

// The bounds of what a camera sees of an image width x height: in front of it, and inside the
// four edges of its picture (film offsets included).
std::array<Bound, 5> frustumOf(const View& view, int width, int height) {
  const double sx = view.focal / view.sensorWidth;
  const double sy = view.focal / (view.sensorWidth * height / width);
  const double oy = view.offsetY * width / height;  // in image heights
  constexpr double kNear = 1e-6;
  // Multiplying the projection by the depth z removes its division: column >= 0 becomes sx * x +
  // (0.5 - offsetX) * z >= 0. That step holds only for positive z, which the first bound ensures.
  return {{{{0, 0, 1}, -kNear},
           {{sx, 0, 0.5 - view.offsetX}, 0},
           {{-sx, 0, 0.5 + view.offsetX}, 0},
           {{0, -sy, 0.5 + oy}, 0},
           {{0, sy, 0.5 - oy}, 0}}};
}

// What remains of a convex polygon on the inner side of a bound.
std::vector<Vec3> clip(const std::vector<Vec3>& polygon, const Bound& bound, const View& view) {
  // Walks the edges in order, keeping inner corners and adding a point wherever an edge crosses
  // the bound. An empty polygon stays empty.
  std::vector<Vec3> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec3 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const double da = bound.at(view, a), db = bound.at(view, b);
    if (da >= 0) kept.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      // The ends lie on different sides here, so the divisor is not zero: da = 3 and db = -1 give
      // t = 0.75.
      const double t = da / (da - db);
      kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)});
    }
  }
  return kept;
}

// The corners of the part of a box (its eight corners, bit 0 x, bit 1 y, bit 2 z) that a camera
// sees; empty when it sees none of it.
std::vector<Vec3> visiblePart(const std::vector<Vec3>& box, const View& view, int width,
                              int height) {
  // Corners run round the outline, each differing from the next in one bit; in the order 0, 1, 2,
  // 3 the face would cross itself and clip wrongly.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  const auto frustum = frustumOf(view, width, height);
  std::vector<Vec3> seen;
  for (const auto& face : kFaces) {
    std::vector<Vec3> polygon{box[face[0]], box[face[1]], box[face[2]], box[face[3]]};
    for (const Bound& bound : frustum) polygon = clip(polygon, bound, view);
    // Corners shared by faces appear more than once, which does not matter to a minimum and
    // maximum.
    seen.insert(seen.end(), polygon.begin(), polygon.end());
  }
  return seen;
}

View viewOf(const scene::Object& camera) {
  // The matrix axes may carry scale, which unit removes; otherwise a scaled rig would distort the
  // projected columns.
  const scene::Matrix world = scene::worldMatrix(camera);
  return {world.offset,
          unit(world.v1),
          unit(world.v2),
          unit(world.v3),
          camera.camera.focal,
          camera.camera.sensorWidth,
          camera.camera.filmOffsetX,
          camera.camera.filmOffsetY};
}

std::vector<const scene::Object*> rigCameras(const scene::Object& control) {
  std::vector<const scene::Object*> cameras;
  for (const auto& child : control.children())
    if (child->type == scene::ObjectType::Camera) cameras.push_back(child.get());
  // "Camera 10" after "Camera 9": shorter names first.
  std::sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) {
    // Comparing text alone would put "Camera 10" before "Camera 9" and pair the wrong neighbours.
    return a->name.size() != b->name.size() ? a->name.size() < b->name.size() : a->name < b->name;
  });
  return cameras;
}

struct Extent {
  // Starting from opposite infinities lets the first shift set both ends; they mean nothing until
  // seen is true.
  double nearest = std::numeric_limits<double>::infinity();
  double farthest = -std::numeric_limits<double>::infinity();
  bool seen = false;
};

// Adds what neighbouring views see of the box. The shift is signed so that points behind the
// window shift positively whichever way the rig's cameras are ordered.
void measure(const std::vector<View>& views, const std::vector<Vec3>& box, int width, int height,
             Extent& extent) {
  // Written as v + 1 < size because size - 1 would wrap round for an empty list. A single view
  // measures nothing.
  for (std::size_t v = 0; v + 1 < views.size(); ++v) {
    const View& a = views[v];
    const View& b = views[v + 1];
    // If the next camera stands to the left, every shift changes direction, and the sign turns it
    // back.
    const double sign = dot(minus(b.position, a.position), a.right) >= 0 ? 1 : -1;
    for (const Vec3& p : visiblePart(box, a, width, height)) {
      // A point that a sees can lie beside or behind b, where column has no meaning. Points
      // outside b's picture but in front of it still count.
      if (b.local(p).z <= 0) continue;
      const double shift = sign * (b.column(p, width) - a.column(p, width));
      extent.nearest = std::min(extent.nearest, shift);
      extent.farthest = std::max(extent.farthest, shift);
      extent.seen = true;
    }
  }
}

void measureVisible(const scene::Object& object, const std::vector<View>& views, int width,
                    int height, std::vector<std::pair<const scene::Object*, Extent>>& extents) {
  // Returning before the loop over the children leaves out the whole branch below an object that
  // is off.
  if (object.renderMode == MODE_OFF) return;
  const std::vector<Vec3> corners = cornersOf(object);
  if (!corners.empty()) {
    // Entries are found by object address, so one object gathers its extent over all frames, and
    // two objects of the same name stay apart.
    auto found = std::find_if(extents.begin(), extents.end(),
                              [&](const auto& e) { return e.first == &object; });
    // Inserting may move the vector's storage, so found takes the new iterator.
    if (found == extents.end()) found = extents.insert(extents.end(), {&object, Extent{}});
    measure(views, corners, width, height, found->second);
  }
  for (const auto& child : object.children()) measureVisible(*child, views, width, height, extents);
}

}  // namespace

std::vector<scene::Vec3> cornersOf(const scene::Object& object) {
  scene::Vec3 lo, hi;
  switch (object.type) {
    case scene::ObjectType::Sphere: {
      const double r = object.primitive.radius;
      lo = {-r, -r, -r}, hi = {r, r, r};
      break;
    }
    case scene::ObjectType::Cube:
    case scene::ObjectType::Plane: {
      const scene::Vec3 s = object.primitive.size;
      // A plane has no height: its lower and upper corners coincide in pairs.
      const double y = object.type == scene::ObjectType::Plane ? 0 : s.y / 2;
      lo = {-s.x / 2, -y, -s.z / 2}, hi = {s.x / 2, y, s.z / 2};
      break;
    }
    case scene::ObjectType::Mesh: {
      // Without points there is no box, and front would be invalid.
      if (object.mesh.points().empty()) return {};
      lo = hi = object.mesh.points().front();
      for (const scene::Vec3& p : object.mesh.points()) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
      break;
    }
    default:
      return {};
  }
  const scene::Matrix world = scene::worldMatrix(object);
  std::vector<scene::Vec3> corners;
  // The box is taken in the object's own space and then transformed, so it turns with the object.
  // The bit order is the one kFaces in visiblePart relies on.
  for (int i = 0; i < 8; ++i)
    corners.push_back(
        scene::apply(world, {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return corners;
}

// With no error and no objects the report fits, as all_of is true for an empty list.
bool DepthReport::fits() const {
  return error.empty() &&
         std::all_of(objects.begin(), objects.end(), [](const auto& o) { return o.inBudget; });
}

double rigDepthBudget(const scene::Document& doc) {
  const scene::Object* control = doc.findObject(kRigControlName);
  if (!control) return 0;
  // The first entry of that name decides; a value that is not numeric gives 0, which checkDepth
  // takes as no budget.
  for (const auto& data : control->userData)
    if (data.name == kDepthBudgetName) return scene::numeric(data.value).value_or(0);
  return 0;
}

DepthReport checkDepth(scene::Document& doc, double budget, const std::optional<ShownOn>& panel) {
  DepthReport report;
  const scene::RenderData* rd = doc.activeRenderData();
  const scene::Object* control = doc.findObject(kRigControlName);
  if (!rd)
    report.error = "the scene has no render settings";
  else if (!control)
    report.error = std::string("the scene has no rig (no \"") + kRigControlName + "\")";
  if (!report.error.empty()) return report;
  const std::vector<const scene::Object*> cameras = rigCameras(*control);
  const SequenceSettings settings = sequenceSettingsOf(rd->settings, doc.folder);
  const SequencePlan plan = planSequence(settings, documentTimesOf(doc));
  report.width = settings.image.width, report.height = settings.image.height;
  report.views = int(cameras.size());
  if (panel && report.width > 0) {
    report.panel = panel->name;
    // A panel 3840 wide with views 1920 wide gives 2, so a shift of 3 view pixels is reported as
    // 6.
    report.scale = double(panel->width) / report.width;
  }
  // A budget passed in is already in reported pixels, while the rig's is in view pixels and is
  // scaled: 10 becomes 20 at scale 2.
  report.budget = budget > 0 ? budget : rigDepthBudget(doc) * report.scale;
  if (cameras.size() < 2)
    report.error = "the rig has fewer than two cameras";
  else if (!plan.error.empty())
    report.error = plan.error;
  else if (!(report.budget > 0))
    report.error =
        std::string("no depth budget: give the rig's \"") + kDepthBudgetName + "\" or a panel's";
  if (!report.error.empty()) return report;

  std::vector<std::pair<const scene::Object*, Extent>> extents;
  const scene::Time before = doc.time;
  for (const SequenceFrame& frame : plan.frames) {
    doc.time = frame.time;
    // Must come before viewOf and measureVisible, which read world matrices that animation may
    // change from frame to frame.
    scene::evaluate(doc);
    std::vector<View> views;
    for (const auto* camera : cameras) views.push_back(viewOf(*camera));
    for (const auto& object : doc.objects())
      measureVisible(*object, views, report.width, report.height, extents);
  }
  doc.time = before;
  // Restoring the time alone would leave the scene in the state of the last frame.
  scene::evaluate(doc);
  report.frames = int(plan.frames.size());

  for (const auto& [object, extent] : extents) {
    // Objects that no camera pair saw still hold infinities and are left out of the report.
    if (!extent.seen) continue;
    const double nearest = extent.nearest * report.scale, farthest = extent.farthest * report.scale;
    // Both directions count: -12 to +5 against a budget of 10 is out, because of the 12.
    const double worst = std::max(std::abs(nearest), std::abs(farthest));
    report.objects.push_back({object->name, nearest, farthest, worst <= report.budget});
  }
  return report;
}

std::string describe(const DepthReport& report) {
  if (!report.error.empty()) return "depth check: " + report.error + "\n";
  std::string text;
  char line[256];
  std::snprintf(line, sizeof line, "%-32s %10s %10s  %s\n", "object", "nearest", "farthest",
                "budget");
  text += line;
  // Both start at 0, so the summary range includes 0: objects between +2 and +5 print as +0.00 to
  // +5.00.
  double nearest = 0, farthest = 0;
  int outside = 0;
  for (const auto& o : report.objects) {
    std::snprintf(line, sizeof line, "%-32s %+9.2fpx %+9.2fpx  %s\n", o.name.c_str(), o.nearest,
                  o.farthest, o.inBudget ? "in" : "OUT");
    text += line;
    nearest = std::min(nearest, o.nearest), farthest = std::max(farthest, o.farthest);
    outside += !o.inBudget;
  }
  std::snprintf(line, sizeof line,
                "depth: %zu objects over %d frames at %dx%d, parallax %+.2f to %+.2f px between "
                "neighbouring views, budget %.2f px: %s",
                report.objects.size(), report.frames, report.width, report.height, nearest,
                farthest, report.budget,
                outside ? (std::to_string(outside) + " out of budget").c_str() : "fits");
  // This line has no newline yet; the unit added below completes it.
  text += line;
  if (report.panel.empty()) {
    text += " (in pixels of the views)\n";
  } else {
    std::snprintf(line, sizeof line, "\", %.2f to a pixel of the views)\n", report.scale);
    // The panel name is joined as a string, so its length is not bound by the line buffer.
    text += " (in pixels of the panel \"" + report.panel + line;
  }
  return text;
}

}  // namespace hexaform::render
