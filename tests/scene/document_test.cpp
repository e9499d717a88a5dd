/*
 * Checks how a scene document copies, merges, edits and undoes its contents. Most tests start from
 * a prepared rich document, change it or a copy, and then look objects up again by name or compare
 * the text that writeScene produces. That text serves as a snapshot: equal text before and after
 * means that nothing the scene file records has changed. Pointers between parts, such as a view's
 * camera, the selection and the active material, get checks of their own, because they must lead
 * to objects of the same document.
 */
#include "scene/document.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "scene/scene_file.h"

namespace hexaform::scene {
namespace {

using testing::expectSameDocument;
using testing::preorderIndex;
using testing::richDocument;

TEST(Clone, CopiesEverythingAndSharesNothing) {
  auto doc = richDocument();
  // Taken before the clone exists, so the last check would notice a change made by cloning as well
  // as one made through the copy.
  std::string before = writeScene(*doc).text;
  auto copy = clone(*doc);
  expectSameDocument(*doc, *copy);

  // The copy's render view looks through the copy's own camera.
  Object* copyCamera = copy->findObject("Cam B");
  ASSERT_NE(copyCamera, nullptr);
  EXPECT_EQ(copy->renderView()->camera, copyCamera);
  // Both documents have a Cam B. Comparing the addresses rules out a copied view that still points
  // into the original.
  EXPECT_NE(copyCamera, doc->findObject("Cam B"));
  EXPECT_EQ(copyCamera->parent(), copy->findObject("Group"));

  // The copy holds the mesh's shape once with the original, not a copy of it.
  EXPECT_EQ(copy->findObject("Tri")->mesh.shape(), doc->findObject("Tri")->mesh.shape());

  // Changing every part of the copy leaves the original as it was.
  copy->time = Time(99, 1);
  copy->maxTime = Time(1, 1);
  copyCamera->camera.focal = 10;
  copyCamera->tracks.front().keys.clear();
  copy->findObject("Group")->userData.front().value = int32_t{-1};
  copy->findObject("Tri")->mesh.setShape({});
  copy->activeRenderData()->settings.set(RS_WIDTH, int32_t{1});
  copy->renderView()->camera = copy->findObject("Ball");
  // The removed object is owned by the discarded return value and so destroyed at once.
  copy->removeObject(copy->findObject("Box"));
  copy->drivers.clear();
  EXPECT_EQ(writeScene(*doc).text, before);
}

TEST(Merge, TwiceGivesTwoCopiesAndNameSearchFindsTheFirst) {
  auto rig = loadScene(testing::sourceFile("res/oculane.hxf"));
  ASSERT_TRUE(rig.document) << rig.error;
  auto doc = Document::makeNew();
  merge(*doc, *rig.document);
  merge(*doc, *rig.document);

  // The rig has a single top-level object, so two merges give two; the cameras lie below it and
  // have to be counted through the whole tree.
  ASSERT_EQ(doc->objects().size(), 2u);
  int cameras = 0;
  doc->forEachObject([&](Object& o) { cameras += o.name == "Oculane Camera 3"; });
  EXPECT_EQ(cameras, 2);
  // The search stops at the first match, which belongs to the rig merged first and so hangs under
  // top-level object 0.
  EXPECT_EQ(doc->findObject("Oculane Camera 3")->parent(), doc->objects()[0].get());
  EXPECT_EQ(doc->findObject("World Oculane Control"), doc->objects()[0].get());
  EXPECT_EQ(doc->drivers.size(), 2 * rig.document->drivers.size());
  // The target had render data and a view: they stay its own.
  EXPECT_EQ(doc->renderData().size(), 1u);
  EXPECT_EQ(doc->views().size(), 1u);
  EXPECT_TRUE(doc->changed);
}

TEST(Merge, IntoAnEmptyDocumentTakesRenderDataAndViews) {
  auto from = richDocument();
  Document into;
  // The target's own layer takes index 0, so the one merged layer lands at index 1 and the group's
  // index has to move with it.
  into.layers.emplace_back().name = "Mine";
  merge(into, *from);
  ASSERT_EQ(into.renderData().size(), 2u);
  EXPECT_EQ(into.activeRenderData()->name, "Final");
  ASSERT_NE(into.renderView(), nullptr);
  EXPECT_EQ(into.renderView()->camera, into.findObject("Cam B"));
  // Layer indices of merged objects follow their layers to the end of the list.
  ASSERT_EQ(into.layers.size(), 2u);
  EXPECT_EQ(into.findObject("Group")->layer, 1);
  // Time settings stay the target's.
  EXPECT_EQ(into.time, Time());
}

TEST(Merge, ADocumentIntoItself) {
  auto doc = richDocument();
  size_t top = doc->objects().size();
  // Source and target are the same, so the list being read is also the one that grows. Exactly
  // twice the top-level count shows that the new copies are not merged again.
  merge(*doc, *doc);
  EXPECT_EQ(doc->objects().size(), 2 * top);
  EXPECT_EQ(doc->renderView()->camera, doc->findObject("Cam B"));
}

TEST(Document, RemovingAnObjectReleasesViewsLookingThroughIt) {
  auto doc = richDocument();
  Object* group = doc->findObject("Group");
  // Ownership passes to the caller. Keeping the result alive is what makes group and its children
  // valid to look at below.
  auto removed = doc->removeObject(group);
  ASSERT_EQ(removed.get(), group);
  EXPECT_EQ(removed->parent(), nullptr);
  EXPECT_EQ(doc->renderView()->camera, nullptr);  // its camera was a child of the group
  EXPECT_EQ(doc->findObject("Cam B"), nullptr);
  EXPECT_EQ(doc->removeObject(removed.get()), nullptr);  // no longer the document's
  Object* nested = removed->children().front().get();
  // A child of a removed object is refused too: it still has a parent, but its tree no longer
  // belongs to the document.
  EXPECT_EQ(doc->removeObject(nested), nullptr);
}

TEST(Document, TheSelectionKeepsItsOrderAndForgetsRemovedObjects) {
  auto doc = richDocument();
  Object *ball = doc->findObject("Ball"), *box = doc->findObject("Box"),
         *cam = doc->findObject("Cam B");
  // Ball is selected twice. The second time moves it to the end, so the order becomes Box, Cam B,
  // Ball, and the last one selected is the active object.
  for (Object* o : {ball, box, cam, ball}) doc->select(o);
  EXPECT_EQ(doc->selection(), (std::vector<Object*>{box, cam, ball}));
  EXPECT_EQ(doc->activeObject(), ball);
  doc->deselect(ball);
  EXPECT_EQ(doc->activeObject(), cam);
  auto removed = doc->removeObject(doc->findObject("Group"));  // the camera's parent
  // Cam B leaves the selection although only its parent was removed.
  EXPECT_EQ(doc->selection(), (std::vector<Object*>{box}));
}

TEST(Document, MaterialsKeepTheirPlaceAndTheActiveOneGoesWithItsMaterial) {
  auto doc = richDocument();
  NamedSettings* red = doc->findMaterial("Red");
  ASSERT_NE(red, nullptr);
  // With a second argument the material goes right after that one, without it to the front: Red,
  // Chrome becomes Red, Gold, Chrome and then First, Red, Gold, Chrome.
  doc->addMaterial({"Gold", {}}, red);
  doc->addMaterial({"First", {}});
  std::vector<std::string> names;
  for (const NamedSettings& m : doc->materials()) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Red", "Gold", "Chrome"}));
  EXPECT_EQ(doc->findMaterial("Red"), red) << "a material keeps its address";

  doc->setActiveMaterial(red);
  EXPECT_EQ(doc->activeMaterial(), red);
  NamedSettings stranger{"Stranger", {}};
  // A foreign material is not just ignored: it clears the active one, which was Red until here.
  doc->setActiveMaterial(&stranger);
  EXPECT_EQ(doc->activeMaterial(), nullptr) << "only a material of the document";
  doc->setActiveMaterial(red);
  // From here on red is no longer used, as its material has left the document.
  auto taken = doc->removeMaterial(red);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->name, "Red");
  EXPECT_EQ(doc->activeMaterial(), nullptr);
  EXPECT_FALSE(doc->removeMaterial(&stranger));
}

TEST(Clone, TheCopysSelectionAndActiveMaterialAreItsOwn) {
  auto doc = richDocument();
  doc->select(doc->findObject("Box"));
  doc->select(doc->findObject("Cam B"));
  doc->setActiveMaterial(doc->findMaterial("Chrome"));
  auto copy = clone(*doc);
  // The selection is carried over by object, in the same order, so each entry must be the copy's
  // counterpart and not the original's pointer.
  EXPECT_EQ(copy->selection(),
            (std::vector<Object*>{copy->findObject("Box"), copy->findObject("Cam B")}));
  EXPECT_EQ(copy->activeMaterial(), copy->findMaterial("Chrome"));
  EXPECT_NE(copy->activeMaterial(), doc->activeMaterial());
}

TEST(Undo, AStepGoesBackAndForthAsAWhole) {
  auto doc = richDocument();
  const std::string original = writeScene(*doc).text;
  UndoHistory& history = doc->history;
  EXPECT_FALSE(history.undo(*doc));

  // One group of three changes, each announced before it is made.
  history.start();
  history.add(*doc);
  doc->time = Time(1, 1);
  history.add(*doc);
  doc->addObject(std::make_unique<Object>("Added", ObjectType::Cube));
  history.start();  // nested groups are part of the outer one
  history.add(*doc);
  doc->findMaterial("Red")->name = "Blue";
  // Closes only the inner group; the step stays open until the outer end.
  history.end();
  history.end();
  const std::string changed = writeScene(*doc).text;

  ASSERT_TRUE(history.undo(*doc));
  EXPECT_EQ(writeScene(*doc).text, original);
  // One undo has emptied the history, so the three announced changes, the nested one included,
  // formed a single step.
  EXPECT_FALSE(history.canUndo());
  ASSERT_TRUE(history.redo(*doc));
  EXPECT_EQ(writeScene(*doc).text, changed);
  EXPECT_NE(doc->findObject("Added"), nullptr);
  EXPECT_FALSE(history.canRedo());
  // Puts a step back on the redo side, so the next change has something to forget.
  ASSERT_TRUE(history.undo(*doc));

  // A new change forgets what could be redone.
  history.add(*doc);
  doc->fps = 12;
  EXPECT_FALSE(history.canRedo());
  ASSERT_TRUE(history.undo(*doc));
  EXPECT_EQ(writeScene(*doc).text, original);
}

TEST(Undo, OutsideAGroupEveryChangeIsAStepAndTheOldestGo) {
  auto doc = Document::makeNew();
  // add stores the state before the change, so the call in round n keeps fps n - 1. Of the
  // kMaxSteps + 5 steps the first five are dropped; the oldest one left is from round 6 and brings
  // back 5.
  for (int32_t fps = 1; fps <= int32_t(UndoHistory::kMaxSteps) + 5; ++fps) {
    doc->history.add(*doc);
    doc->fps = fps;
  }
  int steps = 0;
  while (doc->history.undo(*doc)) ++steps;
  EXPECT_EQ(steps, int(UndoHistory::kMaxSteps));
  EXPECT_EQ(doc->fps, 5) << "the value before the oldest kept step";
}

TEST(Document, NewDocumentRendersWithDefaults) {
  auto doc = Document::makeNew();
  RenderData* rd = doc->activeRenderData();
  ASSERT_NE(rd, nullptr);
  EXPECT_EQ(rd->settings.getInt(RS_WIDTH), 320);
  EXPECT_EQ(rd->settings.getInt(RS_HEIGHT), 240);
  EXPECT_EQ(rd->settings.getInt(RS_FRAMEMODE), FRAME_MODE_CURRENT);
  EXPECT_EQ(rd->settings.getTime(RS_FRAMETO), Time(3, 1));
  EXPECT_EQ(rd->settings.getReal(RS_FPS), 30.0);
  EXPECT_EQ(rd->settings.getInt(RS_FRAMESTEP), 1);
  EXPECT_EQ(rd->settings.getInt(RS_SAMPLES), kDefaultSamples);
  EXPECT_EQ(rd->settings.getPath(RS_PATH).text, "");
  ASSERT_NE(doc->renderView(), nullptr);
  EXPECT_EQ(doc->renderView()->camera, nullptr);
  // A bare Document has no render data, unlike one from makeNew. Merging into such a document is
  // the case where the source's render data and views are taken over.
  EXPECT_EQ(Document().activeRenderData(), nullptr);
}

}  // namespace
}  // namespace hexaform::scene
