// Rendering a scene document as its render settings ask: each frame evaluated at its time and
// drawn through the render view's camera, one file per frame.
#pragma once

#include "render/renderer.h"
#include "render/sequence.h"
#include "scene/document.h"
#include "scene/value.h"

namespace hexaform::render {

struct DocumentRenderOptions {
  int samplesPerPixel = 4;
  bool skipFinished = false;  // frames whose file is there and whole are not rendered again
};

// Renders doc (whose time it sets frame by frame) with settings; the outcome says what was
// written, and how the render ended.
SequenceOutcome renderDocument(Renderer& renderer, scene::Document& doc,
                               const scene::Settings& settings, const RenderHooks& hooks,
                               const DocumentRenderOptions& options = {});

}  // namespace hexaform::render
