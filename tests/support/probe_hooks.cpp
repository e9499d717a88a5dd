// The lifecycle hooks of a test library built from the layer: it registers nothing. They are
// there because the layer's resources reach the plug-in path that the entry point keeps.
#include "hxf_pmain.h"

Bool PluginStart() { return true; }
Bool PluginMessage(int32, void*) { return false; }
void PluginEnd() {}
