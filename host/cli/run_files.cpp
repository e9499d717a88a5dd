/*
 * Gathers the paths a run reads and writes, each with a role for messages, and compares them
 * pairwise. Inputs must be added before clashingOutput is asked, since it sees just what the lists
 * hold; renderedOver flattens both lists for the renders.
 */
#include "cli/run_files.h"

#include "disk/same_file.h"

namespace hexaform::cli {

namespace fs = std::filesystem;

void RunFiles::addMeshesOf(const scene::Document& doc) {
  doc.forEachObject([&](const scene::Object& o) {
    // A relative path is taken from the document's folder, not from the working directory.
    for (const fs::path source : {o.mesh.source, o.mesh.asset.file})
      if (!source.empty())
        inputs.push_back(
            {"the mesh file of " + o.name, source.is_absolute() ? source : doc.folder / source});
  });
}

void RunFiles::addPluginFolder(const fs::path& folder) {
  std::error_code ec;
  // Errors land in `ec` instead of throwing: a folder that cannot be opened adds nothing.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec))
      inputs.push_back({"a file of the plug-in folder " + folder.string(), it->path()});
}

std::string clashingOutput(const RunFiles& files) {
  for (size_t i = 0; i < files.outputs.size(); ++i) {
    const NamedFile& out = files.outputs[i];
    auto clash = [&](const NamedFile& other) {
      return "cannot write " + out.role + " " + out.file.string() + ": it is " + other.role;
    };
    for (const NamedFile& in : files.inputs)
      if (!(out.document && in.document) && disk::sameFile(out.file, in.file)) return clash(in);
    // Only earlier outputs are compared, so each pair is met once: output 2 against 0 and 1.
    for (size_t j = 0; j < i; ++j)
      if (disk::sameFile(out.file, files.outputs[j].file)) return clash(files.outputs[j]);
  }
  return {};
}

std::vector<render::RunFile> renderedOver(const RunFiles& files) {
  std::vector<render::RunFile> all;
  for (const auto* list : {&files.inputs, &files.outputs})
    for (const NamedFile& f : *list) all.push_back({f.role, f.file});
  return all;
}

}  // namespace hexaform::cli
