/*
 * Carries out the window's actions on the host's active document and tells the window by signals
 * what to show again. The document is asked for anew in each action, as it can change or close
 * between them. Changes follow one order: plug-ins hand in their values, the history takes its
 * step, the change runs, the document is evaluated, and the signals go out last so that listeners
 * read evaluated objects.
 */
#include "desktop/scene_session.h"

#include <algorithm>
#include <cmath>

#include "app/interrupts.h"
#include "desktop/recovery.h"
#include "hosting/host.h"
#include "hosting/scene_files.h"
#include "render/rig_fit.h"
#include "scene/evaluate.h"
#include "scene/model/model.h"

namespace hexaform::desktop {

SceneSession::SceneSession(Host& host) : host_(host) {}

scene::Document* SceneSession::document() const { return host_.documents().active(); }

void SceneSession::opened() {
  reevaluate();
  emit sceneChanged();
  emit timeChanged();
}

bool SceneSession::open(const QString& file, QString& error) {
  const std::string problem = openSceneFile(host_, file.toStdString());
  error = QString::fromStdString(problem);
  // On failure no signal is sent and nothing is evaluated.
  if (!problem.empty()) return false;
  opened();
  return true;
}

void SceneSession::openNew() {
  host_.documents().open(scene::Document::makeNew());
  opened();
}

void SceneSession::standFor(const std::string& name) {
  scene::Document* doc = document();
  if (!doc) return;
  // Only the name changes, not the folder, and the changed mark makes the restored scene count as
  // unsaved.
  doc->name = name;
  doc->changed = true;
  emit sceneChanged();
}

bool SceneSession::save(const QString& file, QString& error) {
  scene::Document* doc = document();
  // An empty file name means the document's own path.
  const std::string path = file.isEmpty() && doc ? doc->filePath().string() : file.toStdString();
  const std::string problem = saveActiveDocument(host_, path);
  error = QString::fromStdString(problem);
  if (!problem.empty()) return false;
  // Only after a successful save; a failed one leaves the recovery file in place.
  forgetRecovery(*document());
  emit sceneChanged();
  return true;
}

void SceneSession::reevaluate() {
  if (scene::Document* doc = document())
    for (const std::string& problem : scene::evaluate(*doc)) host_.print(problem);
}

void SceneSession::changedElsewhere() {
  reevaluate();
  emit sceneChanged();
}

// What plug-ins hold of the document's settings goes into it before the window changes it, and
// they are shown the window's change after: an open dialog neither loses its own changes nor
// puts back what it held before the window's.
void SceneSession::edit(const QString& name, const std::function<void(scene::Document&)>& change) {
  scene::Document* doc = document();
  // Without a document the change is never called, so callers must not count on its effects.
  if (!doc) return;
  host_.nodes().settle(*doc);
  // The history gets the document before the change, so that undo has the earlier state to return
  // to.
  doc->history.add(*doc, name.toStdString());
  change(*doc);
  doc->changed = true;
  host_.nodes().refresh(*doc);
  reevaluate();
  emit sceneChanged();
}

bool SceneSession::importModel(const QString& file, QString& error, QStringList& warnings) {
  const std::filesystem::path path = file.toStdString();
  // A signal ends an import the library hangs on, as it ends the window.
  const scene::ModelRead read = scene::readModel(path, [] { return InterruptWatch::first() != 0; });
  // The model is read before a document is opened or changed, so a failed read leaves no empty
  // document and no undo step behind.
  if (!read.model) {
    error = QString::fromStdString(read.error);
    return false;
  }
  if (!document()) openNew();
  scene::Object* added = nullptr;
  // The change runs inside edit(), before it returns, so `added` is set by the time it is selected
  // below.
  edit(tr("Import %1").arg(QString::fromStdString(path.filename().string())),
       [&](scene::Document& doc) { added = &scene::addModel(doc, *read.model, path); });
  for (const std::string& warning : read.model->warnings)
    warnings << QString::fromStdString(warning);
  select(added);
  return true;
}

bool SceneSession::fitToDisplay(QString& error) {
  scene::Document* doc = document();
  scene::Object* content = doc ? doc->activeObject() : nullptr;
  if (!content) {
    error = tr("Select the object to fit.");
    return false;
  }
  while (content->parent()) content = content->parent();
  // fitToRig writes to the object directly, outside the history. The old transform is kept so that
  // it can be put back and the fitted one applied within an edit; otherwise the step would record
  // the fitted state as the one to undo to.
  const scene::Transform before = content->transform;
  const std::string failure = render::fitToRig(*doc, *content);
  if (!failure.empty()) {
    error = QString::fromStdString(failure);
    return false;
  }
  // The fit measured in place; the step goes into the history as any edit.
  const scene::Transform fitted = content->transform;
  content->transform = before;
  edit(tr("Fit to Display"), [&](scene::Document&) { content->transform = fitted; });
  return true;
}

// Undo and redo differ only in the history's method, passed in as a member pointer. When the
// history has no step to take, it answers false and no signal is sent.
bool SceneSession::swapHistory(bool (scene::UndoHistory::*step)(scene::Document&)) {
  scene::Document* doc = document();
  if (!doc) return false;
  host_.nodes().settle(*doc);
  if (!(doc->history.*step)(*doc)) return false;
  host_.nodes().refresh(*doc);
  reevaluate();
  emit sceneChanged();
  emit timeChanged();
  return true;
}

bool SceneSession::undo() { return swapHistory(&scene::UndoHistory::undo); }
bool SceneSession::redo() { return swapHistory(&scene::UndoHistory::redo); }

int64_t SceneSession::frame() const {
  const scene::Document* doc = document();
  // Rounded, not cut off: at 30 frames a second the time of frame 7 may come out as 6.9999, which
  // must still read 7.
  return doc ? int64_t(std::llround(doc->time.seconds() * doc->fps)) : 0;
}

void SceneSession::setFrame(int64_t frame) {
  scene::Document* doc = document();
  // Setting the frame already shown does nothing, so a control that sets it in answer to
  // timeChanged does not loop. Moving in time is no undo step and does not mark the document as
  // changed.
  if (!doc || frame == this->frame()) return;
  doc->time = scene::frameTime(frame, doc->fps);
  reevaluate();
  emit timeChanged();
}

// Compares addresses without looking into the document, so it can be asked about one that has been
// closed.
bool SceneSession::isOpen(const scene::Document* doc) const {
  const auto open = host_.documents().openDocuments();
  return doc && std::find(open.begin(), open.end(), doc) != open.end();
}

// Also by address alone, for a pointer that may no longer be part of the document.
bool SceneSession::holds(const scene::Object* object) const {
  bool found = false;
  if (const scene::Document* doc = document())
    doc->forEachObject([&](scene::Object& o) { found = found || &o == object; });
  return found;
}

void SceneSession::select(scene::Object* object) {
  scene::Document* doc = document();
  if (!doc || doc->activeObject() == object) return;
  doc->clearSelection();
  // An object that is null or not in the active document leaves the selection empty.
  if (object && holds(object)) doc->select(object);
  emit selectionChanged();
}

bool SceneSession::run(const Command& command) {
  scene::Document* doc = document();
  if (doc) {
    host_.nodes().settle(*doc);
    // A command's changes are not known beforehand, so a step is opened around it. finishStep
    // tells afterwards whether there was a change, and only then is the document marked.
    doc->history.startStep(*doc, command.name);
  }
  const bool done = host_.runCommand(command, Host::Caller::User);
  // The command may have closed its document.
  if (isOpen(doc)) {
    // Settled once more, so that what plug-ins took in during the command belongs to its step.
    host_.nodes().settle(*doc);
    if (doc->history.finishStep(*doc)) doc->changed = true;
  }
  // Sent even when the command reports failure, as it may have changed or closed something before
  // that.
  changedElsewhere();
  return done;
}

}  // namespace hexaform::desktop
