/*
 * Assembles the top-level function table from a version number and the addresses of the groups,
 * which the table refers to but does not own.
 */
#include "groups.h"

namespace hexaform {

HxfTable makeTable(int32 version) {
  HxfTable table{};
  table.version = version;
  table.general = &generalGroup();
  table.container = &containerGroup();
  table.string = &stringGroup();
  table.filename = &filenameGroup();
  table.resource = &resourceGroup();
  table.memoryPool = &memoryPoolGroup();
  table.link = &linkGroup();
  table.variant = &variantGroup();
  return table;
}

}  // namespace hexaform
