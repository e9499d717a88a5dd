// Files read and written whole: scenes, meshes and images. Nothing here throws; every failure
// is an answer with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace hexaform::disk {

struct FileRead {
  enum Status { Read, TooLarge, Failed, Stopped };
  Status status = Failed;
  std::string text;
  std::string reason;  // why it was not read: the system's reason, the limit, "stopped"
};

// Asked at the natural steps of a long piece of work; true ends it early, as if never begun.
// May be empty.
using StopCheck = std::function<bool()>;

// Reads at most `limit` bytes. The limit holds by what is read, not by the size the file
// reports, so files of the system that report no size are bounded as well. `stop` is asked
// before each chunk.
// A pipe is read as its writer writes; until it comes, the read waits.
FileRead readWholeFile(const std::filesystem::path& file, size_t limit, const StopCheck& stop = {});

// From now on every read waiting for a pipe's writer gives up, with the reason "interrupted":
// the process is ending.
void interruptWaits();

// Replaces `file` with `bytes`: written under a unique hidden name beside it, every write and
// the close checked, flushed to disk, then renamed over it, so that a reader (or a second writer,
// or what is left after a kill or a full disk) sees the old file or the whole new one. A symbolic
// link is written through to its target. Anything but a regular file or a new name is refused.
// On failure the old file is as it was and no temporary file remains; `reason` says why.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& reason);
bool replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                 std::string& reason);

// Copies `from` to `to` the same way: the copy is made under a unique hidden name beside `to`
// and takes its name only once it is whole, so a kill or a full disk leaves `to` as it was and
// no temporary file behind. A symbolic link is copied as the same link (a relative one stays
// relative); a link at `to` is written through. Without `replace` an existing `to` is kept and
// the copy fails.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace,
              std::string& reason);

// Gives `from` the name `to` only when nothing has that name, in one step where the file
// system allows it, so that of two callers racing for one name only one gets it.
bool renameNew(const std::filesystem::path& from, const std::filesystem::path& to,
               std::string& reason);

}  // namespace hexaform::disk
