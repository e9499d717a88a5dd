// Folder listings behind a plug-in's BrowseFiles, and the mounted volumes behind its
// BrowseVolumes. A listing takes its entries when it starts, so each one comes once even while
// the caller adds to the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hxf_service_codes.h"

namespace hexaform {

struct FolderEntry {
  std::string name;
  bool folder = false;  // a real folder; a link to one is not followed, so no listing loops
  bool hidden = false;
  bool readOnly = false;
  int64_t size = 0;
  std::filesystem::file_time_type modified{};
};

// Walks entries taken at once: next() moves to the following one, current() is null before
// the first and after the last.
template <class Item>
class Listing {
 public:
  bool next() {
    if (next_ > items_.size()) return false;
    ++next_;
    return next_ <= items_.size();
  }
  const Item* current() const {
    return next_ >= 1 && next_ <= items_.size() ? &items_[next_ - 1] : nullptr;
  }

 protected:
  void reset(std::vector<Item> items) {
    items_ = std::move(items);
    next_ = 0;
  }

 private:
  std::vector<Item> items_;
  size_t next_ = 0;
};

class FolderListing : public Listing<FolderEntry> {
 public:
  // The entries of `folder` in name order; false (and no entries) when it cannot be read.
  bool start(const std::filesystem::path& folder);
};

struct Volume {
  std::string mountPoint;
  std::string name;
};

class VolumeListing : public Listing<Volume> {
 public:
  // The mounted volumes, each mount point once.
  void start();
};

}  // namespace hexaform
