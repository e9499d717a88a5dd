// The layer's value classes running against a real host: its table is installed as the
// plug-in's entry point installs it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hxf_container.h"
#include "hxf_os.h"
#include "table/table_host.h"

class LayerTest : public ::testing::Test {
 protected:
  LayerTest() { t_HXFOS = &host.table(); }
  ~LayerTest() override { t_HXFOS = nullptr; }

  hexaform::TableHost host;
};

// The 8-bit form of a String.
inline std::string Text(const String& s) {
  std::string out(size_t(s.GetTextLength()) + 1, '\0');
  s.GetText(out.data(), int32(out.size()));
  out.resize(size_t(s.GetTextLength()));
  return out;
}
inline std::string Text(const Filename& f) { return Text(f.GetString()); }
