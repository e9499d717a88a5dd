#include "memory_files.h"

#include "file_names.h"

namespace hexaform {

const MemoryTarget* memoryTargetOf(const HxfFilenameStore* name) {
  return static_cast<const MemoryTarget*>(name->impl);
}

void setMemoryTarget(HxfFilenameStore* name, MemoryTarget target) {
  releaseMemoryTarget(name);
  name->impl = new MemoryTarget(std::move(target));
}

void copyMemoryTarget(const HxfFilenameStore* src, HxfFilenameStore* dst) {
  if (src == dst) return;
  if (const MemoryTarget* target = memoryTargetOf(src))
    setMemoryTarget(dst, *target);
  else
    releaseMemoryTarget(dst);
}

void releaseMemoryTarget(HxfFilenameStore* name) {
  delete static_cast<MemoryTarget*>(name->impl);
  name->impl = nullptr;
}

namespace {

std::unique_ptr<Storage> openMemory(const MemoryTarget& target, int mode) {
  if (mode != FILEOPEN_READ && !target.writable) return nullptr;
  if (mode == FILEOPEN_WRITE) target.bytes->clear();
  auto storage = std::make_unique<BufferStorage>(target.bytes, mode != FILEOPEN_READ);
  if (mode == FILEOPEN_APPEND) storage->seek(storage->length());
  return storage;
}

}  // namespace

std::unique_ptr<Storage> openStorage(const HxfFilenameStore* name, int mode) {
  if (const MemoryTarget* target = memoryTargetOf(name)) return openMemory(*target, mode);
  return DiskStorage::open(pathOf(name), mode);
}

std::optional<Bytes> loadAll(const HxfFilenameStore* name) {
  std::unique_ptr<Storage> storage = openStorage(name, FILEOPEN_READ);
  if (!storage) return std::nullopt;
  Bytes bytes(size_t(storage->length()));
  if (storage->read(bytes.data(), int64_t(bytes.size())) != int64_t(bytes.size()))
    return std::nullopt;
  return bytes;
}

bool saveAll(const HxfFilenameStore* name, const Bytes& bytes) {
  std::unique_ptr<Storage> storage = openStorage(name, FILEOPEN_WRITE);
  if (!storage) return false;
  bool written = storage->write(bytes.data(), int64_t(bytes.size()));
  return storage->close() && written;
}

}  // namespace hexaform
