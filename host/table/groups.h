// The groups of the host function table, one file each.
#pragma once

#include "../../_api/hxf_boundary.h"

namespace hexaform {

const HxfGeneralGroup& generalGroup();
const HxfContainerGroup& containerGroup();
const HxfStringGroup& stringGroup();
const HxfFilenameGroup& filenameGroup();
const HxfResourceGroup& resourceGroup();
const HxfMemoryPoolGroup& memoryPoolGroup();

// A complete table: every group the boundary names is filled, every other pointer is null.
HxfTable makeTable(int32 version);

}  // namespace hexaform
