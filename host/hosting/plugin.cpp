/*
 * Loads a plug-in library and drives it through its single entry function. open finds and loads
 * the library, start offers it the host's table and then starts it, and end stops it. While start
 * or end runs, the host knows which plug-in it is calling. The destructor only unloads the
 * library, so a started plug-in needs end first.
 */
#include "plugin.h"

#include <dlfcn.h>

#include <vector>

#include "host.h"
#include "lent_stores.h"

namespace hexaform {

namespace {
namespace fs = std::filesystem;

// The library of a plug-in folder: lib<folder>.so, or else the only shared library in it.
fs::path findLibrary(const fs::path& folder, std::string& error) {
  // The error_code forms report failure without throwing, so an unreadable folder ends in an error
  // text. For a folder named foo, libfoo.so wins even if other libraries lie beside it.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "not a plug-in folder: " + folder.string();
    return {};
  }
  fs::path named = folder / ("lib" + folder.filename().string() + ".so");
  if (fs::is_regular_file(named, ec)) return named;
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".so")
      found.push_back(entry.path());
  if (found.size() == 1) return found.front();
  error = found.empty() ? "no plug-in library in " + folder.string()
                        : "more than one plug-in library in " + folder.string();
  return {};
}

// Calls into the plug-in with the host marked as calling it.
struct Calling {
  // The destructor clears the mark on each way out, including the early return when a plug-in
  // refuses the table.
  Host& host;
  Calling(Host& h, const Plugin* p) : host(h) { host.setCalling(p); }
  ~Calling() { host.setCalling(nullptr); }
};
}  // namespace

std::unique_ptr<Plugin> Plugin::open(const fs::path& folder, std::string& error) {
  fs::path library = findLibrary(folder, error);
  if (library.empty()) return nullptr;
  // The constructor is private, so make_unique cannot call it. From here on an early return
  // destroys the object, which closes the library if it was opened.
  std::unique_ptr<Plugin> plugin(new Plugin());
  plugin->folder_ = fs::absolute(folder).lexically_normal();
  plugin->library_ = fs::absolute(library).lexically_normal();
  // RTLD_NOW makes an unresolved symbol fail here rather than in a later call; RTLD_LOCAL keeps
  // one plug-in's symbols from serving libraries loaded after it.
  plugin->handle_ = dlopen(plugin->library_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!plugin->handle_) {
    error = "cannot load " + library.string() + ": " + dlerror();
    return nullptr;
  }
  plugin->entry_ = reinterpret_cast<HxfMainFn>(dlsym(plugin->handle_, "hxf_main"));
  if (!plugin->entry_) {
    error = library.string() + " has no entry point hxf_main";
    return nullptr;
  }
  return plugin;
}

Plugin::~Plugin() {
  if (handle_) dlclose(handle_);
}

// Two addresses belong to the same library when dladdr reports the same load base; the entry
// function stands for this one.
bool Plugin::contains(const void* address) const {
  Dl_info mine{}, theirs{};
  return entry_ && address && dladdr(reinterpret_cast<const void*>(entry_), &mine) &&
         dladdr(address, &theirs) && mine.dli_fbase == theirs.dli_fbase;
}

int32 Plugin::call(int32 action, void* p1, void* p2, void* p3) const {
  return entry_(action, p1, p2, p3);
}

bool Plugin::start(Host& host, std::string& error) {
  Calling calling(host, this);
  Text path = textFromBytes(library_.string());
  // name points into path, so path must stay alive until the call returns.
  HxfFilenameStore name = lentFileName(path);
  int32 init = call(ENTRY_INIT_SYSTEM, const_cast<HxfTable*>(&host.table()), nullptr, &name);
  host.journal().record("plugin-init", {{"library", library_.string()}, {"result", init}});
  if (init != ENTRY_OK) {
    error = library_.string() + " refused the host (answer " + std::to_string(init) + ")";
    return false;
  }
  call(ENTRY_MESSAGE, reinterpret_cast<void*>(intptr_t(MSG_INIT_RESOURCES)));
  startResult_ = call(ENTRY_START);
  // Set whatever the plug-in answered to the start call; the answer is kept in startResult_.
  started_ = true;
  host.journal().record("plugin-start", {{"library", library_.string()}, {"result", startResult_}});
  return true;
}

void Plugin::end(Host& host) {
  if (!started_) return;
  Calling calling(host, this);
  // Commands go before the end call, so none stays registered for a plug-in that has ended.
  host.commands().removeOwnedBy(this);
  call(ENTRY_END);
  started_ = false;
  host.journal().record("plugin-end", {{"library", library_.string()}});
}

}  // namespace hexaform
