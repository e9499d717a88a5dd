/*
 * Checks that a scene document survives saving and loading, and that text which breaks the format
 * is refused with an error naming the place. The round trips save a document into a temporary
 * folder and compare the reloaded one with it, while the format tests mostly wrap JSON fragments
 * in a common header and pass them straight to the reader. A failed read gives a null document and
 * a message, and many tests pin the wording of that message. Two tests load scenes from the source
 * tree, so they depend on the contents of those files as well as on the code.
 */
#include "scene/scene_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "fixtures.h"

namespace hexaform::scene {
namespace {

namespace fs = std::filesystem;
using testing::expectSameDocument;
using testing::richDocument;
using testing::TempFolder;

// Saving also changes the document in memory: it takes the name and folder of the file and loses
// its changed flag. The reload is checked twice, field by field and by writing it again.
TEST(SceneFile, SaveThenLoadKeepsEverything) {
  TempFolder dir;
  auto doc = richDocument();
  // Set beforehand so that the check below shows the save clearing it.
  doc->changed = true;
  std::string error;
  ASSERT_TRUE(saveScene(*doc, dir.path() / "rich.hxf", error)) << error;
  EXPECT_EQ(doc->name, "rich.hxf");
  EXPECT_EQ(doc->folder, dir.path());
  EXPECT_FALSE(doc->changed);
  // A finished save leaves no file with the extra ending beside the scene.
  EXPECT_FALSE(fs::exists(dir.path() / "rich.hxf.saving"));

  auto loaded = loadScene(dir.path() / "rich.hxf");
  ASSERT_TRUE(loaded.document) << loaded.error;
  expectSameDocument(*doc, *loaded.document);
  // expectSameDocument leaves out the name and folder, so the path is checked on its own.
  EXPECT_EQ(loaded.document->filePath(), dir.path() / "rich.hxf");
  // Equal text also catches a difference that the field comparison does not look at, and shows
  // that writing a loaded scene again changes nothing.
  EXPECT_EQ(writeScene(*loaded.document).text, writeScene(*doc).text);
}

// The Pyramid's mesh comes from a file named in the scene. After a save into another folder, that
// name must still lead to the same mesh when the copy is loaded from there.
TEST(SceneFile, MeshFilesStayReachableWhenSavedElsewhere) {
  TempFolder dir;
  auto demo = loadScene(testing::sourceFile("examples/demo.hxf"));
  ASSERT_TRUE(demo.document) << demo.error;
  // A reference into the first document, not a copy, so that document must stay alive until the
  // last comparison.
  const Mesh& read = demo.document->findObject("Pyramid")->mesh;
  // Four base corners and the tip make 5 points; four sides and the two halves of the base make 6
  // triangles.
  EXPECT_EQ(read.points().size(), 5u);
  EXPECT_EQ(read.triangles().size(), 6u);  // the square base in two

  std::string error;
  ASSERT_TRUE(saveScene(*demo.document, dir.path() / "copy.hxf", error)) << error;
  // Even after a save to a folder outside the source tree, the document in memory holds no
  // absolute path.
  EXPECT_FALSE(demo.document->findObject("Pyramid")->mesh.source.starts_with("/"));
  auto again = loadScene(dir.path() / "copy.hxf");
  ASSERT_TRUE(again.document) << again.error;
  EXPECT_EQ(again.document->findObject("Pyramid")->mesh.points(), read.points());
}

// JSON has no way to write NaN or infinity, so the save has to fail rather than store something
// else in place of the value.
TEST(SceneFile, SaveRefusesNumbersThatAreNotFinite) {
  TempFolder dir;
  auto doc = richDocument();
  doc->findObject("Ball")->primitive.radius = std::numeric_limits<double>::quiet_NaN();
  std::string error;
  EXPECT_FALSE(saveScene(*doc, dir.path() / "bad.hxf", error));
  // Ball is objects[1] because the index counts top-level objects only: Group is 0, and its two
  // children are numbered in a list of their own.
  EXPECT_EQ(error, (dir.path() / "bad.hxf").string() +
                       ": objects[1].primitive.radius: not a finite number");
  // A refused save must not leave a file at the target.
  EXPECT_FALSE(fs::exists(dir.path() / "bad.hxf"));
}

// Puts top-level members after the format and version, so a case spells out only what it is about.
// An empty body drops the comma too, as JSON allows none before the closing brace. The body goes
// in unchecked, which lets a case pass broken text such as an unclosed string.
std::string scene(const std::string& body, int version = 1) {
  return R"({"format": "hexaform-scene", "version": )" + std::to_string(version) +
         (body.empty() ? "" : ", " + body) + "}";
}

// The shortened form serves syntax errors, whose remaining words come from the JSON library.
struct BadCase {
  const char* what;
  std::string text;
  std::string message;  // the whole message, or its start when it ends in "..."
};

// Errors in well-formed JSON start with the path to the value, counting from 0. Some cases put a
// valid empty entry first, so that objects[1] or materials[1] shows the index being counted.
// Settings may be given by name from version 2 on, and only in render data. A name and a key for
// the same setting, such as width and 5008, count as a duplicate.
TEST(SceneFile, RejectsMalformedInputNamingThePlace) {
  // Columns in the syntax messages include the header that scene() writes, so changing it moves
  // them. In the last two cases 65 characters come before the text of the name: the first bad byte
  // is at column 66, and 1048576 letters, the closing brace and the end of the input bring the
  // missing quote to 1048643.
  const BadCase cases[] = {
      {"not json", "hexaform", "syntax: parse error at line 1, column 1..."},
      {"empty", "", "syntax: ..."},
      {"number too large", scene(R"("document": {"lod": 1e999})"), "syntax: ..."},
      {"top level array", "[]", "document: expected an object"},
      {"other format", R"({"format": "other", "version": 1})",
       R"(format: expected "hexaform-scene")"},
      {"no version", R"({"format": "hexaform-scene"})", "version: missing"},
      {"later version", R"({"format": "hexaform-scene", "version": 3})",
       "version: unsupported version (this reader knows versions 1 and 2)"},
      {"a named setting in version 1",
       scene(R"("renderData": [{"settings": [{"name": "width", "int": 1}]}])"),
       "renderData[0].settings[0].key: missing"},
      {"an unknown setting name",
       scene(R"("renderData": [{"settings": [{"name": "widht", "int": 1}]}])", 2),
       R"(renderData[0].settings[0].name: unknown render setting "widht")"},
      {"a setting with a key and a name",
       scene(R"("renderData": [{"settings": [{"name": "width", "key": 5008, "int": 1}]}])", 2),
       "renderData[0].settings[0]: both a key and a name"},
      {"a setting by name and by key",
       scene(
           R"("renderData": [{"settings": [{"key": 5008, "int": 1}, {"name": "width", "int": 2}]}])",
           2),
       "renderData[0].settings[1].name: name appears twice"},
      {"a material setting by name",
       scene(R"("materials": [{"settings": [{"name": "width", "int": 1}]}])", 2),
       "materials[0].settings[0].key: missing"},
      {"camera focal text", scene(R"("objects": [{}, {"camera": {"focal": "wide"}}])"),
       "objects[1].camera.focal: expected a number"},
      {"camera focal negative", scene(R"("objects": [{"camera": {"focal": -35}}])"),
       "objects[0].camera.focal: expected a positive number"},
      {"child position", scene(R"("objects": [{"children": [{"position": [0, 0, "x"]}]}])"),
       "objects[0].children[0].position[2]: expected a number"},
      {"position too short", scene(R"("objects": [{"position": [0, 0]}])"),
       "objects[0].position: expected [x, y, z]"},
      {"zero denominator", scene(R"("document": {"time": [1, 0]})"),
       "document.time[1]: denominator must be positive"},
      {"negative denominator", scene(R"("document": {"maxTime": [1, -25]})"),
       "document.maxTime[1]: denominator must be positive"},
      {"fractional numerator", scene(R"("document": {"time": [0.5, 1]})"),
       "document.time[0]: expected an integer"},
      {"huge numerator", scene(R"("document": {"time": [18446744073709551615, 1]})"),
       "document.time[0]: out of range"},
      {"fps beyond int", scene(R"("document": {"fps": 10000000000})"),
       "document.fps: out of range"},
      {"unknown type", scene(R"("objects": [{"type": "teapot"}])"),
       "objects[0].type: unknown object type"},
      {"editor mode 3", scene(R"("objects": [{"editorMode": 3}])"),
       "objects[0].editorMode: out of range"},
      {"layer without layers", scene(R"("objects": [{"layer": 0}])"),
       "objects[0].layer: out of range"},
      {"long name", scene(R"("objects": [{"name": ")" + std::string(5000, 'a') + R"("}])"),
       "objects[0].name: string too long"},
      {"user data without value", scene(R"("objects": [{"userData": [{"name": "Switch"}]}])"),
       "objects[0].userData[0]: expected a value (int, real, string, path or time)"},
      {"user data with two values", scene(R"("objects": [{"userData": [{"int": 1, "real": 2}]}])"),
       "objects[0].userData[0]: more than one value"},
      {"keys out of order",
       scene(
           R"("objects": [{"tracks": [{"channel": "position.x", "keys": [{"time": [2, 1], "value": 0}, {"time": [1, 1], "value": 1}]}]}])"),
       "objects[0].tracks[0].keys[1].time: keys must be in increasing time"},
      {"unknown channel", scene(R"("objects": [{"tracks": [{"channel": "position.w"}]}])"),
       R"(objects[0].tracks[0].channel: unknown channel "position.w")"},
      {"key without value",
       scene(R"("objects": [{"tracks": [{"channel": "scale.x", "keys": [{"time": [0, 1]}]}]}])"),
       "objects[0].tracks[0].keys[0].value: missing"},
      {"triangle beyond points",
       scene(
           R"("objects": [{"mesh": {"points": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 3]}}])"),
       "objects[0].mesh.triangles[2]: out of range"},
      {"points not in threes", scene(R"("objects": [{"mesh": {"points": [0, 0]}}])"),
       "objects[0].mesh.points: expected x, y, z for each point"},
      {"settings key twice",
       scene(R"("renderData": [{"settings": [{"key": 5008, "int": 1}, {"key": 5008, "int": 2}]}])"),
       "renderData[0].settings[1].key: key appears twice"},
      {"material settings key twice",
       scene(R"("materials": [{}, {"settings": [{"key": 1, "int": 1}, {"key": 1, "real": 2}]}])"),
       "materials[1].settings[1].key: key appears twice"},
      {"material not an object", scene(R"("materials": [3])"), "materials[0]: expected an object"},
      {"video post name", scene(R"("renderData": [{"videoPosts": [{"name": 3}]}])"),
       "renderData[0].videoPosts[0].name: expected a string"},
      {"multipass value", scene(R"("renderData": [{"multipasses": [{"settings": [{"key": 1}]}]}])"),
       "renderData[0].multipasses[0].settings[0]: expected a value (int, real, string, path or "
       "time)"},
      {"active render data missing", scene(R"("renderData": [{}], "activeRenderData": 1)"),
       "activeRenderData: out of range"},
      {"view camera beyond objects", scene(R"("objects": [{}], "views": [{"camera": [0, 0]}])"),
       "views[0].camera[1]: no such object"},
      {"driver with two inputs",
       scene(
           R"("drivers": [{"kind": "linear", "inputs": [{"channel": "scale.x"}, {"channel": "scale.y"}], "targets": []}])"),
       "drivers[0].inputs: expected exactly one input"},
      {"driver of unknown kind", scene(R"("drivers": [{"kind": "sine"}])"),
       R"(drivers[0].kind: expected "linear", "equals" or "product")"},
      {"deep nesting", scene(R"("objects": )" + std::string(200, '[') + std::string(200, ']')),
       "document: nested too deeply"},
      {"NUL in a name", scene(R"("objects": [{"name": "Ba\u0000ll"}])"),
       "objects[0].name: a NUL character in the string"},
      {"NUL in a path",
       scene(R"("renderData": [{"settings": [{"key": 5008, "path": "o9/de\u0000mo.png"}]}])"),
       "renderData[0].settings[0].path: a NUL character in the string"},
      {"NUL in a mesh file",
       scene(R"("objects": [{"type": "mesh", "mesh": {"file": "a\u0000.obj"}}])"),
       "objects[0].mesh.file: a NUL character in the string"},
      {"unclosed string", scene(R"("objects": [{"name": ")" + std::string(1 << 20, 'a')),
       "syntax: parse error at line 1, column 1048643: syntax error while parsing value - invalid "
       "string: missing closing quote; last read: '\"" +
           std::string(39, 'a') + "...'"},
      {"not UTF-8", scene("\"objects\": [{\"name\": \"\xFF\xFE\"}]"),
       "syntax: parse error at line 1, column 66: syntax error while parsing value - invalid "
       "string: ill-formed UTF-8 byte; last read: '\"\\xFF'"},
  };
  for (const BadCase& c : cases) {
    ReadResult r = readScene(c.text);
    // One bad value refuses the whole scene; no partly filled document comes back.
    EXPECT_EQ(r.document, nullptr) << c.what;
    // The unclosed string message ends in dots followed by a quote mark, so it does not count as
    // shortened and is compared whole.
    if (c.message.ends_with("..."))
      EXPECT_TRUE(r.error.starts_with(c.message.substr(0, c.message.size() - 3)))
          << c.what << ": " << r.error;
    else
      EXPECT_EQ(r.error, c.message) << c.what;
  }
}

// Version 2 writes the render settings the host knows by name and keeps a plug-in's own by key;
// version 1 files, keyed by number throughout, read as the same settings.
TEST(SceneFile, RenderSettingsGoByNameAndVersionOneStillReads) {
  auto doc = std::make_unique<Document>();
  // The defaults supply the settings not set here, such as the height of 240 and the range from
  // 0/30 to 90/30, so changing them also changes the lists below.
  RenderData rd = RenderData::defaults();
  rd.settings.set(RS_WIDTH, int32_t{640});
  rd.settings.set(RS_PATH, FilePath{"out/shot.png"});
  rd.settings.set(RS_SAMPLES, int32_t{16});
  rd.settings.set(1027000, int32_t{7});  // a plug-in's own
  doc->addRenderData(std::move(rd));
  doc->setActiveRenderData(0);
  // Parsed again so that spacing and the order of members within an object do not matter. The
  // order of the settings array does: it is expected by ascending key, with the plug-in's 1027000
  // last.
  const nlohmann::json written = nlohmann::json::parse(writeScene(*doc).text);
  EXPECT_EQ(written["version"], 2);
  const nlohmann::json expected = nlohmann::json::parse(R"([
      {"name": "width", "int": 640}, {"name": "height", "int": 240},
      {"name": "frameMode", "int": 1}, {"name": "from", "time": [0, 30]},
      {"name": "to", "time": [90, 30]}, {"name": "fps", "real": 30.0},
      {"name": "path", "path": "out/shot.png"}, {"name": "step", "int": 1},
      {"name": "samples", "int": 16}, {"key": 1027000, "int": 7}])");
  EXPECT_EQ(written["renderData"][0]["settings"], expected);

