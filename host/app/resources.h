// Resource sets: the string tables (and dialog layouts) of a plug-in folder's res/, loaded
// and released by handle. The formats are described in docs/resources.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "../value/text.h"
#include "dialog_layouts.h"

namespace hexaform {

struct ResourceSet {
  std::filesystem::path folder;
  std::map<int32_t, Text> strings;
  std::map<int32_t, DialogLayout> dialogs;
  // Strings a reload left out, kept where they were for the plug-ins that still read them.
  std::vector<std::map<int32_t, Text>::node_type> retired;
};

class Resources {
 public:
  Resources();
  ~Resources();

  // Loads the set of a plug-in folder; null with `error` naming file and line when it cannot.
  ResourceSet* load(const std::filesystem::path& folder, std::string& error);
  // Reads the folder's files again into set; false (set unchanged) when they do not load.
  bool reload(ResourceSet* set, const std::filesystem::path& folder, std::string& error);
  void free(ResourceSet* set);
  bool isLive(const ResourceSet* set) const;
  ResourceSet* global() { return &global_; }
  // The text of id, or null when the set lacks it.
  const Text* string(const ResourceSet* set, int32_t id) const;
  // The dialog layout of id, or null when the set has none.
  const DialogLayout* dialog(const ResourceSet* set, int32_t id) const;
  int64_t liveSets() const;

 private:
  mutable std::mutex mutex_;
  std::set<std::unique_ptr<ResourceSet>> live_;
  ResourceSet global_;
};

// Parses one string table; false with `error` as "FILE:LINE: what" on the first fault.
bool readStringTable(const std::filesystem::path& file, std::map<int32_t, std::string>& out,
                     std::string& error);

}  // namespace hexaform
