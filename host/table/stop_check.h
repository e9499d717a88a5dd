// A plug-in's thread handed to a long host operation, as the check that operation asks.
#pragma once

#include "../app/threads.h"
#include "disk/whole_file.h"
#include "hxf_boundary.h"

namespace hexaform {

// True once the thread is asked to stop or its own break test answers true; no thread, no check.
inline disk::StopCheck stopCheckOf(HxfThread* thread) {
  auto* watched = reinterpret_cast<Thread*>(thread);
  if (!watched) return {};
  return [watched] { return watched->testBreak(); };
}

}  // namespace hexaform
