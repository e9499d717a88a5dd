// The window's hold on the host's active document: opening and saving scenes, edits as undo
// steps, the current time, the selection and the commands the user picks. Every view reads the
// document afresh on its signals and keeps no object across them (undo swaps whole contents).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "scene/document.h"

namespace hexaform {

class Host;
struct Command;

namespace desktop {

class SceneSession : public QObject {
  Q_OBJECT
 public:
  explicit SceneSession(Host& host);

  Host& host() { return host_; }
  // The active document; null while none is open.
  scene::Document* document() const;

  // Opens a scene as the active document (the ones opened before stay open); false with the
  // reason when it cannot be read.
  bool open(const QString& file, QString& error);
  void openNew();
  // The active document becomes the scene `name` in its folder (empty: a scene never saved),
  // its contents changes not saved yet.
  void standFor(const std::string& name);
  // Saves the active document to file (its own file when empty); false with the reason.
  bool save(const QString& file, QString& error);

  // Adds a model file to the active document as one undo step, selected; false with the reason
  // when it cannot be read (nothing changed). `warnings` are what was left out of it.
  bool importModel(const QString& file, QString& error, QStringList& warnings);
  // Fits the selected object's top-level object to the rig's window and depth budget as one
  // undo step; false with the reason (nothing changed).
  bool fitToDisplay(QString& error);

  // Applies change to the active document as one undo step named `name` and brings it to its
  // time.
  void edit(const QString& name, const std::function<void(scene::Document&)>& change);
  bool undo();
  bool redo();
  // Moves the active document to frame (at its frame rate) and evaluates it there.
  void setFrame(int64_t frame);
  int64_t frame() const;
  // Makes object (of the active document, or null) the only selected one.
  void select(scene::Object* object);
  // Whether object is one of the active document's right now.
  bool holds(const scene::Object* object) const;

  // Runs a command on the active document as the menu does, what it changes in the document
  // one undo step named after it; false when it failed.
  bool run(const Command& command);

  // Something outside the window (a plug-in) changed the document: brings it to its time and
  // tells the views.
  void changedElsewhere();

 signals:
  // The document (or which one is active) changed: objects, values, settings.
  void sceneChanged();
  void timeChanged();
  void selectionChanged();

 private:
  void opened();
  void reevaluate();
  bool swapHistory(bool (scene::UndoHistory::*step)(scene::Document&));
  bool isOpen(const scene::Document* doc) const;

  Host& host_;
};

}  // namespace desktop
}  // namespace hexaform
