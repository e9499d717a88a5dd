// Rendering a scene document as its render settings ask: each frame evaluated at its time and
// drawn through the render view's camera, one file per frame.
#pragma once

#include "render/renderer.h"
#include "render/sequence.h"
#include "scene/document.h"

namespace hexaform::render {

struct DocumentRenderOutcome {
  SequenceOutcome sequence;
  // What the evaluation could not apply (a driver whose result is not finite, a channel that
  // is missing), each line once however many frames it happened in.
  std::vector<std::string> problems;
};

// Renders doc as `sequence` asks (sequenceSettingsOf its render settings), setting its time
// frame by frame, and puts it back at its own time afterwards, evaluated there; the outcome says
// what was written and how the render ended.
DocumentRenderOutcome renderDocument(Renderer& renderer, scene::Document& doc,
                                     const SequenceSettings& sequence, const SequenceHooks& hooks);

}  // namespace hexaform::render
