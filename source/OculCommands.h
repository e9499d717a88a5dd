// The registration functions of the five commands, called in this order at start-up.
#ifndef OCUL_COMMANDS_H
#define OCUL_COMMANDS_H

#include "hxf_types.h"

Bool RegisterOculControlDlg();
Bool RegisterOculMergeRig();
Bool RegisterOculRender();
Bool RegisterOculRenderSeq();
Bool RegisterOculPrepForNet();

class BaseDocument;
// Merges the rig delivered beside the library into doc; tells the user when it cannot.
Bool OculMergeRigInto(BaseDocument* doc);

#endif
