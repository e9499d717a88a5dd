/*
 * Hands the sequence renderer a callback that moves the document to a frame's time, evaluates it
 * and converts it to a render scene, gathering the evaluation's problems on the way.
 */
#include "render/document_render.h"

#include <algorithm>

#include "render/scene_adapter.h"
#include "scene/evaluate.h"

namespace hexaform::render {

namespace {

void addOnce(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  for (const std::string& line : more)
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

}  // namespace

DocumentRenderOutcome renderDocument(Renderer& renderer, scene::Document& doc,
                                     const SequenceSettings& sequence, const SequenceHooks& hooks) {
  const int width = sequence.image.width, height = sequence.image.height;
  DocumentRenderOutcome outcome;
  auto sceneFor = [&](const SequenceFrame& frame) -> std::optional<RenderScene> {
    doc.time = frame.time;
    addOnce(outcome.problems, scene::evaluate(doc));
    return renderSceneOf(doc, width, height);
  };
  const scene::Time ownTime = doc.time;
  outcome.sequence = renderSequence(renderer, sequence, documentTimesOf(doc), sceneFor, hooks);
  // Frames that ended on the document's own time left it evaluated there, so only a moved time
  // needs another evaluation, whose problems are not added to the outcome.
  if (doc.time != ownTime) {
    doc.time = ownTime;
    scene::evaluate(doc);
  }
  return outcome;
}

}  // namespace hexaform::render
