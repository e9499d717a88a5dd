// The undo history of a document: snapshots of the whole document, taken with the scene's own
// clone before a change and swapped back in by undo.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace hexaform::scene {

class Document;

class UndoHistory {
 public:
  // Snapshots kept; the oldest go first.
  static constexpr size_t kMaxSteps = 64;

  UndoHistory();
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // Groups the changes up to the matching end into one step.
  void start();
  void end();
  // Called before a change: the first call of a group keeps the document as it is then. Outside
  // a group every call is a step of its own. A new step forgets what could be redone.
  void add(const Document& doc);
  // Swap the document with the step before (after); false when there is none.
  bool undo(Document& doc);
  bool redo(Document& doc);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

 private:
  std::vector<std::unique_ptr<Document>> undo_, redo_;
  int depth_ = 0;
  bool groupRecorded_ = false;
};

}  // namespace hexaform::scene
