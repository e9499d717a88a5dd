/*
 * Keeps documents in two lists that own them, open_ and owned_, and hands out raw pointers. insert
 * moves a document from owned_ to open_, and release destroys one from either list. active_ points
 * to a document in open_ or is null when none is open, so changes to it and to the lists share one
 * mutex. The pointers survive growth of the lists, since the documents live on the heap, but not
 * release.
 */
#include "documents.h"

#include <algorithm>

namespace hexaform {

namespace {

using List = std::vector<std::unique_ptr<scene::Document>>;

template <class L>
auto findIn(L& list, const scene::Document* doc) {
  return std::find_if(list.begin(), list.end(), [&](const auto& d) { return d.get() == doc; });
}

}  // namespace

scene::Document& Documents::open(std::unique_ptr<scene::Document> doc) {
  std::lock_guard lock(mutex_);
  // Taken before the move below, which leaves doc null.
  active_ = doc.get();
  open_.push_back(std::move(doc));
  return *active_;
}

scene::Document& Documents::adopt(std::unique_ptr<scene::Document> doc) {
  std::lock_guard lock(mutex_);
  owned_.push_back(std::move(doc));
  return *owned_.back();
}

bool Documents::insert(scene::Document* doc) {
  std::lock_guard lock(mutex_);
  auto it = findIn(owned_, doc);
  if (it == owned_.end()) return false;
  open_.push_back(std::move(*it));
  owned_.erase(it);
  active_ = doc;
  return true;
}

bool Documents::release(scene::Document* doc) {
  // Declared outside the locked block so that the document is destroyed after the mutex is free; a
  // destructor that called back into this class would otherwise deadlock.
  std::unique_ptr<scene::Document> going;
  {
    std::lock_guard lock(mutex_);
    for (List* list : {&open_, &owned_}) {
      auto it = findIn(*list, doc);
      if (it == list->end()) continue;
      going = std::move(*it);
      list->erase(it);
      break;
    }
    // With A, B and C open and C active, releasing C makes B active, the last one left in the
    // list.
    if (active_ == doc) active_ = open_.empty() ? nullptr : open_.back().get();
  }
  return going != nullptr;
}

scene::Document* Documents::active() const {
  std::lock_guard lock(mutex_);
  return active_;
}

bool Documents::setActive(scene::Document* doc) {
  std::lock_guard lock(mutex_);
  // A document still in owned_ is refused; it has to go through insert first.
  if (findIn(open_, doc) == open_.end()) return false;
  active_ = doc;
  return true;
}

std::vector<scene::Document*> Documents::openDocuments() const {
  std::lock_guard lock(mutex_);
  std::vector<scene::Document*> docs;
  for (const auto& d : open_) docs.push_back(d.get());
  return docs;
}

size_t Documents::openCount() const {
  std::lock_guard lock(mutex_);
  return open_.size();
}

std::vector<scene::Document*> Documents::ownedDocuments() const {
  std::lock_guard lock(mutex_);
  std::vector<scene::Document*> docs;
  for (const auto& d : owned_) docs.push_back(d.get());
  return docs;
}

size_t Documents::ownedByPlugins() const {
  std::lock_guard lock(mutex_);
  return owned_.size();
}

}  // namespace hexaform
