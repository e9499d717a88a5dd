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
    parent->addChild(std::move(child));
    doc->addObject(std::move(parent));
    doc->addObject(std::make_unique<scene::Object>("Still", scene::ObjectType::Sphere));
    host.documents().open(std::move(doc));
    return host.activeDocument();
  }
  std::vector<double> span(HxfNode* doc, HxfNode* check) {
    std::vector<double> out(4, -1);
    fn<void(HxfNode*, HxfNode*, double*)>("probe_used_span")(doc, check, out.data());
    return out;
  }
};

TEST_F(Operations, TheUsedSpanCoversTheKeysBelowTheObjectAsked) {
  HxfNode* doc = keyed();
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
  EXPECT_TRUE(host.documents().active()->objects().empty());
  EXPECT_EQ(search(doc, "Child"), nullptr);
}

TEST_F(Operations, RewindGoesToTheStartOfTheRange) {
  HxfNode* doc = open(demo());
  setTime(doc, 7, 25);
  fn<void(HxfNode*)>("probe_rewind")(doc);
  const scene::Document& d = *host.documents().active();
  EXPECT_EQ(d.time, d.minTime);
}

TEST_F(Operations, AViewIsMadeOnlyWhereThereIsNone) {
  host.documents().open(std::make_unique<scene::Document>());
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_force_view")(host.activeDocument()), 11);
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_force_view")(host.activeDocument()), 11);
}

}  // namespace
