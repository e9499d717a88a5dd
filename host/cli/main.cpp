// hexaform: the application. Loads plug-in folders, lists and runs their commands.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "cli/depth_mode.h"
#include "cli/dialogs.h"
#include "cli/gui_mode.h"
#include "cli/heap.h"
#include "cli/model_mode.h"
#include "cli/own_folders.h"
#include "cli/panel_views.h"
#include "cli/render_mode.h"
#include "cli/run_end.h"
#include "cli/run_files.h"
#include "disk/same_file.h"
#include "gui/window_layouts.h"
#include "hosting/scene_files.h"
#include "render/contact_sheet.h"
#include "render/file_write.h"
#include "render/scene_adapter.h"
#include "render/sequence.h"
#include "scene/scene_file.h"
#include "table/table_host.h"

namespace {

namespace fs = std::filesystem;

// The state is a set of bits; only the enabled bit is looked at, so other bits do not change the
// text.
std::string stateText(int32_t state) {
  return (state & COMMAND_STATE_ENABLED) ? "enabled" : "disabled";
}

// The scene file as a document, or a new document when there is none; read before anything
// is written, so that no output can have replaced it.
hexaform::scene::ReadResult readSceneFile(const std::string& file) {
  if (file.empty()) return {hexaform::scene::Document::makeNew(), {}};
  return hexaform::scene::loadScene(file, [] { return hexaform::cli::interrupted(); });
}

bool saveScene(hexaform::Host& host, const std::string& file) {
  const std::string error = hexaform::saveActiveDocument(host, file);
  if (!error.empty()) host.error(error);
  return error.empty();
}

// False, with a message, when a line of the journal could not be written.
bool journalWhole(hexaform::Host& host, const std::string& file) {
  const std::string lost = host.journal().writeError();
  if (!lost.empty()) host.error("the journal " + file + " is incomplete: " + lost);
  return lost.empty();
}

// A command by identifier, by menu name or by the name scripts call it by. Digits beyond any
// identifier are a name.
const hexaform::Command* findCommand(hexaform::Host& host, const std::string& key) {
  int32_t id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  // The whole key must be a number: "12" is looked up as identifier 12, while "12a" stops short of
  // the end and "-5" is refused for its sign, so both go on as names. A number that no command has
  // as its identifier falls through to the names as well.
  if (error == std::errc() && end == key.data() + key.size() && !key.starts_with('-'))
    if (auto* c = host.commands().find(id)) return c;
  if (auto* c = host.commands().findByName(key)) return c;
  // Script names come last, so a menu name wins over an equal script name. The test for an empty
  // key keeps it from matching a command whose script name is empty.
  for (const auto* c : host.commands().all())
    if (!key.empty() && c->scriptName() == key) return c;
  return nullptr;
}

// The eight camera views of the first frame of the active document's range, from the camera
// folders beside its output path, as one sheet.
bool writeContactSheet(hexaform::Host& host, const std::string& sheet) {
  hexaform::scene::Document* doc = host.documents().active();
  hexaform::scene::RenderData* rd = doc ? doc->activeRenderData() : nullptr;
  if (!rd) {
    host.error("no render settings to find the camera views by");
    return false;
  }
  namespace render = hexaform::render;
  const render::SequencePlan plan = render::planSequence(
      render::sequenceSettingsOf(rd->settings, doc->folder), render::documentTimesOf(*doc));
  if (!plan.target || plan.frames.empty()) {
    host.error("the render settings name no output file");
    return false;
  }
  const fs::path first = plan.file(0);
  std::vector<fs::path> views;
  for (int c = 1; c <= 8; ++c)
    views.push_back(first.parent_path() / ("cam00" + std::to_string(c)) / first.filename());
  for (const fs::path& view : views)
    if (hexaform::disk::sameFile(view, sheet)) {
      host.error("cannot write the contact sheet " + sheet + ": it is one of its views");
      return false;
    }
  const std::string error = render::writeContactSheet(views, sheet);
  if (!error.empty()) {
    host.error("cannot write the contact sheet " + sheet + ": " + error);
    return false;
  }
  host.print("contact sheet of the eight views: " + sheet);
  return true;
}

// One line a command, its columns as wide as the longest name; a help that only repeats the
// name is left out.
void listCommands(hexaform::Host& host) {
  int width = 7;
  for (const auto* c : host.commands().all()) width = std::max(width, int(c->name.size()));
  std::printf("%-9s %-*s %-9s %s\n", "ID", width, "Command", "State", "Help");
  for (const auto* c : host.commands().all()) {
    const std::string help = c->help == c->name ? "" : c->help;
    std::printf("%-9d %-*s %-9s %s\n", c->id, width, c->name.c_str(),
                stateText(c->state(nullptr)).c_str(), help.c_str());
    if (const std::string script = c->scriptName(); !script.empty())
      std::printf("%-9s script name %s\n", "", script.c_str());
    if (const auto menu = c->subMenu(host.documents().active()))
      for (const auto& entry : menu->entries) {
        const hexaform::Text* text = entry.value.text();
        std::printf("%-9s > %-9d %s\n", "", entry.key,
                    text ? hexaform::textToBytes(*text).c_str() : "");
      }
  }
}

// The plug-in folders asked for, or else every folder of the host's own plug-in folder.
std::vector<std::string> pluginFoldersOf(std::vector<std::string> asked) {
  if (!asked.empty()) return asked;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(hexaform::cli::besideProgram("plugins"), ec))
    if (entry.is_directory(ec)) asked.push_back(entry.path().string());
  return asked;
}

