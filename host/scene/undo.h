// The undo history of a document: snapshots of the whole document, taken with the scene's own
// clone before a change and swapped back in by undo.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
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
  // a group every call is a step of its own. A new step forgets what could be redone. The name
  // is what the user is shown of the step ("Width", "Merge Oculane Rig").
  void add(const Document& doc, std::string name = {});

  // A change whose parts are not told one by one (a command): the document as it is now
  // becomes one step named `name` at the matching finishStep, and only if the document has
  // changed by then (the answer of finishStep). Calls of add in between are part of it.
  void startStep(const Document& doc, std::string name);
  bool finishStep(const Document& doc);

  // Swap the document with the step before (after); false when there is none.
  bool undo(Document& doc);
  bool redo(Document& doc);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // The names of the steps undo and redo would take; empty when none or unnamed.
  std::string undoName() const { return undo_.empty() ? "" : undo_.back().name; }
  std::string redoName() const { return redo_.empty() ? "" : redo_.back().name; }

 private:
  struct Step {
    std::unique_ptr<Document> state;  // what undo (redo) swaps back in
    std::string name;
  };
  void keep(Step step);

  std::vector<Step> undo_, redo_;
  Step pending_;  // of startStep, until its finishStep
  int depth_ = 0;
  bool groupRecorded_ = false;
};

}  // namespace hexaform::scene
