// The host registry: records published under (identifier, type), libraries among them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace hexaform {

struct RegistryRecord {
  int32_t id;
  int32_t type;
  void* data;
};

class Registry {
 public:
  // False when (id, type) is taken already; the first record stays.
  bool add(int32_t id, int32_t type, void* data);
  const RegistryRecord* find(int32_t id, int32_t type) const;
  int64_t lookups() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<RegistryRecord>> records_;
  mutable int64_t lookups_ = 0;
};

}  // namespace hexaform
