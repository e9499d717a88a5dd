/*
 * Connects the host's documents with the scene reader and writer. A failed read returns before the
 * document list is touched; a save first settles live settings, so that the file holds the values
 * plug-ins set.
 */
#include "scene_files.h"

#include "../scene/scene_file.h"
#include "host.h"

namespace hexaform {

std::string openSceneFile(Host& host, const std::filesystem::path& file) {
  scene::ReadResult read = scene::loadScene(file);
  if (!read.document) return read.error;
  host.documents().open(std::move(read.document));
  return {};
}

std::string saveActiveDocument(Host& host, const std::filesystem::path& file) {
  scene::Document* doc = host.documents().active();
  if (!doc) return "cannot save " + file.string() + ": no document to save";
  host.nodes().settle(*doc);
  std::string error;  // names the file
  if (scene::saveScene(*doc, file, error)) return {};
  return "cannot save " + error;
}

}  // namespace hexaform
