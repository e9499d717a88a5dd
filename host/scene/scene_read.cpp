// Reading .hxf: every value is checked where it is read, and the first fault ends the read
// with its place.
#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <nlohmann/json.hpp>

#include "channels.h"
#include "disk/whole_file.h"
#include "excerpt.h"
#include "mesh_import.h"
#include "model/model.h"
#include "scene_file.h"

namespace hexaform::scene {

namespace {

using nlohmann::json;

// Thrown by the checks below and caught in readScene, which turns it into the error text. It
// carries the finished message, place included.
struct Fault {
  std::string message;
};

// Never returns, so a caller may use the checked value right after the call. An empty place stands
// for the root and is written as "document".
[[noreturn]] void fail(const std::string& at, const std::string& what) {
  throw Fault{(at.empty() ? std::string("document") : at) + ": " + what};
}

// An empty stop function means that the read cannot be stopped. The message carries no place,
// since a stop is not a fault of the file.
void stopWhenAsked(const disk::StopCheck& stop) {
  if (stop && stop()) throw Fault{"stopped"};
}

// The parser's own steps, with the stop asked every few thousand of them so that the check
// costs nothing next to the parse.
json parse(std::string_view text, const disk::StopCheck& stop) {
  // Without a stop to ask, the parser runs with no callback at all.
  if (!stop) return json::parse(text);
  size_t events = 0;
  return json::parse(text, [&](int, json::parse_event_t, json&) {
    // The low twelve bits are zero once in 4096 events. The fault thrown here passes out through
    // the parser and ends the parse.
    if ((++events & 0xFFF) == 0) stopWhenAsked(stop);
    return true;
  });
}

// Builds places such as "camera.focal"; at the root the key stands alone, with no leading dot.
std::string member(const std::string& at, const char* key) {
  return at.empty() ? key : at + "." + key;
}

std::string item(const std::string& at, size_t i) { return at + "[" + std::to_string(i) + "]"; }

// Refuses nesting and value counts beyond the limits before the parser builds anything.
void checkShape(std::string_view text) {
  // A scan over the raw bytes that needs only brackets, commas and strings. Whether the text is
  // valid JSON is left to the parser, so mismatched brackets are not reported here.
  int depth = 0;
  // Starts at one for the root; each opening bracket and each comma then adds one. "[1,2,3]" gives
  // 1 + 1 + 2 = 4, the array and its three numbers, while an empty array counts one too many.
  size_t values = 1;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets and commas inside a string are text and must not count. A backslash shields the one
    // character after it, so the quote in "a\"b" does not end the string, while in "a\\" the
    // second backslash is the shielded one and the quote does.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        // This limit also bounds the recursion later on, as objects() calls itself for each level
        // of children.
        if (++depth > kMaxJsonNesting) fail("", "nested too deeply");
        ++values;
        break;
      case ']':
      case '}':
        --depth;
        break;
      case ',':
        if (++values > kMaxJsonValues) fail("", "too many values");
        break;
      default:
        break;
    }
  }
}

// Hands the value back after the check. Callers run it before looking up fields, so that a wrong
// type is reported at the value itself and not as a missing field.
const json& objectAt(const json& j, const std::string& at) {
  if (!j.is_object()) fail(at, "expected an object");
  return j;
}

// The limit is the general one for lists unless the caller passes its own, as mesh points and
// object paths do.
const json& arrayAt(const json& j, const std::string& at, size_t maxItems = kMaxListItems) {
  if (!j.is_array()) fail(at, "expected an array");
  if (j.size() > maxItems) fail(at, "too many items");
  return j;
}

