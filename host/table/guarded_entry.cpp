#include "guarded_entry.h"

#include <string>

#include "../hosting/host.h"

namespace hexaform {

void reportEscaped(const char* entry, const std::exception* escaped) noexcept {
  try {
    Host::current().error(std::string(entry) +
                          " failed: " + (escaped ? escaped->what() : "an unknown exception"));
  } catch (...) {
    // Nothing more can be said without throwing again; the entry still answers its failure.
  }
}

}  // namespace hexaform
