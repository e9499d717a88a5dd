/*
 * Takes a snapshot of a folder or of the mount table into a vector and hands it to
 * Listing::reset(), which puts the walk before the first item. Trouble reading one entry's details
 * does not fail the listing.
 */
#include "folder_listing.h"

#include <mntent.h>

#include <algorithm>
#include <set>

namespace hexaform {

namespace fs = std::filesystem;

namespace {

FolderEntry entryOf(const fs::directory_entry& entry) {
  std::error_code ec;
  FolderEntry e;
  e.name = entry.path().filename().string();
  // A link to a folder counts as a non-folder; having no file size, it gets 0 below.
  e.folder = entry.is_directory(ec) && !entry.is_symlink(ec);
  e.hidden = !e.name.empty() && e.name.front() == '.';
  fs::perms perms = entry.status(ec).permissions();
  e.readOnly = !ec && (perms & fs::perms::owner_write) == fs::perms::none;
  e.size = e.folder ? 0 : int64_t(entry.file_size(ec));
  if (ec) e.size = 0;
  e.modified = entry.last_write_time(ec);
  return e;
}

}  // namespace

bool FolderListing::start(const fs::path& folder) {
  // Emptied first, so a failed start leaves nothing from the previous folder.
  reset({});
  std::vector<FolderEntry> entries;
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    entries.push_back(entryOf(*it));
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  reset(std::move(entries));
  return true;
}

void VolumeListing::start() {
  std::vector<Volume> volumes;
  std::FILE* mounts = setmntent("/proc/self/mounts", "r");
  std::set<std::string> seen;
  if (mounts) {
    mntent entry;
    char buffer[4096];
    // Only the first entry for a mount point is kept.
    while (getmntent_r(mounts, &entry, buffer, sizeof buffer))
      if (seen.insert(entry.mnt_dir).second) volumes.push_back({entry.mnt_dir, entry.mnt_fsname});
    endmntent(mounts);
  }
  if (volumes.empty()) volumes.push_back({"/", "/"});
  reset(std::move(volumes));
}

}  // namespace hexaform
