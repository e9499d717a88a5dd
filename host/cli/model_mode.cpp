/*
 * Readies a document for its run: model files become objects in it, the render output gets its
 * path, and the imported objects are later fitted to the rig. importModels hands out plain
 * pointers to objects the document owns, and PendingFit holds such pointers while commands may
 * still change the document. Failures are reported through the host and returned as false.
 */
#include "cli/model_mode.h"

#include <algorithm>

#include "cli/run_end.h"
#include "render/rig_fit.h"
#include "scene/model/model.h"

namespace hexaform::cli {

namespace {

bool hasLight(const scene::Document& doc) {
  bool found = false;
  doc.forEachObject([&](const scene::Object& o) { found |= o.type == scene::ObjectType::Light; });
  return found;
}

// A distant light from above the viewer's left shoulder.
void addKeyLight(scene::Document& doc) {
  auto light = std::make_unique<scene::Object>("Key Light", scene::ObjectType::Light);
  light->light.kind = scene::LightKind::Distant;
  light->transform.rotation = {0.5, 0.6, 0};
  doc.addObject(std::move(light));
}

}  // namespace

bool importModels(Host& host, scene::Document& doc, bool newDocument,
                  const std::vector<std::string>& files, std::vector<scene::Object*>& added) {
  for (const std::string& file : files) {
    scene::ModelImport imported = scene::importModel(doc, file, [] { return interrupted(); });
    // Files imported before the failing one stay in doc and in added.
    if (!imported.root) {
      host.error("cannot import " + imported.error);
      return false;
    }
    for (const std::string& warning : imported.warnings) host.print(file + ": " + warning);
    host.print("imported " + file + " as \"" + imported.root->name + "\"");
    added.push_back(imported.root);
  }
  // Asked once, after the last file, so a light from any of them keeps the key light out.
  if (newDocument && !files.empty() && !hasLight(doc)) addKeyLight(doc);
  return true;
}

bool setOutputPath(Host& host, scene::Document& doc, const std::string& path) {
  scene::RenderData* rd = doc.activeRenderData();
  if (!rd) {
    host.error("no render settings to give the output " + path);
    return false;
  }
  // A path on the command line is the working folder's, wherever the scene lies.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // When no absolute path can be formed, the path is stored as given.
  rd->settings.set(RS_PATH,
                   scene::FilePath{(ec ? std::filesystem::path(path) : absolute).string()});
  return true;
}

bool PendingFit::tryFit(Host& host, scene::Document& doc) {
  // A missing rig counts as success, so the caller can ask again after each command; done()
  // reports a rig that never came.
  if (!wanted_ || !doc.findObject(render::kRigFrameName)) return true;
  // Cleared before the fitting: a failed fit is neither tried again nor reported a second time by
  // done().
  wanted_ = false;
  for (scene::Object* content : content_) {
    // Only what is still at the top of the document: a command may have removed it.
    const auto& top = doc.objects();
    // Compares addresses only, since a removed object may be freed; content is dereferenced only
    // after it is found here.
    if (std::none_of(top.begin(), top.end(), [&](const auto& o) { return o.get() == content; }))
      continue;
    if (const std::string error = render::fitToRig(doc, *content); !error.empty()) {
      host.error("cannot fit " + content->name + ": " + error);
      return false;
    }
    host.print("fitted " + content->name + " to the rig");
  }
  return true;
}

bool PendingFit::done(Host& host) const {
  if (wanted_)
    host.error(std::string("--fit: no rig to fit to (no \"") + render::kRigFrameName + "\")");
  return !wanted_;
}

}  // namespace hexaform::cli
