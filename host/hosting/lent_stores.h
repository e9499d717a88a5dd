// Host values plug-ins read in place: a store whose value pointer is the host's own value,
// which the plug-in must not free. One store per value, made when it is first lent and kept
// while the host lives, so that what a plug-in holds stays readable; a value lent this way
// stays where it is while plug-ins may read it (the world container, menus, resource texts:
// a reload of resources changes its texts in place, so it lends no new stores).
#pragma once

#include <map>
#include <mutex>

#include "../value/container.h"
#include "../value/text.h"
#include "hxf_boundary.h"

namespace hexaform {

// A file name for one call into a plug-in, which copies what it keeps: its text is `path`.
inline HxfFilenameStore lentFileName(Text& path) { return {{&path, nullptr}, nullptr, nullptr}; }

class LentStores {
 public:
  HxfContainerStore* container(Container& value);
  const HxfStringStore* text(const Text& value);

 private:
  std::mutex mutex_;
  // By the value's address: a value made later at a freed one's address takes its store over.
  std::map<const Container*, HxfContainerStore> containers_;
  std::map<const Text*, HxfStringStore> texts_;
};

}  // namespace hexaform
