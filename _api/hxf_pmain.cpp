/*
 * Receives the host's actions and dispatches them to system setup, the plug-in's hooks and
 * teardown. Setup installs the function table and copies the plug-in path, which both must precede
 * any code that calls the host or asks for the path.
 */
#include "hxf_pmain.h"

#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_resource.h"

namespace {
int32 init_count = 0;
Filename* path_storage = nullptr;

int32 InitSystem(void* table, void* path) {
  int32 previous = init_count++;
  // Starts are counted: after two of them the first end takes 2 to 1 and releases nothing, and the
  // second reaches 0 and tears down.
  if (previous != 0) return ENTRY_OK;
  if (InitOS(table) < HOST_API_LEVEL) return ENTRY_FAIL_HOST;
  if (!path) return ENTRY_FAIL_HOST;
  path_storage = NewObj<Filename>(*static_cast<const Filename*>(path));
  return ENTRY_OK;
}

int32 EndSystem() {
  // An end without a matching start releases nothing and leaves the count at zero, so a
  // later start still installs the table.
  if (init_count <= 0) return ENTRY_OK;
  if (--init_count != 0) return ENTRY_OK;
  // The plug-in's hook runs first, while its resources and stored path still exist.
  PluginEnd();
  FreeResource();
  DeleteObj(path_storage);
  return ENTRY_OK;
}
}  // namespace

const Filename* GetStoredPluginPath() { return path_storage; }

extern "C" int32 hxf_main(int32 action, void* p1, void* p2, void* p3) {
  switch (action) {
    case ENTRY_INIT_SYSTEM:
      return InitSystem(p1, p3);
    case ENTRY_START:
      return PluginStart() ? ENTRY_OK : 0;
    case ENTRY_END:
      return EndSystem();
    case ENTRY_QUERY:
      return ENTRY_QUERY_ANSWER;
    case ENTRY_MESSAGE:
      // The message id travels in the pointer argument itself, so p1 is converted to a number and
      // not dereferenced.
      return PluginMessage(int32(uintptr_t(p1)), p2) ? ENTRY_OK : ENTRY_FAIL;
    default:
      return ENTRY_FAIL;
  }
}