// What the command line asks for.
struct Options {
  std::vector<std::string> pluginFolders;
  std::string sceneFile, saveFile, journalFile, contactSheet, frames, panelFile, driveScript;
  std::vector<std::string> runs, answers, choices, imports;
  std::string outputPath;
  bool fit = false;

  // What the run reads and writes, once the scene has been read.
  hexaform::cli::RunFiles files(const hexaform::scene::Document& scene) const {
    hexaform::cli::RunFiles f;
    if (!sceneFile.empty()) {
      f.inputs.push_back({"the scene the run reads", sceneFile, true});
      f.inputs.push_back(
          {"the window layout of the scene", hexaform::gui::layoutFileOf(sceneFile)});
    }
    f.addMeshesOf(scene);
    for (const std::string& folder : pluginFoldersOf(pluginFolders)) f.addPluginFolder(folder);
    if (!panelFile.empty()) f.inputs.push_back({"the panel file", panelFile});
    if (!driveScript.empty() && driveScript != "-")
      f.inputs.push_back({"the dialog script", driveScript});
    if (!journalFile.empty()) f.outputs.push_back({"the journal", journalFile});
    if (!saveFile.empty()) f.outputs.push_back({"the saved scene", saveFile, true});
    if (!contactSheet.empty()) f.outputs.push_back({"the contact sheet", contactSheet});
    return f;
  }
  std::string renderer = "ray";
  std::optional<int> samples;
  bool list = false;
  bool render = false;
  bool depth = false;
  bool panelResolution = false;
  bool resume = false;
  bool gui = false;
  std::string screenshot;
};

// An output option names a file; an empty name would silently write nothing.
const CLI::Validator kFileName(
    [](const std::string& name) {
      // For CLI11 an empty string means the value is accepted; any other text is the error
      // message.
      return name.empty() ? std::string("an empty file name") : std::string();
    },
    "FILE");

