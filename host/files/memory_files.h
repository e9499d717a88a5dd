// Memory and network files: a file name that reads from a copy of the caller's bytes, writes
// into a memory file the caller holds, or reads from and writes to a network connection. The
// file name keeps its own share of the bytes, so either side may go first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "storage.h"

namespace hexaform {

struct MemoryFile {
  std::shared_ptr<Bytes> bytes = std::make_shared<Bytes>();
};

// The connection a file name leads to, as the network sees it.
class ConnectionEnd {
 public:
  virtual ~ConnectionEnd() = default;
  // False once the connection is closed.
  virtual bool isOpen() const = 0;
  // Up to size bytes, waiting for the first as the connection waits; 0 at its end or when none
  // came in time.
  virtual int64_t read(void* buffer, int64_t size) = 0;
  // How many of the bytes went.
  virtual int64_t send(const void* buffer, int64_t size) = 0;
};

// Either memory (bytes) or a connection.
struct NameTarget {
  std::shared_ptr<Bytes> bytes;
  bool writable = false;
  std::shared_ptr<ConnectionEnd> connection;
};

// A file name: its path, and what it leads to instead when it leads elsewhere.
struct FileName {
  std::string path;
  std::optional<NameTarget> target;
};

// The most a file read from a connection may hold.
constexpr int64_t kConnectionFileLimit = int64_t(1) << 28;

// Storage for a file name opened in a FILEOPEN mode: its memory, its connection or its path;
// null when it cannot be opened so. A connection opens for reading (everything the other end
// sends until it closes its side) or for writing (sent when the file is closed).
std::unique_ptr<Storage> openStorage(const FileName& name, int mode);
// Every byte a file name leads to, and all of them replaced.
std::optional<Bytes> loadAll(const FileName& name);
bool saveAll(const FileName& name, const Bytes& bytes);

}  // namespace hexaform