  // The same ten settings in the same order, with each name replaced by its number: 5008 for
  // width, 5009 for height, and so on to 5900 for samples.
  const std::string keyed = R"([
      {"key": 5008, "int": 640}, {"key": 5009, "int": 240}, {"key": 5016, "int": 1},
      {"key": 5017, "time": [0, 30]}, {"key": 5018, "time": [90, 30]}, {"key": 5020, "real": 30.0},
      {"key": 5041, "path": "out/shot.png"}, {"key": 5081, "int": 1}, {"key": 5900, "int": 16},
      {"key": 1027000, "int": 7}])";
  // Version 2 accepts both spellings, so a file may still give a known setting by number. Names
  // under version 1 are left out here because the reader refuses them, as a case above checks.
  for (const auto& [version, settings] :
       {std::pair{1, keyed}, std::pair{2, keyed}, std::pair{2, expected.dump()}}) {
    ReadResult r = readScene(scene(R"("renderData": [{"settings": )" + settings + "}]", version));
    ASSERT_TRUE(r.document) << version << ": " << r.error;
    // The text read here names no active render data, so this also relies on the reader making the
    // only entry active.
    EXPECT_EQ(r.document->activeRenderData()->settings, doc->activeRenderData()->settings)
        << "version " << version << ", " << settings;
  }
}

