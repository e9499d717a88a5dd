// Rendering a document with the host's renderer.
#ifndef HXF_RENDER_H
#define HXF_RENDER_H

#include "hxf_container.h"
#include "hxf_document_codes.h"

class BaseDocument;
class BaseBitmap;
class BaseThread;

typedef int32 RENDERPROGRESSTYPE;
typedef int32 RENDERFLAGS;
typedef int32 RENDERRESULT;

// Renders doc as the complete render settings ask into bmp (initialised to their size, 24 bits)
// and writes the files their path names, calling hook(progress, type, data) as it goes; returns
// early once thread is asked to stop.
RENDERRESULT RenderDocument(BaseDocument* doc, const BaseContainer& settings,
                            void (*hook)(double, RENDERPROGRESSTYPE, void*), void* data,
                            BaseBitmap* bmp, RENDERFLAGS flags, BaseThread* thread);

#endif
