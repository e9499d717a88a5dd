// A fresh host per test, with the built plug-in folder at hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "paths.h"
#include "table/table_host.h"

namespace testing_support {

// Events a test's journal keeps in memory, more than any test causes.
constexpr size_t kJournalEventsKept = 1 << 16;

class HostTest : public ::testing::Test {
 protected:
  HostTest() { host.journal().keep(kJournalEventsKept); }

  hexaform::TableHost host;

  // The plug-in opened but not entered, for tests that drive the entry point themselves.
  std::unique_ptr<hexaform::Plugin> openPlugin(const std::string& folder = kPluginFolder) {
    std::string error;
    auto plugin = hexaform::Plugin::open(folder, error);
    EXPECT_TRUE(plugin) << error;
    return plugin;
  }

  std::vector<hexaform::JournalEvent> events(const std::string& kind) {
    return host.journal().events(kind);
  }
};

}  // namespace testing_support
