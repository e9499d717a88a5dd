// Writing .hxf: blocks of type parameters are written for the object's type and whenever they
// differ from the defaults, so that a save followed by a load gives the same document.
#include <cmath>
#include <nlohmann/json.hpp>

#include "disk/whole_file.h"
#include "scene_file.h"

namespace hexaform::scene {

namespace {

using nlohmann::json;

// Turns a scene document into JSON text and saves it to disk. Small functions build the JSON for
// one part each, and document() joins them into one tree. They pass along a path such as
// objects[0].position, which serves only to say where a bad value sits. A Fault thrown at any
// depth unwinds to writeScene or saveScene, which turn it into an error string. When saving, the
// text is built and read back first, then the file is replaced, and only after that is the
// caller's document updated.
struct Fault {
  std::string message;
};

// At the root the path is empty and the key stands alone, so no path starts with a dot: an empty
// path and "lod" give "lod", while "document" and "lod" give "document.lod".
std::string member(const std::string& at, const char* key) {
  return at.empty() ? key : at + "." + key;
}
std::string item(const std::string& at, size_t i) { return at + "[" + std::to_string(i) + "]"; }

json real(double v, const std::string& at) {
  // JSON has no NaN or infinity, and the library would write null in their place. Stopping here
  // keeps the number from being lost and names the spot.
  if (!std::isfinite(v)) throw Fault{at + ": not a finite number"};
  return v;
}

// Stored as a numerator and denominator pair, so the fraction survives exactly: 1/25 becomes
// [1,25] with no rounding.
json time(Time t) { return json::array({t.num, t.den}); }

json vec3(Vec3 v, const std::string& at) {
  return json::array({real(v.x, item(at, 0)), real(v.y, item(at, 1)), real(v.z, item(at, 2))});
}

// Channels go through vec3, so a bad green value is reported as index 1 of the colour's path.
json color(Color c, const std::string& at) { return vec3({c.r, c.g, c.b}, at); }

// Adds the value under the key naming its kind.
void putValue(json& j, const Value& v, const std::string& at) {
  // The key keeps the type apart from the value, so an integer 5 and a real 5.0 stay different
  // after loading. The last branch takes whatever type is left and hands it to time(), so a new
  // alternative that does not convert to Time fails to compile until it gets a branch of its own.
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t>)
          j["int"] = x;
        else if constexpr (std::is_same_v<T, double>)
          j["real"] = real(x, member(at, "real"));
        else if constexpr (std::is_same_v<T, std::string>)
          j["string"] = x;
        else if constexpr (std::is_same_v<T, FilePath>)
          j["path"] = x.text;
        else
          j["time"] = time(x);
      },
      v);
}

// Used both for an object's camera block and for a view's editor camera, which is why the caller
// supplies the path.
json camera(const CameraParams& c, const std::string& at) {
  return {{"focal", real(c.focal, member(at, "focal"))},
          {"sensorWidth", real(c.sensorWidth, member(at, "sensorWidth"))},
          {"filmOffsetX", real(c.filmOffsetX, member(at, "filmOffsetX"))},
          {"filmOffsetY", real(c.filmOffsetY, member(at, "filmOffsetY"))}};
}

json light(const LightParams& l, const std::string& at) {
  // Everything except Distant is written as "point", so a kind added to LightKind needs its own
  // name here.
  return {{"kind", l.kind == LightKind::Distant ? "distant" : "point"},
          {"color", color(l.color, member(at, "color"))},
          {"intensity", real(l.intensity, member(at, "intensity"))},
          {"shadow", l.shadow}};
}

json primitive(const PrimitiveParams& p, const std::string& at) {
  return {{"radius", real(p.radius, member(at, "radius"))},
          {"size", vec3(p.size, member(at, "size"))}};
}

json material(const Material& m, const std::string& at) {
  return {{"color", color(m.color, member(at, "color"))},
          {"diffuse", real(m.diffuse, member(at, "diffuse"))},
          {"specular", real(m.specular, member(at, "specular"))}};
}

// Writes one of three forms, tried in order: a node of a model file, a mesh file, or the geometry
// itself. A reference to a file wins, and the points held in memory are then not written.
json mesh(const Mesh& m, const std::string& at) {
  if (!m.asset.file.empty()) return {{"asset", m.asset.file}, {"node", m.asset.node}};
  if (!m.source.empty()) return {{"file", m.source}};
  json points = json::array(), triangles = json::array();
  const std::vector<Vec3>& corners = m.points();
  for (size_t i = 0; i < corners.size(); ++i) {
    // Points are stored as one flat list, three numbers to a corner, and the three share the path
    // of the first: corner 2 is reported as points[6]. The triangle indices still count corners,
    // not numbers.
    std::string pat = item(member(at, "points"), 3 * i);
    points.push_back(real(corners[i].x, pat));
    points.push_back(real(corners[i].y, pat));
    points.push_back(real(corners[i].z, pat));
  }
  for (const auto& t : m.triangles())
    for (uint32_t k : t) triangles.push_back(k);
  return {{"points", std::move(points)}, {"triangles", std::move(triangles)}};
}

