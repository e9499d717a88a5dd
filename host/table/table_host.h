// The host as the executable and the tests run it: a Host given the filled function table,
// with the libraries the table publishes and the hooks its entries need installed.
#pragma once

#include "../hosting/host.h"

namespace hexaform {

class TableHost : public Host {
 public:
  TableHost();
  // The level of the function table this host hands plug-ins.
  static int apiLevel();
};

}  // namespace hexaform
