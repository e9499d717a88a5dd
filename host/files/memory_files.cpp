/*
 * Opens a file name as storage, whether it leads to a connection, to memory or to a path on disk.
 * openStorage makes that choice, and loadAll and saveAll build on it to move whole contents in one
 * call. Connection data is held in memory: reading fetches everything at opening, while writing
 * sends it at closing, so the result of close matters.
 */
#include "memory_files.h"

#include "hxf_service_codes.h"

namespace hexaform {

namespace {

// Written in memory, sent as a whole when it is closed.
class SendingStorage : public BufferStorage {
 public:
  explicit SendingStorage(std::shared_ptr<ConnectionEnd> connection)
      : BufferStorage(std::make_shared<Bytes>(), true), connection_(std::move(connection)) {}
  bool close() override {
    // An empty file sends nothing and counts as success; a partial send is a failure.
    const auto size = int64_t(bytes().size());
    return size == 0 || connection_->send(bytes().data(), size) == size;
  }

 private:
  std::shared_ptr<ConnectionEnd> connection_;
};

std::unique_ptr<Storage> receive(ConnectionEnd& connection) {
  auto bytes = std::make_shared<Bytes>();
  unsigned char chunk[1 << 16];
  while (int64_t n = connection.read(chunk, int64_t(sizeof chunk))) {
    // Tested before appending, so the buffer never passes the limit; too much data gives no
    // storage rather than a shortened file.
    if (int64_t(bytes->size()) + n > kConnectionFileLimit) return nullptr;
    bytes->insert(bytes->end(), chunk, chunk + n);
  }
  return std::make_unique<BufferStorage>(bytes, false);
}

std::unique_ptr<Storage> openConnection(const std::shared_ptr<ConnectionEnd>& connection,
                                        int mode) {
  if (!connection->isOpen()) return nullptr;
  if (mode == FILEOPEN_READ) return receive(*connection);
  if (mode == FILEOPEN_WRITE) return std::make_unique<SendingStorage>(connection);
  return nullptr;  // a connection is read from start to end, or written
}

std::unique_ptr<Storage> openMemory(const NameTarget& target, int mode) {
  if (mode != FILEOPEN_READ && !target.writable) return nullptr;
  // Comes after the writable test, so a refused open leaves the contents alone.
  if (mode == FILEOPEN_WRITE) target.bytes->clear();
  auto storage = std::make_unique<BufferStorage>(target.bytes, mode != FILEOPEN_READ);
  if (mode == FILEOPEN_APPEND) storage->seek(storage->length());
  return storage;
}

}  // namespace

std::unique_ptr<Storage> openStorage(const FileName& name, int mode) {
  if (const std::optional<NameTarget>& target = name.target)
    return target->connection ? openConnection(target->connection, mode)
                              : openMemory(*target, mode);
  return DiskStorage::open(name.path, mode);
}

std::optional<Bytes> loadAll(const FileName& name) {
  std::unique_ptr<Storage> storage = openStorage(name, FILEOPEN_READ);
  if (!storage) return std::nullopt;
  Bytes bytes(size_t(storage->length()));
  // A short read gives nothing, never partial contents.
  if (storage->read(bytes.data(), int64_t(bytes.size())) != int64_t(bytes.size()))
    return std::nullopt;
  return bytes;
}

bool saveAll(const FileName& name, const Bytes& bytes) {
  std::unique_ptr<Storage> storage = openStorage(name, FILEOPEN_WRITE);
  if (!storage) return false;
  bool written = storage->write(bytes.data(), int64_t(bytes.size()));
  // close stands first so that it runs even when the write failed.
  return storage->close() && written;
}

}  // namespace hexaform
