// A host with the resource probe entered.
#pragma once

#include <string>
#include <vector>

#include "host_fixture.h"
#include "library.h"

class ResourceProbeTest : public testing_support::HostTest {
 protected:
  ResourceProbeTest() : probe(RESOURCE_PROBE), table(host.table()) {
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

  static std::string fixture(const std::string& name) {
    return std::string(RESOURCE_FIXTURES) + "/" + name;
  }

  testing_support::Library probe;
  HxfTable table;
};
