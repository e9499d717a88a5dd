// The files a run reads and the files it writes. An output that is also one of the run's inputs
// (or another of its outputs) would be destroyed before or while it is read, so such a run is
// refused before anything is written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/sequence.h"
#include "scene/document.h"

namespace hexaform::cli {

struct NamedFile {
  std::string role;  // what the file is to the run: "the journal", "the panel file"...
  std::filesystem::path file;
  // The scene read and the scene saved: saving over the file the document came from is what a
  // save is for.
  bool document = false;
};

struct RunFiles {
  std::vector<NamedFile> inputs, outputs;
  // The scene's mesh and model files, as the reader found them.
  void addMeshesOf(const scene::Document& doc);
  // Every file inside a plug-in's folder: its library and the resources it reads when it needs
  // them (a rig scene, dialog images, strings), long after the outputs were opened.
  void addPluginFolder(const std::filesystem::path& folder);
};

// The first output that is an input or an earlier output (but for a document saved over its
// own file), as a message; empty when none.
std::string clashingOutput(const RunFiles& files);

// Every file of the run, inputs and outputs, as the renders are told them: no frame replaces one.
std::vector<render::RunFile> renderedOver(const RunFiles& files);

}  // namespace hexaform::cli
