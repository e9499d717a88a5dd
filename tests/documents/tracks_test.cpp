// Animation tracks, keyframe selection and layers of nodes through the layer.
#include "document_fixture.h"
#include "scene/evaluate.h"

namespace {

namespace scene = hexaform::scene;

// Tracks, keys and layers are handled through the layer, and object() looks at the host's scene
// directly to confirm what a change did there.
class Tracks : public DocumentProbeTest {
 protected:
  std::vector<std::string> channels(HxfNode* node) {
    std::vector<std::string> out;
    // Follows the chain of tracks until null. A node without tracks, or a document, gives null at
    // once and so an empty list.
    for (HxfNode* t = fn<HxfNode*(HxfNode*)>("probe_first_track")(node); t;
         t = fn<HxfNode*(HxfNode*)>("probe_next_track")(t))
      out.push_back(name(t));
    return out;
  }
  HxfNode* find(HxfNode* node, const char* channel) {
    return fn<HxfNode*(HxfNode*, const char*)>("probe_find_track")(node, channel);
  }
  // Time numerator, denominator, value and interpolation of a key; empty when there is none.
  std::vector<double> key(HxfNode* track, int32 index) {
    double time[2] = {}, value = 0;
    int32 interpolation = -1;
    // The probe answers false for an index outside the keys, and the empty vector passes that on,
    // so a missing key cannot be mistaken for one with zero values.
    if (!fn<Bool(HxfNode*, int32, double*, double*, int32*)>("probe_key")(track, index, time,
                                                                          &value, &interpolation))
      return {};
    return {time[0], time[1], value, double(interpolation)};
  }
  bool setKey(HxfNode* track, double num, double den, double value, int32 interpolation) {
    return fn<Bool(HxfNode*, double, double, double, int32)>("probe_set_key")(track, num, den,
                                                                              value, interpolation);
  }
  HxfNode* insertTrack(HxfNode* node, const char* channel, double value) {
    return fn<HxfNode*(HxfNode*, const char*, double)>("probe_insert_track")(node, channel, value);
  }
  int32 keyCount(HxfNode* track) { return fn<int32(HxfNode*)>("probe_key_count")(track); }
  // Dereferences the search result unchecked, so the name must exist in the active document. It
  // searches anew on each call, so nothing goes stale between changes.
  scene::Object& object(const char* n) { return *host.documents().active()->findObject(n); }
};

TEST_F(Tracks, AnObjectsTracksAndTheirKeysAreReachable) {
  HxfNode* doc = open(demo());
  HxfNode* ball = search(doc, "Near Ball");
  EXPECT_EQ(channels(ball), std::vector<std::string>{"position.x"});
  EXPECT_EQ(channels(search(doc, "Floor")), std::vector<std::string>{});
  EXPECT_EQ(channels(doc), std::vector<std::string>{}) << "a document has no tracks";

  HxfNode* track = find(ball, "position.x");
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(find(ball, "position.y"), nullptr);
  EXPECT_EQ(text<HxfNode*>("probe_type_name", track), "Track");
  ASSERT_EQ(keyCount(track), 2);
  EXPECT_EQ(key(track, 0), (std::vector<double>{0, 25, -60, INTERPOLATION_LINEAR}));
  EXPECT_EQ(key(track, 1), (std::vector<double>{10, 25, 0, INTERPOLATION_LINEAR}));
  // The valid indices are 0 and 1; one past the end and a negative index both give no key.
  EXPECT_EQ(key(track, 2), std::vector<double>{});
  EXPECT_EQ(key(track, -1), std::vector<double>{});
}

TEST_F(Tracks, KeysAreAddedInTimeOrderReplacedAndDeleted) {
  HxfNode* doc = open(demo());
  HxfNode* track = find(search(doc, "Near Ball"), "position.x");
  // 1/5 is the same time as 5/25, so the key belongs between 0/25 and 10/25 although the
  // denominators differ. The list has to be ordered by value, not by numerator.
  ASSERT_TRUE(setKey(track, 1, 5, 7, INTERPOLATION_STEP));      // between the two
  ASSERT_TRUE(setKey(track, 10, 25, 3, INTERPOLATION_LINEAR));  // replaces the last
  const std::vector<scene::Key> expected = {
      {{0, 25}, -60}, {{1, 5}, 7, scene::Interpolation::Step}, {{10, 25}, 3}};
  EXPECT_EQ(object("Near Ball").tracks.front().keys, expected);
  // Removes the step key in the middle. The last key moves from index 2 to index 1, so deleting
  // index 2 next must fail.
  EXPECT_TRUE(fn<Bool(HxfNode*, int32)>("probe_del_key")(track, 1));
  EXPECT_FALSE(fn<Bool(HxfNode*, int32)>("probe_del_key")(track, 2));
  EXPECT_EQ(keyCount(track), 2);
  // The layer hands the time over reduced; it is the same time.
  EXPECT_EQ(key(track, 1), (std::vector<double>{2, 5, 3, INTERPOLATION_LINEAR}));
}

TEST_F(Tracks, NewTracksGoInTheOrderOfTheirChannels) {
  HxfNode* doc = open(demo());
  HxfNode* ball = search(doc, "Near Ball");
  // scale.x is inserted before camera.focal but ends up behind it, so the position depends on the
  // channel and not on the order of the calls.
  ASSERT_NE(insertTrack(ball, "scale.x", 2), nullptr);
  ASSERT_NE(insertTrack(ball, "camera.focal", 50), nullptr);
  EXPECT_EQ(insertTrack(ball, "position.x", 1), nullptr) << "one track per channel";
  EXPECT_EQ(insertTrack(ball, "position.w", 1), nullptr) << "no such channel";
  EXPECT_EQ(insertTrack(doc, "position.y", 1), nullptr) << "a document is not animated";
  EXPECT_EQ(channels(ball), (std::vector<std::string>{"camera.focal", "position.x", "scale.x"}));

  // The new track animates the object.
  scene::evaluate(*host.documents().active());
  // The track was inserted with the value 2, and evaluating the scene must carry it over to the
  // object.
  EXPECT_EQ(object("Near Ball").transform.scale.x, 2);

  // Freed, a track leaves its object.
  fn<void(HxfNode*)>("probe_free_node")(find(ball, "scale.x"));
  EXPECT_EQ(channels(ball), (std::vector<std::string>{"camera.focal", "position.x"}));
}

TEST_F(Tracks, KeyframeSelectionNamesChannelsOfANode) {
  HxfNode* ball = search(open(demo()), "Near Ball");
  auto selection = fn<Bool(HxfNode*, const char*, int32)>("probe_keyframe_selection");
  // The steps share one selection and build on each other, so their order matters. Selecting or
  // deselecting answers true only if it changes something: position.x is selected with true, then
  // again with false. A channel can be selected without a track: the ball has none for scale.y.
  struct Step {
    const char* channel;
    int32 action;  // 0 deselect, 1 select, 2 find, 3 clear, 4 any selected
    bool answer;
  } steps[] = {{"", 4, false},
               {"position.x", 1, true},
               {"position.x", 1, false},
               {"position.x", 2, true},
               {"scale.y", 2, false},
               {"", 4, true},
               {"position.x", 0, true},
               {"position.x", 0, false},
               {"", 4, false},
               {"scale.y", 1, true},
               {"", 3, true},
               {"scale.y", 2, false}};
  for (const Step& s : steps)
    EXPECT_EQ(selection(ball, s.channel, s.action), s.answer) << s.channel << " " << s.action;
}

TEST_F(Tracks, ObjectsGoOnLayersOfTheirDocument) {
  HxfNode* doc = open(demo());
  HxfNode* floor = search(doc, "Floor");
  HxfNode* props = fn<HxfNode*(HxfNode*, const char*)>("probe_add_layer")(doc, "Props");
  HxfNode* lights = fn<HxfNode*(HxfNode*, const char*)>("probe_add_layer")(doc, "Lights");
  std::vector<std::string> names;
  for (HxfNode* l = fn<HxfNode*(HxfNode*)>("probe_first_layer")(doc); l;
       l = fn<HxfNode*(HxfNode*)>("probe_next_layer")(l))
    names.push_back(name(l));
  EXPECT_EQ(names, (std::vector<std::string>{"Props", "Lights"}));

  // The queries take the document as well as the object, but setting a layer takes only the object
  // and the layer; the document follows from the object.
  auto layerOf = fn<HxfNode*(HxfNode*, HxfNode*)>("probe_layer_of");
  auto setLayer = fn<Bool(HxfNode*, HxfNode*)>("probe_set_layer");
  auto flags = fn<int32(HxfNode*, HxfNode*, double*)>("probe_layer_flags");
  double color[3] = {};
  EXPECT_EQ(layerOf(doc, floor), nullptr);
  // An object without a layer has no flags, and the probe reports that as -1 rather than 0, which
  // could be a layer with every flag off.
  EXPECT_EQ(flags(doc, floor, color), -1);
  ASSERT_TRUE(setLayer(floor, lights));
  EXPECT_EQ(layerOf(doc, floor), lights);
  // The scene stores the layer as an index into the document's layers: Props is 0 and Lights is 1.
  EXPECT_EQ(object("Floor").layer, 1);
  EXPECT_EQ(flags(doc, floor, color), 1 | 2) << "a new layer is seen and rendered";

  // The value 4 replaces the flags instead of adding to them: bits 1 and 2 of the new layer go
  // off, so the layer is no longer visible in the scene.
  ASSERT_TRUE(fn<Bool(HxfNode*, int32, double, double, double)>("probe_set_layer_flags")(
      lights, 4, 0.5, 0.25, 1));
  EXPECT_EQ(flags(doc, floor, color), 4);
  EXPECT_EQ(std::vector<double>(color, color + 3), (std::vector<double>{0.5, 0.25, 1}));
  EXPECT_EQ(host.documents().active()->layers[1].visible, false);

  // The clone has equal layers, so an index or a name would fit both documents. Only the owner
  // tells them apart, and the refused call must leave the old layer in place.
  HxfNode* other = clone(doc);
  HxfNode* foreign = fn<HxfNode*(HxfNode*)>("probe_first_layer")(other);
  EXPECT_FALSE(setLayer(floor, foreign)) << "a layer of another document";
  EXPECT_EQ(layerOf(doc, floor), lights);
  // A null layer takes the object off its layer, which the scene stores as -1.
  ASSERT_TRUE(setLayer(floor, nullptr));
  EXPECT_EQ(object("Floor").layer, -1);
  EXPECT_NE(props, nullptr);
  free(other);
}

}  // namespace