void describe(CLI::App& app, Options& o) {
  app.set_version_flag("--version", "hexaform " HEXAFORM_VERSION ", plug-in API level " +
                                        std::to_string(hexaform::TableHost::apiLevel()));
  app.add_option("scene", o.sceneFile, "Scene file (.hxf) to open as the active document");
  app.add_option("--import", o.imports,
                 "Add a model file (glTF, FBX, COLLADA, OBJ, ...) to the document under a null "
                 "named after it (repeatable)");
  app.add_flag("--fit", o.fit,
               "Scale and place the imported models in the rig's window and depth budget, once "
               "the document has the rig");
  app.add_option("--output", o.outputPath,
                 "The output file of the active render settings for this run")
      ->check(kFileName);
  app.add_option("--save", o.saveFile, "Save the active document to FILE after the commands")
      ->check(kFileName);
  app.add_option("--plugin", o.pluginFolders,
                 "Plug-in folder to load (default: every folder in the plug-in directory)");
  app.add_option("--journal", o.journalFile, "Write every host event as JSON Lines to FILE")
      ->check(kFileName);
  app.add_flag("--list-commands", o.list, "Print the commands the plug-ins registered");
  app.add_option("--run", o.runs, "Run a command, by identifier or menu name (repeatable)");
  app.add_option("--drive", o.driveScript,
                 "Work the dialogs the commands opened with a script (- for a prompt)");
  app.add_option("--answer", o.answers,
                 "Answer the next message box: yes, no, ok, cancel or a number (repeatable)");
  app.add_option("--choose", o.choices,
                 "Answer the next file dialog with a path, \"\" for nothing chosen (repeatable)");
  app.add_option("--contact-sheet", o.contactSheet,
                 "After the jobs, write the eight camera views of the first frame as one image")
      ->check(kFileName);
  app.add_option("--renderer", o.renderer, "ray (the ray tracer) or null (hooks and files only)")
      ->check(CLI::IsMember({"ray", "null"}));
  app.add_flag("--resume", o.resume,
               "Render only the views whose file is missing or not whole (a render started again)");
  app.add_flag("--depth", o.depth,
               "After the commands, print how far each object shifts between neighbouring rig "
               "views against the depth budget; exit 1 when one does not fit");
  auto* panel = app.add_option("--panel", o.panelFile,
                               "Panel description (JSON) the views are for: --depth measures in "
                               "its pixels against its depth budget");
  app.add_flag("--panel-resolution", o.panelResolution,
               "Render the views at the size the --panel needs (its pixels shared by its views, "
               "in its proportions)")
      ->needs(panel);
  app.add_option("--samples", o.samples,
                 "Samples per pixel of the ray tracer, in place of the render settings' own")
      ->check(CLI::Range(1, 1024));
  app.add_flag("--gui", o.gui, "Open the desktop window on the scene");
  app.add_option("--screenshot", o.screenshot,
                 "With --gui: write an image of the windows once the scene is shown, then quit");
  auto* render = app.add_flag("--render", o.render,
                              "After the commands, render the scene as its render settings ask");
  app.add_option("--frames", o.frames,
                 "With --render, only the frames A-B (or A) of those the render settings ask for")
      ->needs(render)
      ->check([](const std::string& text) {
        return hexaform::cli::parseFrameSpan(text) ? "" : "frames are A-B or A, e.g. 10-19";
      });
}

// Loads every plug-in folder of the run; false when one of them cannot be loaded.
bool loadPlugins(hexaform::Host& host, const std::vector<std::string>& folders) {
  // A folder that fails does not stop the loop, so one run reports every folder that cannot be
  // loaded.
  bool all = true;
  for (const auto& folder : folders) {
    std::string error;
    hexaform::Plugin* plugin = host.load(folder, error);
    if (!plugin) {
      host.error(error);
      all = false;
      continue;
    }
    host.print("loaded " + plugin->library().string());
  }
  return all;
}

// Runs the commands on the active document; the number that failed, or -1 for an unknown one.
// `afterEach` runs before the first and after each command, and counts as a failure when false.
int runCommands(
    hexaform::Host& host, const std::vector<std::string>& keys,
    const std::function<bool()>& afterEach = [] { return true; }) {
  int failures = afterEach() ? 0 : 1;
  for (const auto& key : keys) {
    const hexaform::Command* command = findCommand(host, key);
    if (!command) {
      host.error("no command " + key);
      return -1;
    }
    if (!host.runCommand(*command, hexaform::Host::Caller::User)) failures++;
    if (!afterEach()) failures++;
  }
  return failures;
}

