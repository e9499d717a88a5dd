// The documents open in the host, one of them active, as the layer reaches them.
#include "document_fixture.h"

namespace {

using Time = std::pair<double, double>;

// The three helpers look their probe up by name on each call and keep nothing between calls, so a
// handle they return reflects the host's state at that moment. Walking the open documents means
// calling first() and then next() until it returns null.
class OpenDocuments : public DocumentProbeTest {
 protected:
  HxfNode* active() { return fn<HxfNode*()>("probe_active")(); }
  HxfNode* first() { return fn<HxfNode*()>("probe_first_document")(); }
  HxfNode* next(HxfNode* doc) { return fn<HxfNode*(HxfNode*)>("probe_next_document")(doc); }
};

TEST_F(OpenDocuments, AnInsertedDocumentIsTheHostsAndActive) {
  EXPECT_EQ(active(), nullptr);
  HxfNode* demoDoc = open(demo());
  HxfNode* rigDoc = load(rig(), 3);
  // Loading alone neither opens the document nor makes it active, which is why the demo is still
  // the answer here.
  EXPECT_EQ(active(), demoDoc);
  fn<void(HxfNode*)>("probe_insert")(rigDoc);
  EXPECT_EQ(host.documents().openCount(), 2u);
  // Inserting hands ownership to the host, so this test must not free rigDoc as the next one frees
  // its loose document.
  EXPECT_EQ(host.documents().ownedByPlugins(), 0u);
  EXPECT_EQ(active(), rigDoc);

  EXPECT_EQ(first(), demoDoc);
  EXPECT_EQ(next(demoDoc), rigDoc);
  EXPECT_EQ(next(rigDoc), nullptr);

  fn<void(HxfNode*)>("probe_set_active")(demoDoc);
  EXPECT_EQ(active(), demoDoc);
  // Commands of the host act on the active document too.
  EXPECT_EQ(host.activeDocument(), demoDoc);
}

TEST_F(OpenDocuments, ADocumentNotOpenCannotBecomeActive) {
  HxfNode* demoDoc = open(demo());
  HxfNode* loose = load(rig(), 3);
  fn<void(HxfNode*)>("probe_set_active")(loose);
  EXPECT_EQ(active(), demoDoc);
  // It was never inserted, so it still belongs to the test and has to be freed here.
  free(loose);
}

TEST_F(OpenDocuments, LoadFileOpensAndCloseAllClosesEverything) {
  open(demo());
  EXPECT_TRUE(fn<Bool(const char*)>("probe_load_file")(rig().c_str()));
  EXPECT_EQ(host.documents().openCount(), 2u);
  EXPECT_NE(search(active(), "Oculane Frame"), nullptr);
  // A failed load answers false and opens nothing: the count stays at 2.
  EXPECT_FALSE(fn<Bool(const char*)>("probe_load_file")("nowhere.hxf"));
  EXPECT_EQ(host.documents().openCount(), 2u);

  EXPECT_TRUE(fn<Bool()>("probe_close_all")());
  EXPECT_EQ(host.documents().openCount(), 0u);
  EXPECT_EQ(active(), nullptr);
}

TEST_F(OpenDocuments, ClosingTheActiveDocumentActivatesTheLastOpenOne) {
  HxfNode* demoDoc = open(demo());
  HxfNode* rigDoc = load(rig(), 3);
  fn<void(HxfNode*)>("probe_insert")(rigDoc);
  // Two documents are open and rigDoc is the active one; once it closes, demoDoc is the only one
  // left to take its place.
  EXPECT_TRUE(fn<Bool(HxfNode*)>("probe_kill_empties")(rigDoc));
  EXPECT_EQ(active(), demoDoc);
  EXPECT_EQ(host.documents().openCount(), 1u);
}

TEST_F(OpenDocuments, SettingTheDocumentTimeEvaluatesTheScene) {
  // "Near Ball" moves along x from -60 at 0/25 to 0 at 10/25, and is stored at -60.
  HxfNode* doc = open(demo());
  const hexaform::scene::Object* ball = host.documents().active()->findObject("Near Ball");
  ASSERT_NE(ball, nullptr);
  fn<void(HxfNode*, double, double)>("probe_set_document_time")(doc, 5, 25);
  // The time comes back reduced, so 5/25 reads as 1/5.
  EXPECT_EQ(time(doc), Time(1, 5));
  // 5/25 is half of the way to the key at 10/25, so x is -60 + 0.5 * 60 = -30. The pointer taken
  // before the change is read again, so the object has to be updated in place.
  EXPECT_DOUBLE_EQ(ball->transform.position.x, -30.0);
  fn<void(HxfNode*, double, double)>("probe_set_document_time")(doc, 10, 25);
  EXPECT_DOUBLE_EQ(ball->transform.position.x, 0.0);
}

}  // namespace
