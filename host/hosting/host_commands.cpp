/*
 * Implements the Save Project command. A run turns away a missing or unnamed document, takes live
 * settings back from the plug-ins, lets the scene code write the project with a texture lookup
 * supplied here, then reports to the journal and the user.
 */
#include "host_commands.h"

#include <filesystem>

#include "../scene/project.h"
#include "host.h"

namespace hexaform {

namespace {

bool saveProject(Host& host, scene::Document* doc) {
  if (!doc) return false;
  if (doc->name.empty()) {
    host.messageBoxes().show(
        "This scene has never been saved. Save it under a name first; Save Project then gives "
        "it a folder of its own.",
        0);
    return false;
  }
  // Plug-ins may have changed live copies of the settings; without this step the project would be
  // written with the older values in the document.
  host.nodes().settle(*doc);
  const std::string folder = doc->folder.string();
  auto findTexture = [&host, folder](const std::string& reference) {
    std::optional<std::string> found = host.preferences().findTexture(reference, folder);
    return found ? std::optional<std::filesystem::path>(*found) : std::nullopt;
  };
  scene::ProjectSave result;
  const bool saved = scene::saveProject(*doc, findTexture, result);
  // A missing texture does not by itself decide the outcome: it is listed here, while saved alone
  // chooses the final message.
  for (const std::string& reference : result.notFound)
    host.print("Save Project: " + reference + " not found, its reference is kept");
  host.journal().record("save-project", {{"file", result.file.string()},
                                         {"result", saved},
                                         {"notFound", result.notFound},
                                         {"error", result.error}});
  if (saved)
    host.print("Save Project: saved " + std::filesystem::absolute(result.file).string());
  else
    host.messageBoxes().show("The project was not saved: " + result.error, 0);
  return saved;
}

}  // namespace

void registerHostCommands(Host& host) {
  // The handler keeps a reference to host, so the host must outlive the registered command.
  host.commands().registerHostCommand(
      kSaveProjectCommand, "Save Project",
      "Saves the scene in a folder of its own named after it, with the files it uses",
      [&host](scene::Document* doc) { return saveProject(host, doc); });
}

}  // namespace hexaform