json track(const Track& t, const std::string& at) {
  json keys = json::array();
  for (size_t i = 0; i < t.keys.size(); ++i) {
    const Key& k = t.keys[i];
    keys.push_back({{"time", time(k.time)},
                    {"value", real(k.value, member(item(member(at, "keys"), i), "value"))},
                    {"interpolation", k.interpolation == Interpolation::Step ? "step" : "linear"}});
  }
  return {{"channel", t.channel}, {"keys", std::move(keys)}};
}

// Decides which types always get a material block. Meshes count here, though object() leaves them
// out again for the primitive block.
bool isGeometry(ObjectType t) {
  return t == ObjectType::Sphere || t == ObjectType::Cube || t == ObjectType::Plane ||
         t == ObjectType::Mesh;
}

// Calls itself for the children, so paths grow with depth, as in objects[0].children[2].position.
json object(const Object& o, const std::string& at) {
  json j = {{"name", o.name},
            {"type", typeName(o.type)},
            {"position", vec3(o.transform.position, member(at, "position"))},
            {"rotation", vec3(o.transform.rotation, member(at, "rotation"))},
            {"scale", vec3(o.transform.scale, member(at, "scale"))},
            {"editorMode", o.editorMode},
            {"renderMode", o.renderMode},
            {"layer", o.layer}};
  if (!o.userData.empty()) {
    json& list = j["userData"] = json::array();
    for (size_t i = 0; i < o.userData.size(); ++i) {
      json u = {{"id", o.userData[i].id}, {"name", o.userData[i].name}};
      putValue(u, o.userData[i].value, item(member(at, "userData"), i));
      if (!o.userData[i].choices.empty()) u["choices"] = o.userData[i].choices;
      list.push_back(std::move(u));
    }
  }
  // For other types the comparison alone decides, so it has to notice a change in any field; one
  // it missed would be dropped from the file. The same holds for the blocks below.
  if (o.type == ObjectType::Camera || o.camera != CameraParams{})
    j["camera"] = camera(o.camera, member(at, "camera"));
  if (o.type == ObjectType::Light || o.light != LightParams{})
    j["light"] = light(o.light, member(at, "light"));
  // A mesh takes its shape from the mesh block, so its radius and size are written only when they
  // were changed.
  bool geometry = isGeometry(o.type) && o.type != ObjectType::Mesh;
  if (geometry || o.primitive != PrimitiveParams{})
    j["primitive"] = primitive(o.primitive, member(at, "primitive"));
  if (isGeometry(o.type) || o.material != Material{})
    j["material"] = material(o.material, member(at, "material"));
  if (o.type == ObjectType::Mesh || o.mesh != Mesh{}) j["mesh"] = mesh(o.mesh, member(at, "mesh"));
  if (!o.tracks.empty()) {
    json& list = j["tracks"] = json::array();
    // The list's size before the push is the index of the track being added.
    for (const Track& t : o.tracks)
      list.push_back(track(t, item(member(at, "tracks"), list.size())));
  }
  if (!o.children().empty()) {
    json& list = j["children"] = json::array();
    for (size_t i = 0; i < o.children().size(); ++i)
      list.push_back(object(*o.children()[i], item(member(at, "children"), i)));
  }
  return j;
}

// The view's camera as indices from the top level down; null when it has none.
json objectPath(const Document& doc, const Object* target) {
  if (!target) return nullptr;
  json path = json::array();
  // Climbs from the target to the top level, putting each index in front of those found so far.
  // For the second child of the first top-level object, the path is [1] after one step and [0,1]
  // after two. Objects are matched by address, so the target must belong to this same document.
  for (const Object* o = target; o; o = o->parent()) {
    const auto& siblings = o->parent() ? o->parent()->children() : doc.objects();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == o) path.insert(path.begin(), i);
  }
  return path;
}

json view(const Document& doc, const View& v, const std::string& at) {
  json j = {{"name", v.name},
            {"editorPosition", vec3(v.editorTransform.position, member(at, "editorPosition"))},
            {"editorRotation", vec3(v.editorTransform.rotation, member(at, "editorRotation"))},
            {"editorCamera", camera(v.editorCamera, member(at, "editorCamera"))}};
  // Without a camera the key is left out altogether.
  if (v.camera) j["camera"] = objectPath(doc, v.camera);
  return j;
}

