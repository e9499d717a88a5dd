// From a scene document to what the renderer draws: the document as evaluated now, seen
// through its render view, and its render settings as a sequence to render.
#pragma once

#include <filesystem>

#include "render/render_scene.h"
#include "render/sequence.h"
#include "scene/document.h"
#include "scene/value.h"

namespace hexaform::render {

// The document as it stands, through the render view's camera (or the view's own editor camera
// when it looks through none), for an image of width by height pixels. Objects hidden in
// renders are left out, and so are their children.
RenderScene renderSceneOf(const scene::Document& doc, int width, int height);

DocumentTimes documentTimesOf(const scene::Document& doc);

// The sequence that render settings ask for. Settings without samples take the default count;
// the files have no alpha. A relative output path is taken in `folder`, the scene file's (as a
// project's paths are), or in the working folder when there is none (a scene never saved).
SequenceSettings sequenceSettingsOf(const scene::Settings& settings,
                                    const std::filesystem::path& folder = {});

}  // namespace hexaform::render
