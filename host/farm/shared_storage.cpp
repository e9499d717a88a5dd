/*
 * Looks up the file system type under a path and, if it belongs to one machine, names the other
 * hosts that cannot reach it. The kind found by localDiskKind is handed to unseenByNodes, which
 * works from its arguments alone.
 */
#include "shared_storage.h"

#include <sys/vfs.h>
#include <unistd.h>

#include <map>
#include <set>

namespace hexaform::farm {

namespace {

// "node7" of "node7.farm.example".
std::string shortName(const std::string& host) { return host.substr(0, host.find('.')); }

}  // namespace

std::string localDiskKind(const std::filesystem::path& path) {
  // The magic numbers statfs gives for file systems of one machine's own disks and memory.
  static const std::map<long, std::string> local{
      {0xEF53, "ext4"},      {0x58465342, "xfs"},     {0x9123683E, "btrfs"}, {0x01021994, "tmpfs"},
      {0x858458F6, "ramfs"}, {0x794C7630, "overlay"}, {0xF2F52010, "f2fs"},  {0x2FC12FC1, "zfs"}};
  struct statfs fs {};
  // A path that cannot be queried gives the same empty kind as a type outside the table, and
  // unseenByNodes then raises no objection.
  if (::statfs(path.c_str(), &fs) != 0) return {};
  const auto kind = local.find(long(fs.f_type));
  return kind == local.end() ? std::string() : kind->second;
}

std::string unseenByNodes(const std::filesystem::path& path, const std::string& localKind,
                          const std::string& thisHost, const std::vector<std::string>& hosts) {
  if (localKind.empty()) return {};
  // A set, so that a host listed twice is named once.
  std::set<std::string> elsewhere;
  for (const std::string& host : hosts)
    if (shortName(host) != shortName(thisHost) && host != "localhost") elsewhere.insert(host);
  if (elsewhere.empty()) return {};
  std::string others;
  for (const std::string& host : elsewhere) others += (others.empty() ? "" : ", ") + host;
  return path.string() + " is on a disk of this machine (" + localKind + "), which the nodes " +
         others + " cannot see: put it on storage every node mounts";
}

std::string thisHost() {
  // gethostname gets one byte less than the array holds, so the last zero stays and ends the name.
  char name[256] = {};
  return ::gethostname(name, sizeof name - 1) == 0 ? name : "";
}

}  // namespace hexaform::farm
