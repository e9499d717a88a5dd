// The Hexaform host: everything plug-ins reach through the function table, which it is given
// filled; loads plug-in folders and unloads them before any of that goes away.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../app/background.h"
#include "../app/clipboard.h"
#include "../app/command_line.h"
#include "../app/commands.h"
#include "../app/console.h"
#include "../app/documents.h"
#include "../app/event_loop.h"
#include "../app/file_chooser.h"
#include "../app/input.h"
#include "../app/journal.h"
#include "../app/memory.h"
#include "../app/menus.h"
#include "../app/message_boxes.h"
#include "../app/network.h"
#include "../app/preferences.h"
#include "../app/registry.h"
#include "../app/render_preferences.h"
#include "../app/resources.h"
#include "../app/run_report.h"
#include "../app/shortcuts.h"
#include "../app/threads.h"
#include "../gui/dialogs.h"
#include "../value/container.h"
#include "hxf_boundary.h"
#include "lent_stores.h"
#include "nodes.h"
#include "plugin.h"

namespace hexaform {

class Host {
 public:
  // One host at a time: the table's entries reach it through current(). The table concern
  // fills `table` (TableHost); the host hands it to every plug-in it loads.
  explicit Host(const HxfTable& table);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& current();

  const HxfTable& table() const { return table_; }
  Memory& memory() { return memory_; }
  Registry& registry() { return registry_; }
  Journal& journal() { return journal_; }
  Commands& commands() { return commands_; }
  Resources& resources() { return resources_; }
  Console& console() { return console_; }
  Menus& menus() { return menus_; }
  EventLoop& events() { return events_; }
  MessageBoxes& messageBoxes() { return messageBoxes_; }
  FileChooser& fileChooser() { return fileChooser_; }
  Input& input() { return input_; }
  Threads& threads() { return threads_; }
  BackgroundHandlers& backgroundHandlers() { return backgroundHandlers_; }
  // The host's global preferences.
  Container& world() { return world_; }
  Preferences& preferences() { return preferences_; }
  Clipboard& clipboard() { return clipboard_; }
  Shortcuts& shortcuts() { return shortcuts_; }
  Network& network() { return network_; }
  CommandLine& commandLine() { return commandLine_; }

  Documents& documents() { return documents_; }
  // The handles plug-ins hold for the scene's nodes.
  Nodes& nodes() { return nodes_; }
  // The stores through which plug-ins read host values in place.
  LentStores& lent() { return lent_; }
  RenderPreferences& rendering() { return rendering_; }
  // What the renders and jobs came to since the host started.
  RunReport& runReport() { return runReport_; }
  // Every plug-in dialog and the views that watch them.
  gui::Dialogs& dialogs() { return dialogs_; }
  // The document commands work on when the user picks them; null while none is open.
  HxfNode* activeDocument() { return nodes_.handle(documents_.active()); }
  // Who asked for a command: the user (--run, a menu) or a plug-in.
  enum class Caller { User, Plugin };
  // Runs a command on the active document (with `subId`, that entry of its sub-menu) and
  // journals it: as "command" when the user ran it, as "call-command" when a plug-in asked.
  bool runCommand(const Command& command, Caller caller, int32_t subId = 0);
  // Closes (when open) and destroys a document, with every handle of its nodes.
  void releaseDocument(scene::Document* doc);

  // The thread that made the host runs its event loop: commands, dialogs, timers.
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // Loads, initialises and starts the plug-in in folder; null with `error` set when it cannot.
  Plugin* load(const std::filesystem::path& folder, std::string& error);
  // Ends and unloads a loaded plug-in (the commands it registered go first).
  void unload(Plugin* plugin);
  const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }

  // The plug-in the host is calling into right now, owner of what it registers.
  const Plugin* calling() const { return calling_; }
  void setCalling(const Plugin* p) { calling_ = p; }

  // Reports to the console and the journal.
  void print(const std::string& line);
  void error(const std::string& line);
  // Says a file a render wrote or kept, as it happens, and counts it in the run's report.
  void renderedFile(const std::filesystem::path& file, render::FrameFile what);

 private:
  HxfTable table_;
  Memory memory_;
  Registry registry_;
  Journal journal_;
  Commands commands_;
  Resources resources_;
  Console console_;
  Menus menus_;
  EventLoop events_;
  MessageBoxes messageBoxes_;
  FileChooser fileChooser_;
  Input input_;
  Threads threads_{journal_};
  BackgroundHandlers backgroundHandlers_;
  Container world_;
  Preferences preferences_;
  Clipboard clipboard_;
  Shortcuts shortcuts_;
  Network network_;
  CommandLine commandLine_;
  Documents documents_;
  Nodes nodes_;
  LentStores lent_;
  RenderPreferences rendering_;
  RunReport runReport_;
  gui::Dialogs dialogs_{journal_, events_, [this] { return isMainThread(); }};
  std::thread::id mainThread_ = std::this_thread::get_id();
  std::vector<std::unique_ptr<Plugin>> plugins_;
  const Plugin* calling_ = nullptr;
};

}  // namespace hexaform