// Null means that the key is absent. A key present with a JSON null gives a pointer to that null,
// which the typed readers then refuse.
const json* field(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Integers are accepted as well, so 36 and 36.0 read alike.
double real(const json& j, const std::string& at) {
  if (!j.is_number()) fail(at, "expected a number");
  double v = j.get<double>();
  if (!std::isfinite(v)) fail(at, "expected a finite number");
  return v;
}

// Accepts lo to hi, both included. A number written with a fraction is refused even when it is
// whole, so 2.0 is not an integer here.
int64_t integer(const json& j, const std::string& at, int64_t lo, int64_t hi) {
  if (!j.is_number_integer()) fail(at, "expected an integer");
  // Checked before the conversion to signed, which would wrap. For a 32-bit field,
  // 18446744073709551615 would turn into -1 and pass the range check below.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(hi))
    fail(at, "out of range");
  int64_t v = j.get<int64_t>();
  if (v < lo || v > hi) fail(at, "out of range");
  return v;
}

int32_t int32(const json& j, const std::string& at) {
  return static_cast<int32_t>(
      integer(j, at, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool boolean(const json& j, const std::string& at) {
  if (!j.is_boolean()) fail(at, "expected true or false");
  return j.get<bool>();
}

std::string text(const json& j, const std::string& at) {
  if (!j.is_string()) fail(at, "expected a string");
  const auto& s = j.get_ref<const std::string&>();
  // The limit counts bytes, not characters, so text beyond ASCII reaches it with fewer letters.
  if (s.size() > kMaxTextBytes) fail(at, "string too long");
  // Names and paths end at a NUL everywhere they are used, so one would silently cut them.
  if (s.find('\0') != std::string::npos) fail(at, "a NUL character in the string");
  return s;
}

Time time(const json& j, const std::string& at) {
  if (!j.is_array() || j.size() != 2) fail(at, "expected a time [numerator, denominator]");
  int64_t num = integer(j[0], item(at, 0), -kMaxTimeTerm, kMaxTimeTerm);
  // The lower bound is left wide open so that zero and negative denominators get the clearer
  // message of the next line instead of "out of range".
  int64_t den = integer(j[1], item(at, 1), std::numeric_limits<int64_t>::min(), kMaxTimeTerm);
  if (den <= 0) fail(item(at, 1), "denominator must be positive");
  return Time(num, den);
}

Vec3 vec3(const json& j, const std::string& at) {
  if (!j.is_array() || j.size() != 3) fail(at, "expected [x, y, z]");
  return {real(j[0], item(at, 0)), real(j[1], item(at, 1)), real(j[2], item(at, 2))};
}

// Three finite numbers, with no limit to 0..1, so brighter colours and negative parts are kept as
// written.
Color color(const json& j, const std::string& at) {
  Vec3 v = vec3(j, at);
  return {v.x, v.y, v.z};
}

// Reads obj[key] with read(value, place) when it is there.
template <class Read>
void optional(const json& obj, const char* key, const std::string& at, Read&& read) {
  // An absent key leaves the target as it was, so the defaults of the scene types are the defaults
  // of the format. Keys that no reader asks for are passed over without an error.
  if (const json* v = field(obj, key)) read(*v, member(at, key));
}

// Like optional, but an absent key is a fault, placed at the key that should be there.
template <class Read>
void required(const json& obj, const char* key, const std::string& at, Read&& read) {
  const json* v = field(obj, key);
  if (!v) fail(member(at, key), "missing");
  read(*v, member(at, key));
}

// Visits the items in file order and gives each its own place, such as "tracks[2]". The list limit
// is checked before the first item is read.
template <class Read>
void eachItem(const json& j, const std::string& at, Read&& read) {
  arrayAt(j, at);
  for (size_t i = 0; i < j.size(); ++i) read(j[i], item(at, i));
}

// A keyed value: exactly one of int, real, string, path, time.
Value value(const json& obj, const std::string& at) {
  // The kind is itself the name of the field, beside whatever else the entry holds: {"id": 3,
  // "real": 1.5} is a real. Readers of such entries therefore pass the whole entry, not a field of
  // it.
  constexpr const char* kinds[] = {"int", "real", "string", "path", "time"};
  const char* kind = nullptr;
  for (const char* k : kinds)
    if (field(obj, k)) {
      // All kinds are looked for even after a match, so that an entry with both "int" and "real"
      // is refused instead of one silently winning.
      if (kind) fail(at, "more than one value");
      kind = k;
    }
  if (!kind) fail(at, "expected a value (int, real, string, path or time)");
  const json& v = *field(obj, kind);
  std::string vat = member(at, kind);
  std::string_view k = kind;
  if (k == "int") return int32(v, vat);
  if (k == "real") return real(v, vat);
  if (k == "string") return text(v, vat);
  if (k == "path") return FilePath{text(v, vat)};
  return time(v, vat);
}

// The key of a render setting the host knows by name.
int32_t namedSettingKey(const json& j, const std::string& at) {
  const std::string name = text(j, at);
  const std::optional<int32_t> key = renderSettingKey(name);
  // The name comes from the file and may be long, so the message quotes only an excerpt.
  if (!key) fail(at, "unknown render setting \"" + excerpt(name) + "\"");
  return *key;
}

int32_t visibilityMode(const json& j, const std::string& at) {
  return static_cast<int32_t>(integer(j, at, MODE_ON, MODE_UNDEF));
}

std::string channel(const json& j, const std::string& at) {
  std::string c = text(j, at);
  if (!isChannel(c)) fail(at, "unknown channel \"" + excerpt(c) + "\"");
  return c;
}

// Builds a Document from parsed JSON in one pass, each method reading one kind of element. The
// methods that need no state are static; objects() and mesh() and what they call share the
// options, counters and model cache. One Reader serves one document, because the object count and
// the layer count are never reset.
class Reader {
 public:
  // Keeps a reference, so the options must outlive the reader; readScene uses it within a single
  // expression.
  explicit Reader(const ReadOptions& options) : options_(options) {}

  // Sections are read in the order of their dependencies, whatever their order in the file: layers
  // before the objects that index them, objects before the views that point at them, and each list
  // before the choice of its active entry. A fault on the way destroys the half-built document.
  std::unique_ptr<Document> document(const json& root) {
    objectAt(root, "");
    // Format and version come first, so that some other JSON file is refused for what it is and
    // not for a detail inside it.
    required(root, "format", "", [](const json& j, const std::string& at) {
      if (!j.is_string() || j.get_ref<const std::string&>() != "hexaform-scene")
        fail(at, "expected \"hexaform-scene\"");
    });
    int64_t version = 0;
    required(root, "version", "", [&](const json& j, const std::string& at) {
      version = integer(j, at, 0, std::numeric_limits<int32_t>::max());
      if (version != 1 && version != 2)
        fail(at, "unsupported version (this reader knows versions 1 and 2)");
    });
    // Version 2 names the render settings the host knows.
    const bool settingsByName = version >= 2;
    auto doc = std::make_unique<Document>();
    optional(root, "document", "",
             [&](const auto& j, const auto& at) { timeSettings(*doc, j, at); });
    optional(root, "layers", "", [&](const auto& j, const auto& at) {
      eachItem(j, at,
               [&](const auto& l, const auto& lat) { doc->layers.push_back(layer(l, lat)); });
    });
    // Fixed before any object is read, because an object's layer is checked against it.
    layerCount_ = doc->layers.size();
    optional(root, "objects", "",
             [&](const auto& j, const auto& at) { objects(*doc, nullptr, j, at); });
    optional(root, "renderData", "", [&](const auto& j, const auto& at) {
      eachItem(j, at, [&](const auto& r, const auto& rat) {
        doc->addRenderData(renderData(r, rat, settingsByName));
      });
    });
    // The first set is selected when the file names none; an index given in the file then replaces
    // it. The render view below works the same way.
    doc->setActiveRenderData(0);
    optional(root, "activeRenderData", "", [&](const auto& j, const auto& at) {
      doc->setActiveRenderData(index(j, at, doc->renderData().size()));
    });
    optional(root, "views", "", [&](const auto& j, const auto& at) {
      eachItem(j, at, [&](const auto& v, const auto& vat) { doc->addView(view(*doc, v, vat)); });
    });
    doc->setRenderView(0);
    optional(root, "renderView", "", [&](const auto& j, const auto& at) {
      doc->setRenderView(index(j, at, doc->views().size()));
    });
    optional(root, "drivers", "", [&](const auto& j, const auto& at) {
      eachItem(j, at,
               [&](const auto& d, const auto& dat) { doc->drivers.push_back(driver(d, dat)); });
    });
    optional(root, "materials", "", [&](const auto& j, const auto& at) {
      // The material added just before, null for the first. Each new one is handed its
      // predecessor, which carries the order of the file into the document.
      const NamedSettings* pred = nullptr;
      eachItem(j, at, [&](const auto& m, const auto& mat) {
        pred = &doc->addMaterial(namedSettings(m, mat), pred);
      });
    });
    return doc;
  }

 private:
  const ReadOptions& options_;
  // Keyed by the normalised path, so that "a/../b" and "b" share one entry.
  std::map<std::string, std::shared_ptr<const Model>> models_;  // by file
  size_t layerCount_ = 0;
  // Counts over the whole tree, not per list: kMaxListItems limits the children of one parent,
  // this the sum of all levels.
  size_t objectCount_ = 0;

  static size_t index(const json& j, const std::string& at, size_t count) {
    // An empty list has no valid index, so it gets its own message instead of "out of range" for
    // every number.
    if (count == 0) fail(at, "there is nothing to select");
    // Valid from 0 to count - 1: with three views, 0, 1 and 2.
    return static_cast<size_t>(integer(j, at, 0, static_cast<int64_t>(count) - 1));
  }

  // Overwrites just the fields present in the file; the rest keep what a new Document holds. The
  // settings here go by number in both versions.
  static void timeSettings(Document& doc, const json& j, const std::string& at) {
    objectAt(j, at);
    optional(j, "time", at, [&](const auto& v, const auto& a) { doc.time = time(v, a); });
    optional(j, "fps", at, [&](const auto& v, const auto& a) {
      doc.fps = static_cast<int32_t>(integer(v, a, 1, 100000));
    });
    optional(j, "minTime", at, [&](const auto& v, const auto& a) { doc.minTime = time(v, a); });
    optional(j, "maxTime", at, [&](const auto& v, const auto& a) { doc.maxTime = time(v, a); });
    optional(j, "loopMinTime", at,
             [&](const auto& v, const auto& a) { doc.loopMinTime = time(v, a); });
    optional(j, "loopMaxTime", at,
             [&](const auto& v, const auto& a) { doc.loopMaxTime = time(v, a); });
    optional(j, "lod", at, [&](const auto& v, const auto& a) { doc.lod = real(v, a); });
    optional(j, "renderLod", at,
             [&](const auto& v, const auto& a) { doc.renderLod = int32(v, a); });
    optional(j, "mode", at, [&](const auto& v, const auto& a) { doc.mode = int32(v, a); });
    optional(j, "action", at, [&](const auto& v, const auto& a) { doc.action = int32(v, a); });
    optional(j, "settings", at,
             [&](const auto& v, const auto& a) { doc.settings = settings(v, a); });
  }

  static Layer layer(const json& j, const std::string& at) {
    objectAt(j, at);
    Layer l;
    optional(j, "name", at, [&](const auto& v, const auto& a) { l.name = text(v, a); });
    optional(j, "color", at, [&](const auto& v, const auto& a) { l.color = color(v, a); });
    optional(j, "visible", at, [&](const auto& v, const auto& a) { l.visible = boolean(v, a); });
    optional(j, "render", at, [&](const auto& v, const auto& a) { l.render = boolean(v, a); });
    optional(j, "locked", at, [&](const auto& v, const auto& a) { l.locked = boolean(v, a); });
    return l;
  }

  // Reads a list of siblings and, through each object's "children", everything below it. An object
  // sits two brackets deeper than its parent, its own and that of the list. With the top level at
  // depth 3 and 100 as the limit, the deepest possible object is at depth 99, which makes 49
  // levels.
  void objects(Document& doc, Object* parent, const json& j, const std::string& at) {
    eachItem(j, at, [&](const auto& o, const auto& oat) {
      // Counted before the object is made, so the limit holds at the moment of allocation.
      if (++objectCount_ > kMaxObjects) fail(oat, "too many objects");
      stopWhenAsked(options_.stop);
      // The object goes into the document empty and is filled in place, so its children can be
      // attached to it straight away.
      Object& placed = doc.addObject(std::make_unique<Object>(), parent);
      object(placed, o, oat);
      optional(o, "children", oat,
               [&](const auto& c, const auto& cat) { objects(doc, &placed, c, cat); });
    });
  }

  void object(Object& o, const json& j, const std::string& at) {
    // Ahead of the field lookups here and of the one for "children" in objects(), which relies on
    // this check.
    objectAt(j, at);
    optional(j, "name", at, [&](const auto& v, const auto& a) { o.name = text(v, a); });
    optional(j, "type", at, [&](const auto& v, const auto& a) {
      // Leaving the type out gives a null object; an unknown name is refused instead of being read
      // as one.
      auto t = typeFromName(text(v, a));
      if (!t) fail(a, "unknown object type");
      o.type = *t;
    });
    optional(j, "position", at,
             [&](const auto& v, const auto& a) { o.transform.position = vec3(v, a); });
    optional(j, "rotation", at,
             [&](const auto& v, const auto& a) { o.transform.rotation = vec3(v, a); });
    optional(j, "scale", at, [&](const auto& v, const auto& a) { o.transform.scale = vec3(v, a); });
    optional(j, "editorMode", at,
             [&](const auto& v, const auto& a) { o.editorMode = visibilityMode(v, a); });
    optional(j, "renderMode", at,
             [&](const auto& v, const auto& a) { o.renderMode = visibilityMode(v, a); });
    optional(j, "layer", at, [&](const auto& v, const auto& a) {
      // -1 stands for no layer. With three layers the range is -1 to 2.
      o.layer = static_cast<int32_t>(integer(v, a, -1, static_cast<int64_t>(layerCount_) - 1));
    });
    optional(j, "userData", at, [&](const auto& v, const auto& a) {
      eachItem(v, a,
               [&](const auto& u, const auto& uat) { o.userData.push_back(userData(u, uat)); });
    });
    // The parameters are read whatever the object's type is, as ObjectData keeps those of other
    // types too.
    optional(j, "camera", at, [&](const auto& v, const auto& a) { o.camera = camera(v, a); });
    optional(j, "light", at, [&](const auto& v, const auto& a) { o.light = light(v, a); });
    optional(j, "primitive", at,
             [&](const auto& v, const auto& a) { o.primitive = primitive(v, a); });
    optional(j, "material", at, [&](const auto& v, const auto& a) { o.material = material(v, a); });
    optional(j, "mesh", at, [&](const auto& v, const auto& a) { o.mesh = mesh(v, a); });
    optional(j, "tracks", at, [&](const auto& v, const auto& a) {
      eachItem(v, a, [&](const auto& t, const auto& tat) { o.tracks.push_back(track(t, tat)); });
    });
  }

  static UserData userData(const json& j, const std::string& at) {
    objectAt(j, at);
    UserData u;
    optional(j, "id", at, [&](const auto& v, const auto& a) { u.id = int32(v, a); });
    optional(j, "name", at, [&](const auto& v, const auto& a) { u.name = text(v, a); });
    // The one part of an entry that must be there; it is read from the entry itself, where the
    // field is named after its kind.
    u.value = value(j, at);
    optional(j, "choices", at, [&](const auto& v, const auto& a) {
      eachItem(v, a, [&](const auto& c, const auto& cat) { u.choices.push_back(text(c, cat)); });
    });
    return u;
  }

  // Zero is refused too. Used for focal length and sensor width, which have no meaning at zero.
  static double positive(const json& j, const std::string& at) {
    double v = real(j, at);
    if (v <= 0) fail(at, "expected a positive number");
    return v;
  }

  // Serves both a camera object and the editor camera of a view, so the two accept the same fields
  // and limits.
  static CameraParams camera(const json& j, const std::string& at) {
    objectAt(j, at);
    CameraParams c;
    optional(j, "focal", at, [&](const auto& v, const auto& a) { c.focal = positive(v, a); });
    optional(j, "sensorWidth", at,
             [&](const auto& v, const auto& a) { c.sensorWidth = positive(v, a); });
    optional(j, "filmOffsetX", at,
             [&](const auto& v, const auto& a) { c.filmOffsetX = real(v, a); });
    optional(j, "filmOffsetY", at,
             [&](const auto& v, const auto& a) { c.filmOffsetY = real(v, a); });
    return c;
  }

  static LightParams light(const json& j, const std::string& at) {
    objectAt(j, at);
    LightParams l;
    optional(j, "kind", at, [&](const auto& v, const auto& a) {
      // Names are compared exactly, case included. Without a "kind" the light stays a point light.
      std::string k = text(v, a);
      if (k == "point")
        l.kind = LightKind::Point;
      else if (k == "distant")
        l.kind = LightKind::Distant;
      else
        fail(a, "expected \"point\" or \"distant\"");
    });
    optional(j, "color", at, [&](const auto& v, const auto& a) { l.color = color(v, a); });
    optional(j, "intensity", at, [&](const auto& v, const auto& a) { l.intensity = real(v, a); });
    optional(j, "shadow", at, [&](const auto& v, const auto& a) { l.shadow = boolean(v, a); });
    return l;
  }

  static PrimitiveParams primitive(const json& j, const std::string& at) {
    objectAt(j, at);
    PrimitiveParams p;
    optional(j, "radius", at, [&](const auto& v, const auto& a) { p.radius = real(v, a); });
    optional(j, "size", at, [&](const auto& v, const auto& a) { p.size = vec3(v, a); });
    return p;
  }

  static Material material(const json& j, const std::string& at) {
    objectAt(j, at);
    Material m;
    optional(j, "color", at, [&](const auto& v, const auto& a) { m.color = color(v, a); });
    optional(j, "diffuse", at, [&](const auto& v, const auto& a) { m.diffuse = real(v, a); });
    optional(j, "specular", at, [&](const auto& v, const auto& a) { m.specular = real(v, a); });
    return m;
  }

  // Picks among three sources in a fixed order: a model reference, then points in the scene
  // itself, then a mesh file. With both "points" and "file" the points are the mesh and the file
  // name is merely kept as its source.
  Mesh mesh(const json& j, const std::string& at) {
    objectAt(j, at);
    Mesh m;
    if (field(j, "asset")) return assetMesh(j, at);
    optional(j, "file", at, [&](const auto& v, const auto& a) { m.source = text(v, a); });
    const json* points = field(j, "points");
    if (!points && !m.source.empty()) {
      // With file reading off, the mesh keeps its source and has the empty shape, so the reference
      // is not lost.
      if (options_.readMeshFiles) {
        std::string error;
        // A relative source is taken from the scene's folder; an absolute one replaces the folder,
        // as the path operator does.
        if (!importObj(options_.folder / m.source, m, error)) fail(member(at, "file"), error);
      }
      return m;
    }
    MeshShape shape;
    optional(j, "points", at, [&](const auto& v, const auto& a) {
      // The list is flat, three numbers to a point, so its limit is three times that of the
      // points. The general list limit does not apply to it.
      arrayAt(v, a, 3 * kMaxMeshPoints);
      // Checked before the loop, which reads three items at a time and would otherwise run past
      // the end.
      if (v.size() % 3) fail(a, "expected x, y, z for each point");
      for (size_t i = 0; i < v.size(); i += 3)
        shape.points.push_back({real(v[i], item(a, i)), real(v[i + 1], item(a, i + 1)),
                                real(v[i + 2], item(a, i + 2))});
    });
    // Must follow the points, since the indices are checked against the number read. With four
    // points the last valid index is 3; without points the last is -1 and every index is refused.
    optional(j, "triangles", at, [&](const auto& v, const auto& a) {
      arrayAt(v, a, 3 * kMaxMeshTriangles);
      if (v.size() % 3) fail(a, "expected three point indices for each triangle");
      auto last = static_cast<int64_t>(shape.points.size()) - 1;
      for (size_t i = 0; i < v.size(); i += 3) {
        std::array<uint32_t, 3> t{};
        for (size_t k = 0; k < 3; ++k)
          t[k] = static_cast<uint32_t>(integer(v[i + k], item(a, i + k), 0, last));
        shape.triangles.push_back(t);
      }
    });
    // The shape is complete before it is set, because a mesh never changes its shape in place.
    m.setShape(std::move(shape));
    return m;
  }

  // A mesh imported from a model, read again from its file: each file once however many of its
  // nodes the scene shows.
  Mesh assetMesh(const json& j, const std::string& at) {
    Mesh m;
    // The caller has seen that "asset" is there, so this lookup finds it.
    m.asset.file = text(j.at("asset"), member(at, "asset"));
    optional(j, "node", at, [&](const auto& v, const auto& a) { m.asset.node = text(v, a); });
    // The reference is complete at this point, so a read without mesh files still knows the file
    // and the node.
    if (!options_.readMeshFiles) return m;
    const std::filesystem::path file = options_.folder / m.asset.file;
    // Makes an empty entry for a file not met before, or finds the one already there; added tells
    // which. A failed import throws, so no later mesh meets the empty entry.
    auto [known, added] = models_.try_emplace(file.lexically_normal().string());
    if (added) {
      // The stop goes along, as a model can take long to read on its own.
      ModelRead read = readModel(file, options_.stop);
      if (!read.model) fail(member(at, "asset"), "cannot import the model " + read.error);
      known->second = std::move(read.model);
    }
    const ModelNode* node = findNode(*known->second, m.asset.node);
    if (!node || !node->shape)
      fail(member(at, "node"), m.asset.file + " has no mesh at node \"" + m.asset.node + "\"");
    // Meshes that show the same node hold one shape between them, with no copy of the points.
    m.shareShape(node->shape);
    return m;
  }

  static Track track(const json& j, const std::string& at) {
    objectAt(j, at);
    Track t;
    required(j, "channel", at, [&](const auto& v, const auto& a) { t.channel = channel(v, a); });
    optional(j, "keys", at, [&](const auto& v, const auto& a) {
      eachItem(v, a, [&](const auto& k, const auto& kat) {
        Key key = trackKey(k, kat);
        // Refuses an equal time as well as an earlier one. Track::setKey searches by halves and
        // depends on this order, so the keys are not sorted here but must come sorted.
        if (!t.keys.empty() && !(t.keys.back().time < key.time))
          fail(member(kat, "time"), "keys must be in increasing time");
        t.keys.push_back(key);
      });
    });
    return t;
  }

  // Time and value have no sensible default and must be there; the interpolation is linear unless
  // given.
  static Key trackKey(const json& j, const std::string& at) {
    objectAt(j, at);
    Key k;
    required(j, "time", at, [&](const auto& v, const auto& a) { k.time = time(v, a); });
    required(j, "value", at, [&](const auto& v, const auto& a) { k.value = real(v, a); });
    optional(j, "interpolation", at, [&](const auto& v, const auto& a) {
      std::string s = text(v, a);
      if (s == "linear")
        k.interpolation = Interpolation::Linear;
      else if (s == "step")
        k.interpolation = Interpolation::Step;
      else
        fail(a, "expected \"linear\" or \"step\"");
    });
    return k;
  }

  // Each entry keyed by number; with byName, a render setting the host knows may go by name.
  static Settings settings(const json& j, const std::string& at, bool byName = false) {
    Settings s;
    eachItem(j, at, [&](const auto& e, const auto& eat) {
      objectAt(e, eat);
      // Without byName a "name" field has no effect and the entry needs its "key". This is how
      // version 1 files and the settings of materials, video posts and multipasses are read.
      const bool named = byName && field(e, "name");
      if (named && field(e, "key")) fail(eat, "both a key and a name");
      const char* by = named ? "name" : "key";
      int32_t key = 0;
      required(e, by, eat, [&](const auto& k, const auto& kat) {
        key = named ? namedSettingKey(k, kat) : int32(k, kat);
      });
      // Compares the resolved keys, so "width" by name and RS_WIDTH by number count as the same
      // setting. The place names the field that was used.
      if (s.find(key)) fail(member(eat, by), std::string(by) + " appears twice");
      s.set(key, value(e, eat));
    });
    return s;
  }

  // Shared by materials, video posts and multipasses. Both fields may be absent, which leaves the
  // default name and no settings.
  static NamedSettings namedSettings(const json& j, const std::string& at) {
    objectAt(j, at);
    NamedSettings n;
    optional(j, "name", at, [&](const auto& v, const auto& a) { n.name = text(v, a); });
    optional(j, "settings", at, [&](const auto& v, const auto& a) { n.settings = settings(v, a); });
    return n;
  }

  static std::list<NamedSettings> namedSettingsList(const json& j, const std::string& at) {
    std::list<NamedSettings> list;
    eachItem(j, at, [&](const auto& e, const auto& eat) { list.push_back(namedSettings(e, eat)); });
    return list;
  }

  static RenderData renderData(const json& j, const std::string& at, bool settingsByName) {
    objectAt(j, at);
    // Starts with an empty container, not with RenderData::defaults(), so a setting that the file
    // leaves out stays absent.
    RenderData r;
    optional(j, "name", at, [&](const auto& v, const auto& a) { r.name = text(v, a); });
    optional(j, "settings", at,
             [&](const auto& v, const auto& a) { r.settings = settings(v, a, settingsByName); });
    optional(j, "videoPosts", at,
             [&](const auto& v, const auto& a) { r.videoPosts = namedSettingsList(v, a); });
    optional(j, "multipasses", at,
             [&](const auto& v, const auto& a) { r.multipasses = namedSettingsList(v, a); });
    return r;
  }

  static View view(const Document& doc, const json& j, const std::string& at) {
    objectAt(j, at);
    View v;
    optional(j, "name", at, [&](const auto& x, const auto& a) { v.name = text(x, a); });
    optional(j, "camera", at,
             [&](const auto& x, const auto& a) { v.camera = objectByPath(doc, x, a); });
    optional(j, "editorPosition", at,
             [&](const auto& x, const auto& a) { v.editorTransform.position = vec3(x, a); });
    optional(j, "editorRotation", at,
             [&](const auto& x, const auto& a) { v.editorTransform.rotation = vec3(x, a); });
    optional(j, "editorCamera", at,
             [&](const auto& x, const auto& a) { v.editorCamera = camera(x, a); });
    return v;
  }

  // An object named by its indices: top level, then children.
  static Object* objectByPath(const Document& doc, const json& j, const std::string& at) {
    // An object cannot lie deeper than the nesting limit, so a longer path could not name one.
    arrayAt(j, at, kMaxJsonNesting);
    if (j.empty()) fail(at, "expected an object path [index, child index, ...]");
    const std::vector<std::unique_ptr<Object>>* list = &doc.objects();
    Object* o = nullptr;
    // Each index picks from the current list, and the object found supplies the next: [2, 0] is
    // the first child of the third top-level object.
    for (size_t i = 0; i < j.size(); ++i) {
      // Tested apart from the range, so that going below an object without children is reported as
      // such.
      if (list->empty()) fail(item(at, i), "no such object");
      o = (*list)[static_cast<size_t>(
                      integer(j[i], item(at, i), 0, static_cast<int64_t>(list->size()) - 1))]
              .get();
      list = &o->children();
    }
    return o;
  }

  // Objects are named by plain text here and not looked up, so a driver may name an object that
  // the document does not have.
  static Driver driver(const json& j, const std::string& at) {
    objectAt(j, at);
    Driver d;
    // Read before the inputs, whose allowed number depends on it, wherever the two stand in the
    // file.
    required(j, "kind", at, [&](const auto& v, const auto& a) {
      std::string k = text(v, a);
      if (k == "linear")
        d.kind = DriverKind::Linear;
      else if (k == "equals")
        d.kind = DriverKind::Equals;
      else if (k == "product")
        d.kind = DriverKind::Product;
      else
        fail(a, "expected \"linear\", \"equals\" or \"product\"");
    });
    required(j, "inputs", at, [&](const auto& v, const auto& a) {
      eachItem(v, a, [&](const auto& in, const auto& iat) {
        objectAt(in, iat);
        DriverInput i;
        optional(in, "object", iat, [&](const auto& x, const auto& xa) { i.object = text(x, xa); });
        required(in, "channel", iat,
                 [&](const auto& x, const auto& xa) { i.channel = channel(x, xa); });
        optional(in, "power", iat, [&](const auto& x, const auto& xa) { i.power = real(x, xa); });
        d.inputs.push_back(std::move(i));
      });
      // A product takes one input or more, while linear and equals work on a single one. An empty
      // list is therefore refused for every kind.
      if (d.kind == DriverKind::Product ? d.inputs.empty() : d.inputs.size() != 1)
        fail(a, d.kind == DriverKind::Product ? "expected at least one input"
                                              : "expected exactly one input");
    });
    // A target must name its object, whereas an input may leave it out.
    required(j, "targets", at, [&](const auto& v, const auto& a) {
      eachItem(v, a, [&](const auto& t, const auto& tat) {
        objectAt(t, tat);
        DriverTarget target;
        required(t, "object", tat,
                 [&](const auto& x, const auto& xa) { target.object = text(x, xa); });
        required(t, "channel", tat,
                 [&](const auto& x, const auto& xa) { target.channel = channel(x, xa); });
        optional(t, "scale", tat,
                 [&](const auto& x, const auto& xa) { target.scale = real(x, xa); });
        optional(t, "offset", tat,
                 [&](const auto& x, const auto& xa) { target.offset = real(x, xa); });
        d.targets.push_back(std::move(target));
      });
    });
    optional(j, "equals", at, [&](const auto& v, const auto& a) { d.equals = real(v, a); });
    optional(j, "then", at, [&](const auto& v, const auto& a) { d.then = real(v, a); });
    optional(j, "otherwise", at, [&](const auto& v, const auto& a) { d.otherwise = real(v, a); });
    return d;
  }
};

// The parser's message without its exception tag, and with the text it last read (all the rest
// of the file after an unclosed quote) cut short: "parse error at line 3, column 7: ...".
std::string parserMessage(const json::exception& e) {
  std::string what = e.what();
  // The library starts its messages with a tag in square brackets; this cuts everything up to and
  // including the bracket and the space after it.
  if (const auto tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
  constexpr std::string_view kLastRead = "last read: '";
  const auto quoted = what.find(kLastRead);
  if (quoted == std::string::npos) return what;
  const auto from = quoted + kLastRead.size();
  // Leaves the closing quote out of the excerpt, since one is added again at the end. If the
  // message does not end in a quote, all the rest goes through the excerpt.
  const auto to = what.ends_with('\'') ? what.size() - 1 : what.size();
  return what.substr(0, from) + excerpt(std::string_view(what).substr(from, to - from)) + "'";
}

}  // namespace

ReadResult readScene(std::string_view text, const ReadOptions& options) {
  try {
    // The cheapest check comes first, and each later step works on input already bounded: the size
    // limits the scan, and the scan limits what the parser may build.
    if (text.size() > kMaxSceneBytes) fail("", "file too large");
    checkShape(text);
    json root = parse(text, options.stop);
    // The document is passed on only when it is complete; on every path below it is null and the
    // error says why.
    return {Reader(options).document(root), {}};
  } catch (const Fault& f) {
    return {nullptr, f.message};
  } catch (const json::exception& e) {
    return {nullptr, "syntax: " + parserMessage(e)};
  } catch (const std::bad_alloc&) {
    // The limits allow large scenes, so memory can still run out; this becomes an ordinary failed
    // read instead of ending the program.
    return {nullptr, "document: out of memory"};
  }
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  // Made absolute before the file name is cut off, as a bare "a.hxf" has an empty parent. From
  // /work, "shots/../a.hxf" gives /work. If no absolute path can be had, the path is used as
  // given.
  return (ec ? file : absolute).lexically_normal().parent_path();
}

ReadResult loadScene(const std::filesystem::path& file, const disk::StopCheck& stop) {
  // The size limit goes to the file reader too, so an oversized file is refused there instead of
  // being passed to readScene.
  disk::FileRead read = disk::readWholeFile(file, kMaxSceneBytes, stop);
  if (read.status == disk::FileRead::TooLarge) return {nullptr, file.string() + ": file too large"};
  if (read.status == disk::FileRead::Stopped) return {nullptr, file.string() + ": stopped"};
  if (read.status == disk::FileRead::Failed)
    return {nullptr, file.string() + ": cannot read: " + read.reason};
  const std::string& text = read.text;

  ReadOptions options;
  // Used during this read alone, so it may stay relative; the document itself gets the absolute
  // folder from folderOf.
  options.folder = file.parent_path();
  options.stop = stop;
  ReadResult result = readScene(text, options);
  if (!result.document) return {nullptr, file.string() + ": " + result.error};
  // Set after the read, because the text itself does not know what file it came from.
  result.document->name = file.filename().string();
  result.document->folder = folderOf(file);
  return result;
}

}  // namespace hexaform::scene