// Everything a run does before its commands: the scene read, its outputs checked against its
// inputs, the dialog script read, the journal opened, the plug-ins loaded, the answers scripted;
// the exit code when the run ends there.
std::optional<int> setUpRun(hexaform::Host& host, const Options& options,
                            hexaform::scene::ReadResult& scene,
                            std::vector<hexaform::scene::Object*>& imported, std::string& script,
                            int argc, char** argv) {
  host.commandLine().set(argc, argv);
  host.rendering().choose(options.renderer);
  if (options.samples) host.rendering().overrideSamples(*options.samples);
  host.rendering().setSkipFinished(options.resume);
  scene = readSceneFile(options.sceneFile);
  if (!scene.document) {
    host.error(scene.error);
    return hexaform::cli::kExitFailed;
  }
  if (!hexaform::cli::importModels(host, *scene.document, options.sceneFile.empty(),
                                   options.imports, imported) ||
      (!options.outputPath.empty() &&
       !hexaform::cli::setOutputPath(host, *scene.document, options.outputPath)))
    return hexaform::cli::kExitFailed;
  if (options.panelResolution) {
    const auto panel = hexaform::cli::readPanelFile(host, options.panelFile);
    if (!panel || !hexaform::cli::sizeViewsForPanel(host, *scene.document, *panel))
      return hexaform::cli::kExitFailed;
  }
  const hexaform::cli::RunFiles runFiles = options.files(*scene.document);
  if (const std::string clash = hexaform::cli::clashingOutput(runFiles); !clash.empty()) {
    host.error(clash);
    return hexaform::cli::kExitUsage;
  }
  host.rendering().setRunFiles(hexaform::cli::renderedOver(runFiles));
  if (!readDialogScript(host, options.driveScript, script)) return hexaform::cli::kExitUsage;
  std::string reason;
  if (!options.journalFile.empty() && !host.journal().writeTo(options.journalFile, reason)) {
    host.error("cannot write the journal " + options.journalFile + ": " + reason);
    return hexaform::cli::kExitUsage;
  }
  if (!loadPlugins(host, pluginFoldersOf(options.pluginFolders))) return hexaform::cli::kExitFailed;
  for (const auto& answer : options.answers)
    if (!host.messageBoxes().script(answer)) {
      host.error("not an answer: " + answer);
      return hexaform::cli::kExitUsage;
    }
  for (const auto& choice : options.choices) host.fileChooser().script(choice);
  if (options.list) listCommands(host);
  return std::nullopt;
}

int run(int argc, char** argv) {
  hexaform::cli::giveLargeBlocksBack();
  CLI::App app{"Hexaform, with its plug-ins"};
  Options options;
  describe(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : hexaform::cli::kExitUsage;
  }

  hexaform::TableHost host;
  std::unique_ptr<hexaform::InterruptWatch> interrupts;
  hexaform::scene::ReadResult scene;
  std::vector<hexaform::scene::Object*> imported;
  std::string script;
  auto setUp = [&] {
    interrupts = hexaform::cli::watchInterrupts(host);
    return setUpRun(host, options, scene, imported, script, argc, argv);
  };
  // Before the set-up: the program that has the window may take this process over.
  if (options.gui) {
    auto start = [&] {
      return restoreSceneWindows(host, options.sceneFile) && runCommands(host, options.runs) == 0;
    };
    return hexaform::cli::runGui(host, argc, argv,
                                 {options.sceneFile, options.screenshot, setUp, start});
  }
  // A set-up that a signal cut short (a pipe for a scene or a journal that nobody opened) ends
  // as interrupted.
  if (const auto ended = setUp())
    return hexaform::cli::interrupted() ? 128 + hexaform::InterruptWatch::first() : *ended;
  host.documents().open(std::move(scene.document));
  if (!restoreSceneWindows(host, options.sceneFile)) return 1;
  int failures = 0;
  hexaform::cli::PendingFit fit(options.fit, imported);
  auto commands = [&] {
    failures = runCommands(host, options.runs, [&] {
      hexaform::scene::Document* doc = host.documents().active();
      return !doc || fit.tryFit(host, *doc);
    });
    if (failures >= 0 && !fit.done(host)) failures++;
    return failures >= 0;
  };
  bool driven = true;
  if (options.driveScript.empty())
    commands();
  else
    driven = driveDialogs(host, options.driveScript, script, commands);
  if (failures < 0) return 1;
  if (!driven) failures++;
  hexaform::cli::waitForJobs(host);
  if (hexaform::cli::interrupted()) return hexaform::cli::endRun(host, failures > 0);
  // A file step that an ending process lets finish (the render's frames guard their own).
  auto whole = [](auto step) {
    const hexaform::FileWrite writing;
    return step();
  };
  const bool stepsDone =
      (!options.depth || hexaform::cli::checkDepth(host, options.panelFile)) &&
      (!options.render ||
       hexaform::cli::renderHeadless(host, hexaform::cli::parseFrameSpan(options.frames))) &&
      (options.contactSheet.empty() ||
       whole([&] { return writeContactSheet(host, options.contactSheet); })) &&
      (options.saveFile.empty() || whole([&] {
         return saveScene(host, options.saveFile) && saveSceneWindows(host, options.saveFile);
       }));
  return hexaform::cli::endRun(
      host, failures > 0 || !stepsDone || !journalWhole(host, options.journalFile));
}

}  // namespace

// Whatever a step throws ends the run with its reason, never with an abort.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hexaform: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "hexaform: an unknown failure\n");
  }
  return hexaform::cli::kExitFailed;
}
