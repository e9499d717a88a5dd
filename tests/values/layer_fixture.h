// The layer's value classes running against a real host: its table is installed as the
// plug-in's entry point installs it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hxf_container.h"
#include "hxf_os.h"
#include "layer_text.h"
#include "table/table_host.h"

class LayerTest : public ::testing::Test {
 protected:
  LayerTest() { t_HXFOS = &host.table(); }
  ~LayerTest() override { t_HXFOS = nullptr; }

  hexaform::TableHost host;
};
