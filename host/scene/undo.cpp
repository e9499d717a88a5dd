#include "undo.h"

#include "document.h"

namespace hexaform::scene {

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

void UndoHistory::start() {
  if (depth_++ == 0) groupRecorded_ = false;
}

void UndoHistory::end() {
  if (depth_ > 0) --depth_;
}

void UndoHistory::add(const Document& doc) {
  if (depth_ > 0 && groupRecorded_) return;
  groupRecorded_ = depth_ > 0;
  if (undo_.size() == kMaxSteps) undo_.erase(undo_.begin());
  undo_.push_back(clone(doc));
  redo_.clear();
}

namespace {

// Swaps doc with the newest step of from and keeps what doc was as the newest step of to.
bool swapStep(Document& doc, std::vector<std::unique_ptr<Document>>& from,
              std::vector<std::unique_ptr<Document>>& to) {
  if (from.empty()) return false;
  std::unique_ptr<Document> step = std::move(from.back());
  from.pop_back();
  doc.swapContents(*step);
  to.push_back(std::move(step));
  doc.changed = true;
  return true;
}

}  // namespace

bool UndoHistory::undo(Document& doc) { return swapStep(doc, undo_, redo_); }
bool UndoHistory::redo(Document& doc) { return swapStep(doc, redo_, undo_); }

}  // namespace hexaform::scene
