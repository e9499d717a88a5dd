#include "undo.h"

#include "document.h"
#include "scene_file.h"

namespace hexaform::scene {

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

void UndoHistory::start() {
  if (depth_++ == 0) groupRecorded_ = false;
}

void UndoHistory::end() {
  if (depth_ > 0) --depth_;
}

void UndoHistory::keep(Step step) {
  if (undo_.size() == kMaxSteps) undo_.erase(undo_.begin());
  undo_.push_back(std::move(step));
  redo_.clear();
}

void UndoHistory::add(const Document& doc, std::string name) {
  if (depth_ > 0 && groupRecorded_) return;
  groupRecorded_ = depth_ > 0;
  keep({clone(doc), std::move(name)});
}

void UndoHistory::startStep(const Document& doc, std::string name) {
  start();
  groupRecorded_ = true;
  pending_ = {clone(doc), std::move(name)};
}

namespace {

// Two documents hold the same scene when they are written alike; one that cannot be written
// counts as changed.
bool sameScene(const Document& a, const Document& b) {
  const WriteResult x = writeScene(a);
  return !x.text.empty() && x.text == writeScene(b).text;
}

}  // namespace

bool UndoHistory::finishStep(const Document& doc) {
  end();
  Step step = std::move(pending_);
  if (!step.state || sameScene(*step.state, doc)) return false;
  keep(std::move(step));
  return true;
}

namespace {

// Swaps doc with the newest step of from and keeps what doc was as the newest step of to.
template <class Step>
bool swapStep(Document& doc, std::vector<Step>& from, std::vector<Step>& to) {
  if (from.empty()) return false;
  Step step = std::move(from.back());
  from.pop_back();
  doc.swapContents(*step.state);
  to.push_back(std::move(step));
  doc.changed = true;
  return true;
}

}  // namespace

bool UndoHistory::undo(Document& doc) { return swapStep(doc, undo_, redo_); }
bool UndoHistory::redo(Document& doc) { return swapStep(doc, redo_, undo_); }

}  // namespace hexaform::scene
