// Memory files: a file name that reads from a copy of the caller's bytes, or writes into a
// memory file the caller holds. The file name keeps its own share of the bytes, so either
// side may go first.
#pragma once

#include <memory>
#include <optional>

#include "hxf_boundary.h"
#include "storage.h"

namespace hexaform {

struct MemoryFile {
  std::shared_ptr<Bytes> bytes = std::make_shared<Bytes>();
};

struct MemoryTarget {
  std::shared_ptr<Bytes> bytes;
  bool writable = false;
};

// The memory a file name leads to, or null for a path.
const MemoryTarget* memoryTargetOf(const HxfFilenameStore* name);
void setMemoryTarget(HxfFilenameStore* name, MemoryTarget target);
void copyMemoryTarget(const HxfFilenameStore* src, HxfFilenameStore* dst);
void releaseMemoryTarget(HxfFilenameStore* name);

// Storage for a file name opened in a FILEOPEN mode: its memory or its path; null when it
// cannot be opened so.
std::unique_ptr<Storage> openStorage(const HxfFilenameStore* name, int mode);
// Every byte a file name leads to, and all of them replaced.
std::optional<Bytes> loadAll(const HxfFilenameStore* name);
bool saveAll(const HxfFilenameStore* name, const Bytes& bytes);

}  // namespace hexaform
