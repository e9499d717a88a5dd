// Nodes made by type, the highest object of a type, and how visible an object renders.
#include <cmath>
#include <limits>

#include "document_fixture.h"
#include "hosting/nodes.h"

namespace {

namespace scene = hexaform::scene;
using hexaform::NodeKind;

// Checks three questions asked by object or node type: which node a type number makes, which
// object of a type is nearest the top, and how visible an object is in a render. Scenes are built
// directly from the host's scene classes, opened in the host, and then asked about through the
// probe functions by handle. The helpers create objects with given modes and turn a found handle
// into a name for comparison.
class ByType : public DocumentProbeTest {
 protected:
  std::unique_ptr<scene::Object> object(const char* name, scene::ObjectType type,
                                        int32 editorMode = MODE_UNDEF,
                                        int32 renderMode = MODE_UNDEF) {
    auto o = std::make_unique<scene::Object>(name, type);
    o->editorMode = editorMode;
    o->renderMode = renderMode;
    return o;
  }
  // Null means that no object of the type is seen. editor chooses between the editor's modes and
  // the render modes.
  HxfNode* highest(HxfNode* doc, int32 type, bool editor) {
    return fn<HxfNode*(HxfNode*, int32, Bool)>("probe_highest")(doc, type, editor);
  }
  std::string highestName(HxfNode* doc, int32 type, bool editor) {
    HxfNode* found = highest(doc, type, editor);
    // A null handle is turned into a text here, since probe_name calls a member through the handle
    // it gets.
    return found ? name(found) : "(none)";
  }
};

TEST_F(ByType, EachTypeMakesANodeOfItsKindOwnedByTheCaller) {
  struct Case {
    int32 type;
    NodeKind kind;
    // The object types form a run that starts at OBJECT_TYPE_NULL; the first, second and last of
    // it are tried.
    const char* typeName;
  } cases[] = {{OBJECT_TYPE_NULL, NodeKind::Object, "null"},
               {OBJECT_TYPE_NULL + 1, NodeKind::Object, "camera"},
               {OBJECT_TYPE_NULL + OBJECT_TYPE_COUNT - 1, NodeKind::Object, "mesh"},
               {NODE_TYPE_DOCUMENT, NodeKind::Document, "Document"},
               {NODE_TYPE_RENDERDATA, NodeKind::RenderData, "Render Settings"},
               {NODE_TYPE_LAYER, NodeKind::Layer, "Layer"},
               {NODE_TYPE_MATERIAL, NodeKind::Material, "Material"},
               {NODE_TYPE_VIDEOPOST, NodeKind::VideoPost, "Video Post"},
               {NODE_TYPE_MULTIPASS, NodeKind::Multipass, "Multipass"}};
  auto alloc = fn<HxfNode*(int32)>("probe_alloc_node");
  for (const Case& c : cases) {
    HxfNode* node = alloc(c.type);
    ASSERT_NE(node, nullptr) << c.type;
    EXPECT_EQ(hexaform::Nodes::of(node)->kind, c.kind) << c.type;
    EXPECT_EQ(text<HxfNode*>("probe_type_name", node), c.typeName) << c.type;
    // A fresh node belongs to no document until it is inserted. The check leaves out the document
    // node itself.
    if (c.kind != NodeKind::Document) {
      EXPECT_EQ(hexaform::Nodes::of(node)->document, nullptr) << c.type << " is in no document";
    }
    // The caller owns the node, so it is given back here whatever its kind.
    fn<void(HxfNode*)>("probe_free_node")(node);
  }
  // The numbers just outside both ends of the object types and of the other node types, along with
  // 0 and -1, must make nothing.
  for (int32 type : {0, -1, OBJECT_TYPE_NULL - 1, OBJECT_TYPE_NULL + OBJECT_TYPE_COUNT,
                     NODE_TYPE_DOCUMENT - 1, NODE_TYPE_MULTIPASS + 1})
    EXPECT_EQ(alloc(type), nullptr) << type;
}

// Cameras at three depths. At the top one hidden everywhere; in the second level one under a
// group switched off for renders, one switched back on below it, and one reached late in tree
// order; one deep below the first top object.
TEST_F(ByType, TheHighestObjectIsNearestTheTopOfThoseSeen) {
  auto doc = std::make_unique<scene::Document>();
  auto holder = object("Holder", scene::ObjectType::Null);
  auto middle = object("Middle", scene::ObjectType::Null);
  middle->addChild(object("Deep, first in order", scene::ObjectType::Camera));
  holder->addChild(std::move(middle));
  doc->addObject(std::move(holder));
  doc->addObject(object("Hidden", scene::ObjectType::Camera, MODE_OFF, MODE_OFF));
  auto group = object("Group", scene::ObjectType::Null, MODE_UNDEF, MODE_OFF);
  group->addChild(object("Under the group", scene::ObjectType::Camera));
  group->addChild(object("Back on", scene::ObjectType::Camera, MODE_OFF, MODE_ON));
  doc->addObject(std::move(group));
  auto late = object("Late", scene::ObjectType::Null);
  late->addChild(object("Second level, late", scene::ObjectType::Camera));
  doc->addObject(std::move(late));
  doc->addObject(object("Ball", scene::ObjectType::Sphere, MODE_UNDEF, MODE_OFF));
  // The document moves into the host, so from here on it is reached by the handle.
  host.documents().open(std::move(doc));
  HxfNode* d = host.activeDocument();

  const int32 camera = OBJECT_TYPE_NULL + 1, sphere = OBJECT_TYPE_NULL + 3;
  // Hidden is at the top but off in the editor. On the second level the group comes before Late,
  // and its render mode does not matter here. The deep camera loses although it is first in tree
  // order.
  EXPECT_EQ(highestName(d, camera, true), "Under the group");
  // The group's off mode hides the first camera under it, while Back on has its own on mode, which
  // wins over the group. Late is on the same level but comes later.
  EXPECT_EQ(highestName(d, camera, false), "Back on");
  EXPECT_EQ(highestName(d, OBJECT_TYPE_NULL, true), "Holder");
  EXPECT_EQ(highestName(d, OBJECT_TYPE_NULL, false), "Holder");
  EXPECT_EQ(highestName(d, sphere, true), "Ball");
  EXPECT_EQ(highestName(d, sphere, false), "(none)") << "the only sphere does not render";
  EXPECT_EQ(highestName(d, OBJECT_TYPE_NULL + 2, true), "(none)") << "no light";
  // Numbers that are no object type find nothing, and neither does a call without a document.
  EXPECT_EQ(highest(d, 0, true), nullptr);
  EXPECT_EQ(highest(d, NODE_TYPE_MATERIAL, true), nullptr);
  EXPECT_EQ(fn<HxfNode*(int32)>("probe_highest_of_no_document")(camera), nullptr);
}

TEST_F(ByType, AnObjectsOwnRenderModeDecidesItsVisibilityElseTheParentsDoes) {
  auto& doc = host.documents().open(std::make_unique<scene::Document>());
  // The reference reaches the scene object itself, so the loop can change its mode while op stays
  // the same handle.
  scene::Object& ball = doc.addObject(object("Ball", scene::ObjectType::Sphere));
  HxfNode* op = search(host.activeDocument(), "Ball");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // On gives 1 and off gives 0 whatever the parent has. Undefined takes the parent's value, held
  // to the range 0 to 1: 7 becomes 1 and -3 becomes 0. A NaN must become 0; since it fails all
  // comparisons, a plain clamp would let it through.
  struct Case {
    int32 mode;
    double parent, expected;
  } cases[] = {{MODE_ON, 0, 1},     {MODE_ON, 0.5, 1},        {MODE_OFF, 1, 0},
               {MODE_OFF, 0.5, 0},  {MODE_UNDEF, 0.25, 0.25}, {MODE_UNDEF, 1, 1},
               {MODE_UNDEF, 0, 0},  {MODE_UNDEF, 7, 1},       {MODE_UNDEF, -3, 0},
               {MODE_UNDEF, nan, 0}};
  auto visibility = fn<double(HxfNode*, double)>("probe_visibility");
  for (const Case& c : cases) {
    ball.renderMode = c.mode;
    EXPECT_EQ(visibility(op, c.parent), c.expected) << "mode " << c.mode << ", parent " << c.parent;
  }
  ball.editorMode = MODE_OFF;
  ball.renderMode = MODE_UNDEF;
  EXPECT_EQ(visibility(op, 1), 1) << "the editor's mode plays no part";
  EXPECT_EQ(visibility(host.activeDocument(), 1), 0) << "a document is no object";
}

}  // namespace