// The error puts the scene file first, then the place inside it, then the reason. Only the start
// is compared, so what follows the words "cannot read" is left open.
TEST(SceneFile, MissingMeshFileIsNamedWithItsPlace) {
  TempFolder dir;
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before loadScene opens it.
  std::ofstream(dir.path() / "scene.hxf")
      << scene(R"("objects": [{"type": "mesh", "mesh": {"file": "gone.obj"}}])");
  auto r = loadScene(dir.path() / "scene.hxf");
  EXPECT_EQ(r.document, nullptr);
  EXPECT_TRUE(r.error.starts_with((dir.path() / "scene.hxf").string() +
                                  ": objects[0].mesh.file: cannot read "))
      << r.error;
}

// Empty entries are valid, and with no index given the reader still has to choose an active render
// data and a render view.
TEST(SceneFile, AMinimalSceneTakesTheDefaults) {
  auto r = readScene(scene(R"("objects": [{"name": "Lone"}], "renderData": [{}], "views": [{}])"));
  ASSERT_TRUE(r.document) << r.error;
  // The text has no document member at all, so this value comes from the model's defaults.
  EXPECT_EQ(r.document->fps, 30);
  EXPECT_EQ(r.document->findObject("Lone")->editorMode, MODE_UNDEF);
  EXPECT_NE(r.document->activeRenderData(), nullptr);
  EXPECT_NE(r.document->renderView(), nullptr);
}

