// A fresh host with a test library built from the layer entered into it.
#pragma once

#include <string>

#include "host_fixture.h"
#include "library.h"

namespace testing_support {

class ProbeTest : public HostTest {
 protected:
  explicit ProbeTest(const std::string& library) : probe(library), table(host.table()) {
    probe.get<int32(void*)>("probe_init")(&table);
  }

  template <class F>
  F* fn(const char* name) {
    return probe.get<F>(name);
  }

  // A text the probe writes out.
  template <class... Args>
  std::string text(const char* name, Args... args) {
    char out[512] = {};
    fn<void(Args..., char*, int32)>(name)(args..., out, int32(sizeof out));
    return out;
  }

  Library probe;
  HxfTable table;
};

}  // namespace testing_support
