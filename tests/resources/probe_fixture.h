// A host with the resource probe entered.
#pragma once

#include <string>
#include <vector>

#include "probe_test.h"

class ResourceProbeTest : public testing_support::ProbeTest {
 protected:
  ResourceProbeTest() : ProbeTest(RESOURCE_PROBE) {}

  static std::string fixture(const std::string& name) {
    return std::string(RESOURCE_FIXTURES) + "/" + name;
  }
};
