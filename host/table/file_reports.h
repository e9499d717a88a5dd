// Files the plug-in opens through the table: a file that does not open is reported on the
// host's console when the caller asks for it.
#pragma once

#include "hxf_boundary.h"

namespace hexaform {

// Passes opened on; reports a failed open (error FILEERROR_OPEN) when dialog is FILEDIALOG_ANY.
bool reportedOpen(bool opened, int32 error, const HxfFilenameStore* name, int32 dialog);

}  // namespace hexaform
