// The host's documents: those open in the editor, one of them active, and those a plug-in
// made (loaded, cloned or allocated) and owns until it releases or opens them.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "../scene/document.h"

namespace hexaform {

class Documents {
 public:
  // Opens doc in the editor as the active document.
  scene::Document& open(std::unique_ptr<scene::Document> doc);
  // Keeps a document for the plug-in that owns it.
  scene::Document& adopt(std::unique_ptr<scene::Document> doc);
  // Opens a document a plug-in owns; false when it is not one of those.
  bool insert(scene::Document* doc);
  // Closes (when open) and destroys doc; false when the host does not know it.
  bool release(scene::Document* doc);

  scene::Document* active() const;
  // False when doc is not open.
  bool setActive(scene::Document* doc);
  std::vector<scene::Document*> openDocuments() const;
  size_t openCount() const;
  // Documents plug-ins own right now.
  std::vector<scene::Document*> ownedDocuments() const;
  size_t ownedByPlugins() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<scene::Document>> open_;
  std::vector<std::unique_ptr<scene::Document>> owned_;
  scene::Document* active_ = nullptr;
};

}  // namespace hexaform