json driver(const Driver& d, const std::string& at) {
  // Indexed by the numeric value of DriverKind, so the names must stay in the enum's order and a
  // new kind needs an entry here.
  constexpr const char* kinds[] = {"linear", "equals", "product"};
  json inputs = json::array(), targets = json::array();
  for (size_t i = 0; i < d.inputs.size(); ++i)
    inputs.push_back(
        {{"object", d.inputs[i].object},
         {"channel", d.inputs[i].channel},
         {"power", real(d.inputs[i].power, member(item(member(at, "inputs"), i), "power"))}});
  for (size_t i = 0; i < d.targets.size(); ++i) {
    std::string tat = item(member(at, "targets"), i);
    targets.push_back({{"object", d.targets[i].object},
                       {"channel", d.targets[i].channel},
                       {"scale", real(d.targets[i].scale, member(tat, "scale"))},
                       {"offset", real(d.targets[i].offset, member(tat, "offset"))}});
  }
  json j = {{"kind", kinds[static_cast<int>(d.kind)]},
            {"inputs", std::move(inputs)},
            {"targets", std::move(targets)}};
  // For other kinds these three numbers are neither written nor checked, so a NaN in them does not
  // stop the save.
  if (d.kind == DriverKind::Equals) {
    j["equals"] = real(d.equals, member(at, "equals"));
    j["then"] = real(d.then, member(at, "then"));
    j["otherwise"] = real(d.otherwise, member(at, "otherwise"));
  }
  return j;
}

// Render settings the host knows go by name, every other key by number.
json settings(const Settings& s, const std::string& at, bool byName = false) {
  // A list of entries rather than one object keeps the settings in their own order; the library's
  // objects sort by key.
  json list = json::array();
  for (size_t k = 0; k < s.entries().size(); ++k) {
    const auto& [key, v] = s.entries()[k];
    const char* name = byName ? renderSettingName(key) : nullptr;
    // The double braces make an object with one member, to which putValue then adds the value.
    json e = name ? json{{"name", name}} : json{{"key", key}};
    putValue(e, v, item(at, k));
    list.push_back(std::move(e));
  }
  return list;
}

json namedSettingsList(const std::list<NamedSettings>& list, const std::string& at) {
  json out = json::array();
  for (const NamedSettings& n : list) {
    // A std::list has no index, so the number of entries already written supplies it.
    const std::string nat = item(at, out.size());
    // byName stays false here, so these keys are written as numbers even inside render data.
    out.push_back({{"name", n.name}, {"settings", settings(n.settings, member(nat, "settings"))}});
  }
  return out;
}

json document(const Document& doc) {
  json root = {{"format", "hexaform-scene"}, {"version", 2}};
  root["document"] = {{"time", time(doc.time)},
                      {"fps", doc.fps},
                      {"minTime", time(doc.minTime)},
                      {"maxTime", time(doc.maxTime)},
                      {"loopMinTime", time(doc.loopMinTime)},
                      {"loopMaxTime", time(doc.loopMaxTime)},
                      {"lod", real(doc.lod, "document.lod")},
                      {"renderLod", doc.renderLod},
                      {"mode", doc.mode},
                      {"action", doc.action}};
  if (!doc.settings.entries().empty())
    root["document"]["settings"] = settings(doc.settings, "document.settings");
  // This reference, like those below, stays valid while more keys are added to root, because the
  // library keeps object members in a std::map.
  json& layers = root["layers"] = json::array();
  for (size_t i = 0; i < doc.layers.size(); ++i) {
    const Layer& l = doc.layers[i];
    layers.push_back({{"name", l.name},
                      {"color", color(l.color, member(item("layers", i), "color"))},
                      {"visible", l.visible},
                      {"render", l.render},
                      {"locked", l.locked}});
  }
  json& objects = root["objects"] = json::array();
  for (size_t i = 0; i < doc.objects().size(); ++i)
    objects.push_back(object(*doc.objects()[i], item("objects", i)));
  json& renderData = root["renderData"] = json::array();
  for (size_t i = 0; i < doc.renderData().size(); ++i) {
    const RenderData& rd = *doc.renderData()[i];
    const std::string at = item("renderData", i);
    json j = {{"name", rd.name}, {"settings", settings(rd.settings, member(at, "settings"), true)}};
    if (!rd.videoPosts.empty())
      j["videoPosts"] = namedSettingsList(rd.videoPosts, member(at, "videoPosts"));
    if (!rd.multipasses.empty())
      j["multipasses"] = namedSettingsList(rd.multipasses, member(at, "multipasses"));
    renderData.push_back(std::move(j));
  }
  // An index into the renderData list just written, so that list must keep the document's order.
  // The key is absent when nothing is active; renderView works the same way with views.
  if (doc.activeRenderData()) root["activeRenderData"] = doc.activeRenderDataIndex();
  json& views = root["views"] = json::array();
  for (size_t i = 0; i < doc.views().size(); ++i)
    views.push_back(view(doc, *doc.views()[i], item("views", i)));
  if (doc.renderView()) root["renderView"] = doc.renderViewIndex();
  json& drivers = root["drivers"] = json::array();
  for (size_t i = 0; i < doc.drivers.size(); ++i)
    drivers.push_back(driver(doc.drivers[i], item("drivers", i)));
  if (!doc.materials().empty()) root["materials"] = namedSettingsList(doc.materials(), "materials");
  return root;
}

