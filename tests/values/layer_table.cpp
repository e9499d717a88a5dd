// The table pointer of the layer, which the plug-in's entry point defines.
#include "hxf_os.h"

const HxfTable* t_HXFOS = nullptr;
