/*
 * Hands a render job to the host in one call, casting the document, bitmap and thread to the
 * host's types.
 */
#include "hxf_render.h"

#include "hxf_os.h"

RENDERRESULT RenderDocument(BaseDocument* doc, const BaseContainer& settings,
                            void (*hook)(double, RENDERPROGRESSTYPE, void*), void* data,
                            BaseBitmap* bmp, RENDERFLAGS flags, BaseThread* thread) {
  // The table's parameter order differs from this function's: hook and data come before the
  // bitmap, and the settings follow it.
  return t_HXFOS->general->RenderDocument(reinterpret_cast<HxfNode*>(doc), hook, data,
                                          reinterpret_cast<HxfBitmap*>(bmp), settings.Store(),
                                          flags, reinterpret_cast<HxfThread*>(thread));
}
