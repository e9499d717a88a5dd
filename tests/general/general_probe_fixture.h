// A fresh host with the general probe loaded and the host's table installed in it.
#pragma once

#include <string>

#include "host_fixture.h"
#include "library.h"

class GeneralProbeTest : public testing_support::HostTest {
 protected:
  GeneralProbeTest() : probe(GENERAL_PROBE) {
    call<int32(void*)>("gprobe_init")(const_cast<HxfTable*>(&host.table()));
  }

  template <class Fn>
  Fn* call(const char* name) const {
    return probe.get<Fn>(name);
  }

  // A text the probe writes into a buffer.
  template <class... Args>
  std::string text(const char* name, Args... args) const {
    char buffer[256] = {};
    call<void(Args..., char*, int32)>(name)(args..., buffer, int32(sizeof buffer));
    return buffer;
  }

  testing_support::Library probe;
};
