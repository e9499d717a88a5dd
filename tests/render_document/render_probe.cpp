// A test plug-in that renders the active document through the layer, as the render jobs do.
#include "hxf_basebitmap.h"
#include "hxf_document.h"
#include "hxf_filename.h"
#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_pmain.h"
#include "hxf_render.h"
#include "hxf_thread.h"

#define PROBE extern "C" __attribute__((visibility("default")))

namespace {

// What the hook saw.
struct HookLog {
  double progress[4096];
  int32 calls;
  void* data;
};
HookLog hookLog;

void RecordingHook(double p, RENDERPROGRESSTYPE, void* data) {
  if (hookLog.calls < 4096) hookLog.progress[hookLog.calls] = p;
  ++hookLog.calls;
  hookLog.data = data;
}

// A thread that is never started: only its break test matters to the renderer.
class WatchedThread : public HXFThread {
 public:
  Bool stop = false;
  Bool TestDBreak() override { return stop; }
  void Main() override {}
  const char* GetThreadName() override { return "RenderProbe"; }
};
WatchedThread* watched = nullptr;

}  // namespace

PROBE int32 probe_init(void* table) {
  int32 version = InitOS(table);
  watched = NewObj<WatchedThread>();
  return version;
}
PROBE void probe_exit() { DeleteObj(watched); }
PROBE void probe_stop_renders(Bool stop) { watched->stop = stop; }

PROBE int32 probe_hook_calls() { return hookLog.calls; }
PROBE double probe_hook_progress(int32 i) { return hookLog.progress[i]; }
PROBE void* probe_hook_data() { return hookLog.data; }

// Renders the active document with its active render settings, changed as given (a null path
// keeps the document's), into a bitmap of their size that the caller frees.
PROBE int32 probe_render(int32 width, int32 height, int32 frameMode, int32 from, int32 to,
                         const char* path, void* data, BaseBitmap** bitmap) {
  BaseDocument* doc = GetActiveDocument();
  BaseContainer settings;
  doc->GetActiveRenderData()->GetData(&settings);
  settings.SetLong(RS_WIDTH, width);
  settings.SetLong(RS_HEIGHT, height);
  settings.SetLong(RS_FRAMEMODE, frameMode);
  settings.SetTime(RS_FRAMEFROM, BaseTime(from, 25));
  settings.SetTime(RS_FRAMETO, BaseTime(to, 25));
  settings.SetReal(RS_FPS, 25.0);
  if (path) settings.SetFilename(RS_PATH, Filename(path));
  *bitmap = BaseBitmap::Alloc();
  (*bitmap)->Init(width > 0 ? width : 1, height > 0 ? height : 1, 24);
  hookLog = HookLog{};
  return RenderDocument(doc, settings, RecordingHook, data, *bitmap, RENDERFLAGS_EXTERNAL,
                        watched->GetBaseThread());
}
PROBE void probe_free_bitmap(BaseBitmap* bitmap) { BaseBitmap::Free(bitmap); }
