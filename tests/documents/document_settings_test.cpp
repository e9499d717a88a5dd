// The settings plug-ins keep with a document: live, saved and cloned with it, kept in place by
// undo.
#include "document_fixture.h"

namespace {

// The id right after this one is used too, so both must stay free of settings the demo scene
// brings along.
constexpr int32 kPluginKey = 1024741;

class DocumentSettings : public DocumentProbeTest {
 protected:
  // Hands out the document's own container, not a copy: two calls give the same address, and a
  // write through one shows up through the other.
  HxfContainerStore* instance(HxfNode* doc, int32 type = DOCUMENTSETTINGS_GENERAL) {
    return fn<HxfContainerStore*(HxfNode*, int32)>("probe_settings_instance")(doc, type);
  }
  // An id that is not in the container reads as -1, so -1 is no use as a test value.
  int32 get(HxfContainerStore* c, int32 id) {
    return fn<int32(HxfContainerStore*, int32)>("probe_container_long")(c, id);
  }
  void set(HxfContainerStore* c, int32 id, int32 value) {
    fn<void(HxfContainerStore*, int32, int32)>("probe_container_set_long")(c, id, value);
  }
};

TEST_F(DocumentSettings, TheGeneralSettingsAreLiveAndOneContainer) {
  HxfNode* doc = open(demo());
  HxfContainerStore* settings = instance(doc);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(instance(doc), settings);
  EXPECT_EQ(get(settings, kPluginKey), -1) << "a scene without settings has none";
  set(settings, kPluginKey, 7);
  // Fetched anew after the write, with no call in between that hands the container back to the
  // document.
  EXPECT_EQ(get(instance(doc), kPluginKey), 7);
  EXPECT_EQ(instance(doc, DOCUMENTSETTINGS_GENERAL + 1), nullptr)
      << "a kind the host does not keep";
  EXPECT_EQ(instance(search(doc, "Floor")), nullptr) << "an object is no document";
}

TEST_F(DocumentSettings, TheyAreSavedAndClonedWithTheDocument) {
  HxfNode* doc = open(demo());
  set(instance(doc), kPluginKey, 7);
  set(instance(doc), kPluginKey + 1, -2);
  const std::string file = (scratch() / "kept.hxf").string();
  ASSERT_TRUE(fn<Bool(HxfNode*, const char*, int32)>("probe_save")(doc, file.c_str(), FORMAT_HXF));
  // Read with the scene loader instead of the layer, so the values must be in the file and cannot
  // come from the container still in memory.
  auto read = hexaform::scene::loadScene(file);
  ASSERT_TRUE(read.document) << read.error;
  EXPECT_EQ(read.document->settings.getInt(kPluginKey), 7);
  EXPECT_EQ(read.document->settings.getInt(kPluginKey + 1), -2);

  // The clone is taken while the document holds 7. Writing 8 to the clone must then leave that 7
  // alone, which a shared container would not.
  HxfNode* copy = clone(doc);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(get(instance(copy), kPluginKey), 7);
  set(instance(copy), kPluginKey, 8);
  EXPECT_EQ(get(instance(doc), kPluginKey), 7) << "the clone's are its own";
  free(copy);
}

TEST_F(DocumentSettings, UndoRestoresThemWhereThePlugInHoldsThem) {
  HxfNode* doc = open(demo());
  HxfContainerStore* settings = instance(doc);
  set(settings, kPluginKey, 1);
  // The setting goes from 1 to 2, undo brings back 1 and redo 2. The pointer fetched before the
  // change is used throughout, so undo has to restore the contents in place; a new container would
  // leave the plug-in with a stale pointer.
  fn<void(HxfNode*, int32, int32)>("probe_undoable_setting")(doc, kPluginKey, 2);
  EXPECT_EQ(get(settings, kPluginKey), 2);
  ASSERT_TRUE(fn<Bool(HxfNode*)>("probe_undo")(doc));
  EXPECT_EQ(instance(doc), settings) << "the container stays where it was";
  EXPECT_EQ(get(settings, kPluginKey), 1);
  ASSERT_TRUE(fn<Bool(HxfNode*)>("probe_redo")(doc));
  EXPECT_EQ(get(settings, kPluginKey), 2);
}

}  // namespace