// A folder as an absolute path; an empty one is the current folder.
std::filesystem::path absoluteFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // The overload with an error code does not throw on failure, so the error can become a Fault,
  // which saveScene catches; it has no handler for a filesystem_error.
  auto absolute = std::filesystem::absolute(folder.empty() ? "." : folder, ec);
  if (ec) throw Fault{"cannot find the folder " + folder.string() + ": " + ec.message()};
  return absolute.lexically_normal();
}

// Relative mesh sources and model files as seen from another folder.
void rebaseMeshSources(Document& doc, const std::filesystem::path& newFolder) {
  if (doc.folder == newFolder) return;
  // Both folders are made absolute because a relative path cannot be worked out between an
  // absolute and a relative one.
  const auto from = absoluteFolder(doc.folder), to = absoluteFolder(newFolder);
  auto rebase = [&](std::string& name) {
    std::filesystem::path source = name;
    // An empty name means there is no file, and joining it would produce the folder itself.
    // Absolute names hold from any folder.
    if (source.empty() || source.is_absolute()) return;
    // With from /a/scenes and to /a/out, the name m.obj becomes /a/scenes/m.obj and then
    // ../scenes/m.obj.
    auto original = (from / source).lexically_normal();
    auto rebased = original.lexically_relative(to);
    // No relative path exists between different roots, such as two Windows drives, so the absolute
    // one is kept. Forward slashes make the text the same on every platform.
    name = (rebased.empty() ? original : rebased).generic_string();
  };
  doc.forEachObject([&](Object& o) {
    rebase(o.mesh.source);
    rebase(o.mesh.asset.file);
  });
}

// The file's text, written as the reader will read it back; a document the reader would refuse
// (a name too long, a list too long, a file too large) fails here, before anything is replaced.
std::string savedText(const Document& doc, const std::filesystem::path& folder) {
  std::unique_ptr<Document> rebased;
  if (doc.folder != folder) {
    // The names are changed on a copy, so a save that fails leaves the caller's document as it
    // was. No copy is made when the folder stays the same.
    rebased = clone(doc);
    rebaseMeshSources(*rebased, folder);
  }
  WriteResult written = writeScene(rebased ? *rebased : doc);
  // Empty text can only mean failure, since successful output ends with a newline.
  if (written.text.empty()) throw Fault{written.error};
  ReadOptions check;
  check.readMeshFiles = false;
  ReadResult read = readScene(written.text, check);
  if (!read.document) throw Fault{"the saved file would not load: " + read.error};
  // A member of a local is not moved on return by itself; without std::move the whole text would
  // be copied.
  return std::move(written.text);
}

}  // namespace

WriteResult writeScene(const Document& doc) {
  try {
    // Written compactly on one line with UTF-8 kept as it is. Invalid bytes in a string become the
    // replacement character; the library's default is to throw an exception that the handler below
    // does not catch.
    return {document(doc).dump(-1, ' ', false, json::error_handler_t::replace) + "\n", {}};
  } catch (const Fault& f) {
    return {{}, f.message};
  }
}

bool saveScene(Document& doc, const std::filesystem::path& file, std::string& error) {
  const auto folder = folderOf(file);
  std::string reason;
  try {
    // savedText runs before replaceFile is entered, so a Fault from it leaves the existing file
    // untouched.
    if (!disk::replaceFile(file, savedText(doc, folder), reason)) {
      error = file.string() + ": cannot write: " + reason;
      return false;
    }
    // The document changes only once the file is written.
    rebaseMeshSources(doc, folder);
  } catch (const Fault& f) {
    error = file.string() + ": " + f.message;
    return false;
  } catch (const std::bad_alloc&) {
    error = file.string() + ": out of memory";
    return false;
  }
  doc.name = file.filename().string();
  // Set after the rebase, which reads the old folder to resolve the names. Set earlier, the two
  // folders would compare equal and the names would stay relative to the old one.
  doc.folder = folder;
  doc.changed = false;
  return true;
}

}  // namespace hexaform::scene
