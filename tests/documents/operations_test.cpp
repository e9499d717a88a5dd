// The further document operations: flush, the used time span, rewind, a view on demand.
#include "document_fixture.h"

namespace {

namespace scene = hexaform::scene;

class Operations : public DocumentProbeTest {
 protected:
  // A document of its own: "Parent" keyed at 2/25 and 30/25 with "Child" keyed at 40/25, and
  // "Still" without keys; the range 0 to 90/30.
  HxfNode* keyed() {
    auto doc = std::make_unique<scene::Document>();
    auto parent = std::make_unique<scene::Object>("Parent", scene::ObjectType::Null);
    parent->tracks.push_back({"position.x", {{{2, 25}, 0}, {{30, 25}, 1}}});
    auto child = std::make_unique<scene::Object>("Child", scene::ObjectType::Cube);
    child->tracks.push_back({"position.y", {{{40, 25}, 3}}});
    // The child must get its track before this line, because the move leaves `child` empty. The
    // same holds for `parent` once it is added to the document.
    parent->addChild(std::move(child));
    doc->addObject(std::move(parent));
    doc->addObject(std::make_unique<scene::Object>("Still", scene::ObjectType::Sphere));
    // The host takes over the document, so the tests never free it; the handle comes from the
    // host, as the document just opened is the active one.
    host.documents().open(std::move(doc));
    return host.activeDocument();
  }
  std::vector<double> span(HxfNode* doc, HxfNode* check) {
    // Filled with -1, which no expected span contains, so a slot the probe leaves unwritten makes
    // the comparison fail.
    std::vector<double> out(4, -1);
    fn<void(HxfNode*, HxfNode*, double*)>("probe_used_span")(doc, check, out.data());
    return out;
  }
};

TEST_F(Operations, TheUsedSpanCoversTheKeysBelowTheObjectAsked) {
  HxfNode* doc = keyed();
  // Each span is start numerator, start denominator, end numerator, end denominator. Asking for
  // "Parent" includes its child: its own last key is at 30/25, but the child's at 40/25 ends the
  // span. "Child" has one key, which is both start and end. "Still" has none, so the answer falls
  // back to the document's range, 0/30 to 90/30.
  struct Case {
    const char* check;
    std::vector<double> expected;
  } cases[] = {{nullptr, {2, 25, 40, 25}},
               {"Parent", {2, 25, 40, 25}},
               {"Child", {40, 25, 40, 25}},
               {"Still", {0, 30, 90, 30}}};
  for (const Case& c : cases)
    EXPECT_EQ(span(doc, c.check ? search(doc, c.check) : nullptr), c.expected)
        << (c.check ? c.check : "every object");
}

TEST_F(Operations, FlushRemovesEveryObjectAndItsHandles) {
  HxfNode* doc = keyed();
  fn<void(HxfNode*)>("probe_flush")(doc);
  // Both sides are checked: the scene holds no objects, and a search through the layer no longer
  // finds the nested child either.
  EXPECT_TRUE(host.documents().active()->objects().empty());
  EXPECT_EQ(search(doc, "Child"), nullptr);
}

TEST_F(Operations, RewindGoesToTheStartOfTheRange) {
  HxfNode* doc = open(demo());
  // Set explicitly, so that the result does not depend on the time the demo opens with.
  setTime(doc, 7, 25);
  fn<void(HxfNode*)>("probe_rewind")(doc);
  const scene::Document& d = *host.documents().active();
  EXPECT_EQ(d.time, d.minTime);
}

TEST_F(Operations, AViewIsMadeOnlyWhereThereIsNone) {
  host.documents().open(std::make_unique<scene::Document>());
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_force_view")(host.activeDocument()), 11);
  // The second call gives the same answer as the first, because it finds the view the first one
  // made.
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_force_view")(host.activeDocument()), 11);
}

}  // namespace

namespace {

class MoreOperations : public DocumentProbeTest {};

TEST_F(MoreOperations, AnimatingOneObjectLeavesTheOthers) {
  HxfNode* doc = open(demo());
  auto animate = fn<Bool(HxfNode*, HxfNode*, double, double)>("probe_animate");
  ASSERT_TRUE(animate(doc, search(doc, "Near Ball"), 5, 25));
  const scene::Document& d = *host.documents().active();
  // Near Ball goes from -60 at 0/25 to 0 at 10/25, so 5/25 gives -30.
  EXPECT_DOUBLE_EQ(d.findObject("Near Ball")->transform.position.x, -30) << "half way";
  EXPECT_DOUBLE_EQ(d.findObject("Window Box")->transform.rotation.x, 0) << "not animated";
  EXPECT_EQ(d.time, scene::Time(0, 25)) << "the document's time stays";
  EXPECT_FALSE(animate(doc, doc, 5, 25)) << "a document is not an object";
}

TEST_F(MoreOperations, IsolatedObjectsGoIntoADocumentOfTheirOwn) {
  HxfNode* doc = open(demo());
  // The order of this array is the order the objects have in the new document.
  HxfNode* objects[] = {search(doc, "Floor"), search(doc, "Far Ball")};
  HxfNode* alone = fn<HxfNode*(HxfNode*, HxfNode**, int32)>("probe_isolate")(doc, objects, 2);
  ASSERT_NE(alone, nullptr);
  scene::Document* isolated = hexaform::Nodes::document(alone);
  ASSERT_NE(isolated, nullptr);
  std::vector<std::string> names;
  for (const auto& o : isolated->objects()) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Floor", "Far Ball"}));
  EXPECT_EQ(isolated->fps, 25);
  // The source still has all 8 top-level objects, so isolating must copy them rather than move
  // them.
  EXPECT_EQ(host.documents().active()->objects().size(), 8u) << "the document keeps its own";
  EXPECT_NE(isolated, host.documents().active());
  // The new document is not open in the host; it belongs to the caller, who frees it.
  free(alone);
}

TEST_F(MoreOperations, TheActiveViewIsTheRenderView) {
  HxfNode* doc = open(demo());
  HxfNode* view = fn<HxfNode*(HxfNode*)>("probe_active_view")(doc);
  ASSERT_NE(view, nullptr);
  // Comparing the handles is enough, since both queries must answer the very same node.
  EXPECT_EQ(view, fn<HxfNode*(HxfNode*)>("probe_render_view")(doc));
}

TEST_F(MoreOperations, VideoPostsAndMultipassesKeepTheirOrder) {
  HxfNode* doc = open(demo());
  // The probe puts a space after each name, so the trailing space belongs to the expected text.
  EXPECT_EQ(text<HxfNode*>("probe_video_posts", doc), "Glow Grain Lens ");
  EXPECT_EQ(text<HxfNode*>("probe_multipasses", doc), "Depth Normal ");
  const scene::RenderData& rd = *host.documents().active()->activeRenderData();
  ASSERT_EQ(rd.videoPosts.size(), 3u);
  EXPECT_EQ(rd.multipasses.front().name, "Depth");

  // The handle must still name the video post after its render data has gone into the document,
  // where it is the last one. The next line checks the same post from the scene's side.
  HxfNode* carried = fn<HxfNode*(HxfNode*)>("probe_video_post_moves_along")(doc);
  EXPECT_EQ(name(carried), "Carried");
  EXPECT_EQ(host.documents().active()->renderData().back()->videoPosts.front().name, "Carried");
}

}  // namespace
