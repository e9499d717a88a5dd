/*
 * Ties the host's services together and governs the life of the plug-ins that use them.
 * Construction publishes the single current host before registering the built-in commands;
 * destruction joins the threads, unloads the plug-ins in reverse order and only then withdraws the
 * host. Commands run through one place that journals them.
 */
#include "host.h"

#include <unistd.h>

#include <cassert>
#include <cstdio>

#include "host_commands.h"

namespace hexaform {

namespace {
// Set only while a Host exists; current() dereferences it unchecked.
Host* current_ = nullptr;
}

Host::Host(const HxfTable& table)
    : table_(table),
      console_(journal_, isatty(STDOUT_FILENO)),
      menus_(commands_),
      messageBoxes_(console_, journal_, isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)),
      fileChooser_(console_, journal_, isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
  assert(!current_ && "one host at a time");
  current_ = this;
  registerHostCommands(*this);
  // A job that ends by itself may complete a line of the run report, which is printed and also
  // noted as the console's status.
  threads_.onStoppedByItself([this] {
    if (const auto line = runReport_.jobStopped()) {
      print(*line);
      console_.noteStatus(*line);
    }
  });
}

Host::~Host() {
  // No plug-in code may run on a host thread once its library is gone.
  threads_.stopAndJoinAll();
  // Plug-ins go first, latest loaded first, while the table and everything behind it lives.
  while (!plugins_.empty()) unload(plugins_.back().get());
  current_ = nullptr;
}

Host& Host::current() { return *current_; }

Plugin* Host::load(const std::filesystem::path& folder, std::string& error) {
  std::unique_ptr<Plugin> plugin = Plugin::open(folder, error);
  // A plug-in that opened but did not start is destroyed on return and never enters the list.
  if (!plugin || !plugin->start(*this, error)) {
    journal_.record("plugin-error", {{"folder", folder.string()}, {"message", error}});
    return nullptr;
  }
  plugins_.push_back(std::move(plugin));
  // The list holds owning pointers, so this address stays valid when the list grows.
  return plugins_.back().get();
}

void Host::unload(Plugin* plugin) {
  for (auto it = plugins_.begin(); it != plugins_.end(); ++it) {
    if (it->get() != plugin) continue;
    // Its windows close while the library can still answer them.
    dialogs_.closeOwnedBy([&](const void* address) { return plugin->contains(address); });
    // The plug-in must end before it is erased, because erasing destroys it. Erasing also
    // invalidates the iterator, hence the return.
    plugin->end(*this);
    plugins_.erase(it);
    return;
  }
}

bool Host::runCommand(const Command& command, Caller caller, int32_t subId) {
  scene::Document* doc = documents_.active();
  // A sub-ID of 0 means the command itself.
  const bool done = subId ? command.executeSub(doc, subId) : command.execute(doc);
  if (caller == Caller::User)
    journal_.record("command", {{"id", command.id}, {"name", command.name}, {"result", done}});
  else
    journal_.record("call-command",
                    {{"id", command.id}, {"sub", subId}, {"found", true}, {"result", done}});
  return done;
}

void Host::releaseDocument(scene::Document* doc) {
  if (!doc) return;
  // The node handles are dropped first, while the document they belong to still exists.
  nodes_.forget(doc);
  documents_.release(doc);
}

void Host::print(const std::string& line) { console_.print(line); }

void Host::renderedFile(const std::filesystem::path& file, render::FrameFile what) {
  print(what == render::FrameFile::Kept ? "kept " + file.string() + ", finished before"
                                        : "wrote " + file.string());
  runReport_.file(file, what);
}

void Host::error(const std::string& line) {
  std::fprintf(stderr, "hexaform: %s\n", line.c_str());
  journal_.record("error", {{"text", line}});
}

}  // namespace hexaform
