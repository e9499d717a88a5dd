// Whether every node of a farm can see a folder of this machine, where that can be told: the
// prepared scenes, the program the tasks run and the folder their logs go to must be on storage
// all nodes mount.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hexaform::farm {

// The kind of file system path is on ("ext4", "tmpfs", ...) when it is one that lives on this
// machine alone; empty for a shared one (NFS, Lustre, ...) and for one it cannot tell.
std::string localDiskKind(const std::filesystem::path& path);

// Why the nodes hosts cannot see path, on a file system of kind localKind (as localDiskKind
// gives it) of the machine thisHost; empty when they can or when it cannot be told.
std::string unseenByNodes(const std::filesystem::path& path, const std::string& localKind,
                          const std::string& thisHost, const std::vector<std::string>& hosts);

// This machine's host name.
std::string thisHost();

}  // namespace hexaform::farm
