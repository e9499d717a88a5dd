#include "render/document_render.h"

#include "render/scene_adapter.h"
#include "scene/evaluate.h"

namespace hexaform::render {

SequenceOutcome renderDocument(Renderer& renderer, scene::Document& doc,
                               const scene::Settings& settings, const RenderHooks& hooks,
                               const DocumentRenderOptions& options) {
  SequenceSettings sequence = sequenceSettingsOf(settings);
  sequence.samplesPerPixel = options.samplesPerPixel;
  sequence.skipFinished = options.skipFinished;
  const int width = sequence.width, height = sequence.height;
  auto sceneFor = [&](const SequenceFrame& frame) -> std::optional<RenderScene> {
    doc.time = scene::Time(frame.time.num, frame.time.den);
    scene::evaluate(doc);
    return renderSceneOf(doc, width, height);
  };
  return renderSequence(renderer, sequence, documentTimesOf(doc), sceneFor, hooks);
}

}  // namespace hexaform::render
