// A scene document: time settings, the object tree, render data, layers, views and drivers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/whole_file.h"
#include "driver.h"
#include "object.h"
#include "render_data.h"
#include "time.h"
#include "undo.h"

namespace hexaform::scene {

struct Layer {
  std::string name;
  Color color;
  bool visible = true;
  bool render = true;
  bool locked = false;
  bool operator==(const Layer&) const = default;
};

// A view of the document. It looks through `camera` (an object of the document, normally a
// camera) when set, otherwise through its own editor camera placed at `editorTransform`.
struct View {
  std::string name = "Perspective";
  Object* camera = nullptr;
  Transform editorTransform;
  CameraParams editorCamera;
};

class Document {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // File name (e.g. "demo.hxf") and folder of the file the document was loaded from or saved to.
  std::string name;
  std::filesystem::path folder;
  bool changed = false;

  // Time settings.
  Time time;
  int32_t fps = 30;
  Time minTime{0, 30}, maxTime{90, 30};
  Time loopMinTime{0, 30}, loopMaxTime{90, 30};
  double lod = 1;
  int32_t renderLod = 0;
  int32_t mode = 0;
  int32_t action = 0;
  // What plug-ins keep with the document, saved with it.
  Settings settings;

  // A deque, so that a layer keeps its place while layers are added.
  std::deque<Layer> layers;
  std::vector<Driver> drivers;

  // Not part of the document's contents: clones start without one, and undo leaves it alone.
  UndoHistory history;

  // An empty document: no objects, no render data, no views.
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // A document as the user starts one: default render data (active) and one view (the render
  // view) through its editor camera.
  static std::unique_ptr<Document> makeNew();

  std::filesystem::path filePath() const { return folder / name; }

  // Objects. Pointers stay valid until the object is removed or the document goes.
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  // Adds at the end of the top level, or of parent's children.
  Object& addObject(std::unique_ptr<Object> object, Object* parent = nullptr);
  // Detaches an object with its children; views looking through any of them fall back to
  // their editor camera. Null when the object is not in this document.
  std::unique_ptr<Object> removeObject(Object* object);
  // The first object of that name in tree pre-order, or null.
  Object* findObject(std::string_view name) const;
  // Every object in tree pre-order.
  void forEachObject(const std::function<void(Object&)>& visit) const;

  // Selected objects in the order they were selected; the last one is the active object.
  const std::vector<Object*>& selection() const { return selection_; }
  // Adds object (of this document) to the selection, or moves it to the end as the active one.
  void select(Object* object);
  void deselect(const Object* object);
  void clearSelection() { selection_.clear(); }
  Object* activeObject() const { return selection_.empty() ? nullptr : selection_.back(); }

  // Materials, a list so that a material keeps its place while others come and go.
  const std::list<NamedSettings>& materials() const { return materials_; }
  // Adds at the front, or after pred (a material of this document).
  NamedSettings& addMaterial(NamedSettings material, const NamedSettings* pred = nullptr);
  // Nothing when the material is not in this document.
  std::optional<NamedSettings> removeMaterial(const NamedSettings* material);
  // The first material of that name, or null.
  NamedSettings* findMaterial(std::string_view name);
  // Every material in order, its settings open to change.
  void forEachMaterial(const std::function<void(NamedSettings&)>& visit);
  NamedSettings* activeMaterial() const { return activeMaterial_; }
  // Null, or a material of this document.
  void setActiveMaterial(NamedSettings* material);

  // Exchanges everything but the file name, folder and history with other (undo and redo).
  void swapContents(Document& other);

  // Render data. The active one is what the document renders with.
  const std::vector<std::unique_ptr<RenderData>>& renderData() const { return renderData_; }
  // At `at` in the list (npos or beyond the end: last); the active settings stay active.
  RenderData& addRenderData(RenderData data, size_t at = npos);
  RenderData* activeRenderData() const;
  size_t activeRenderDataIndex() const { return activeRenderData_; }
  void setActiveRenderData(size_t index);  // npos or out of range: none

  // Views. The render view is the one whose camera the renderer uses.
  const std::vector<std::unique_ptr<View>>& views() const { return views_; }
  View& addView(View view);
  View* renderView() const;
  size_t renderViewIndex() const { return renderView_; }
  void setRenderView(size_t index);  // npos or out of range: none

 private:
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::unique_ptr<RenderData>> renderData_;
  size_t activeRenderData_ = npos;
  std::vector<std::unique_ptr<View>> views_;
  size_t renderView_ = npos;
  std::vector<Object*> selection_;
  std::list<NamedSettings> materials_;
  NamedSettings* activeMaterial_ = nullptr;
};

// A complete copy sharing nothing with doc; the copy's views look through the copy's objects.
std::unique_ptr<Document> clone(const Document& doc);

// A new document with copies of objects (with their children) and everything else of doc but
// its other objects: what a plug-in works on apart from the user's document.
std::unique_ptr<Document> isolate(const Document& doc, const std::vector<const Object*>& objects);

// Adds copies of from's objects (after into's own), layers, materials and drivers to into. Render
// data and views are copied only when into has none of them (a document being loaded); time
// settings, name and folder stay into's. Merging twice gives two copies. Marks into changed.
// `stop` is asked before each object is copied: a stopped merge adds nothing and answers false.
bool merge(Document& into, const Document& from, const disk::StopCheck& stop = {});

}  // namespace hexaform::scene
