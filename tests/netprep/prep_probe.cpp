// The preparation command's own code with a C face: its folder copy, called as the command
// calls it.
#include "../../source/OculPrepForNet.h"
#include "hxf_os.h"

#define PROBE extern "C" __attribute__((visibility("default")))

PROBE int32 probe_init(void* table) { return InitOS(table); }

PROBE Bool probe_copy_folder(const char* source, const char* target, const char* skip) {
  OculNetPrepCommand* command = NewObj<OculNetPrepCommand>();
  if (!command) return false;
  const Bool copied = command->CopyFolder(Filename(source), Filename(target), Filename(skip));
  DeleteObj(command);
  return copied;
}
