// hexaform: the application. Loads plug-in folders, lists and runs their commands.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "app/host.h"
#include "app/terminal.h"
#include "scene/scene_file.h"

namespace {

namespace fs = std::filesystem;

std::string stateText(int32_t state) {
  return (state & COMMAND_STATE_ENABLED) ? "enabled" : "disabled";
}

// Opens the scene file as the active document, or a new document when there is none.
bool openScene(hexaform::Host& host, const std::string& file) {
  if (file.empty()) {
    host.documents().open(hexaform::scene::Document::makeNew());
    return true;
  }
  hexaform::scene::ReadResult read = hexaform::scene::loadScene(file);
  if (!read.document) {
    host.error(read.error);
    return false;
  }
  host.documents().open(std::move(read.document));
  return true;
}

bool saveScene(hexaform::Host& host, const std::string& file) {
  hexaform::scene::Document* doc = host.documents().active();
  std::string error = doc ? "" : "no document to save";
  if (doc) host.nodes().settle(*doc);
  if (doc && hexaform::scene::saveScene(*doc, file, error)) return true;
  host.error("cannot save " + file + ": " + error);
  return false;
}

// A command by identifier or by menu name.
const hexaform::Command* findCommand(hexaform::Host& host, const std::string& key) {
  if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos)
    if (auto* c = host.commands().find(std::stoi(key))) return c;
  return host.commands().findByName(key);
}

// Waits until no job thread runs; Escape at the terminal reaches the jobs as a key, Ctrl-C
// asks every job to stop.
void waitForJobs(hexaform::Host& host) {
  if (host.threads().running() == 0) return;
  hexaform::TerminalKeys keys(host.input());
  keys.start();
  bool stopping = false;
  auto idle = [&] {
    if (hexaform::TerminalKeys::interrupted() && !stopping) {
      stopping = true;
      host.print("stopping the running jobs");
      host.threads().stopAll();
    }
    return host.threads().running() == 0;
  };
  while (!host.events().runUntil(idle, std::chrono::milliseconds(100))) {
  }
}

void listCommands(hexaform::Host& host) {
  std::printf("%-9s %-28s %-9s %s\n", "ID", "Command", "State", "Help");
  for (const auto* c : host.commands().all())
    std::printf("%-9d %-28s %-9s %s\n", c->id, c->name.c_str(),
                stateText(c->state(nullptr)).c_str(), c->help.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Hexaform, with its plug-ins"};
  std::vector<std::string> pluginFolders;
  std::string sceneFile, saveFile, journalFile;
  std::vector<std::string> runs, answers;
  bool list = false;
  app.add_option("scene", sceneFile, "Scene file (.hxf) to open as the active document");
  app.add_option("--save", saveFile, "Save the active document to FILE after the commands");
  app.add_option("--plugin", pluginFolders,
                 "Plug-in folder to load (default: every folder in the plug-in directory)");
  app.add_option("--journal", journalFile, "Write every host event as JSON Lines to FILE");
  app.add_flag("--list-commands", list, "Print the commands the plug-ins registered");
  app.add_option("--run", runs, "Run a command, by identifier or menu name (repeatable)");
  app.add_option("--answer", answers,
                 "Answer the next message box: yes, no, ok, cancel or a number (repeatable)");
  CLI11_PARSE(app, argc, argv);

  hexaform::TerminalKeys::catchInterrupt();
  hexaform::Host host;
  host.commandLine().set(argc, argv);
  if (!journalFile.empty() && !host.journal().writeTo(journalFile)) {
    host.error("cannot write the journal " + journalFile);
    return 2;
  }
  if (pluginFolders.empty()) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(HEXAFORM_PLUGIN_DIR, ec))
      if (entry.is_directory()) pluginFolders.push_back(entry.path().string());
  }
  int failures = 0;
  for (const auto& folder : pluginFolders) {
    std::string error;
    hexaform::Plugin* plugin = host.load(folder, error);
    if (!plugin) {
      host.error(error);
      ++failures;
      continue;
    }
    host.print("loaded " + plugin->library().string());
  }
  if (failures) return 1;
  for (const auto& answer : answers)
    if (!host.messageBoxes().script(answer)) {
      host.error("not an answer: " + answer);
      return 2;
    }
  if (list) listCommands(host);
  if (!openScene(host, sceneFile)) return 1;
  for (const auto& key : runs) {
    const hexaform::Command* command = findCommand(host, key);
    if (!command) {
      host.error("no command " + key);
      return 1;
    }
    bool done = command->execute(host.activeDocument());
    host.journal().record("command",
                          {{"id", command->id}, {"name", command->name}, {"result", done}});
    if (!done) failures++;
  }
  waitForJobs(host);
  if (!saveFile.empty() && !saveScene(host, saveFile)) return 1;
  return failures ? 1 : 0;
}
