// The entry point and the plug-in's lifecycle hooks.
#ifndef HXF_PMAIN_H
#define HXF_PMAIN_H

#include "hxf_filename.h"

// The one name the library exports.
#ifdef _WIN32
#define HXF_EXPORT __declspec(dllexport)
#else
#define HXF_EXPORT __attribute__((visibility("default")))
#endif

extern "C" HXF_EXPORT int32 hxf_main(int32 action, void* p1, void* p2, void* p3);

// The plug-in's own hooks (source/main.cpp).
Bool PluginStart();
Bool PluginMessage(int32 id, void* data);
void PluginEnd();

// The plug-in's file path as the host passed it; null when none is stored.
const Filename* GetStoredPluginPath();

#endif