// Pins the names, counts and values expected in two scene files of the source tree; an edit to
// either file may need a change here.
TEST(SceneFile, RigAndDemoLoad) {
  auto rig = loadScene(testing::sourceFile("res/oculane.hxf"));
  ASSERT_TRUE(rig.document) << rig.error;
  const Document& r = *rig.document;
  const Object* control = r.findObject("World Oculane Control");
  ASSERT_NE(control, nullptr);
  // ASSERT rather than EXPECT, because the lines below dereference the result and a null would
  // crash the test program.
  ASSERT_NE(control->findUserData("Switch"), nullptr);
  EXPECT_EQ(control->findUserData("Switch")->value, Value(int32_t{0}));
  EXPECT_EQ(control->findUserData("Switch")->choices, (std::vector<std::string>{"Off", "On"}));
  EXPECT_NE(r.findObject("Oculane Frame"), nullptr);
  // The cameras are numbered from 1. Together with the check that number 9 is missing, this fixes
  // their count at eight.
  for (int n = 1; n <= 8; ++n) {
    const Object* cam = r.findObject("Oculane Camera " + std::to_string(n));
    ASSERT_NE(cam, nullptr) << n;
    EXPECT_EQ(cam->type, ObjectType::Camera);
    EXPECT_EQ(cam->transform.rotation, Vec3{});  // parallel
  }
  EXPECT_EQ(r.findObject("Oculane Camera 9"), nullptr);

  auto demo = loadScene(testing::sourceFile("examples/demo.hxf"));
  ASSERT_TRUE(demo.document) << demo.error;
  const RenderData* rd = demo.document->activeRenderData();
  ASSERT_NE(rd, nullptr);
  EXPECT_EQ(rd->settings.getInt(RS_WIDTH), 320);
  EXPECT_EQ(rd->settings.getInt(RS_HEIGHT), 180);
  EXPECT_EQ(rd->settings.getInt(RS_FRAMEMODE), FRAME_MODE_MANUAL);
  // 10/25 is 0.4 s, or frame 10 at 25 frames per second.
  EXPECT_EQ(rd->settings.getTime(RS_FRAMETO), Time(10, 25));
  EXPECT_EQ(rd->settings.getPath(RS_PATH).text, "out/demo.png");
  // Compared as pointers: the view must refer to the object in the loaded tree itself, not to a
  // copy of it.
  EXPECT_EQ(demo.document->renderView()->camera, demo.document->findObject("Demo Camera"));
}

}  // namespace
}  // namespace hexaform::scene
