/*
 * Stores the host's function table, then reads the version from it, so the table must not be null.
 */
#include "hxf_os.h"

const HxfTable* t_HXFOS = nullptr;

int32 InitOS(void* table) {
  t_HXFOS = static_cast<const HxfTable*>(table);
  return t_HXFOS->version;
}
