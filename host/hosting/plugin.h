// One plug-in library as the host holds it: loaded from its folder, entered through hxf_main.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "hxf_boundary.h"

namespace hexaform {

class Host;

class Plugin {
 public:
  // Opens the library of a plug-in folder and finds its entry; null with `error` set when the
  // folder holds no plug-in or the library has no entry point.
  static std::unique_ptr<Plugin> open(const std::filesystem::path& folder, std::string& error);
  ~Plugin();  // closes the library
  Plugin(const Plugin&) = delete;

  int32 call(int32 action, void* p1 = nullptr, void* p2 = nullptr, void* p3 = nullptr) const;

  // The host's start sequence: system initialisation with the table and the library's path,
  // message 1 (resources), start. False with `error` set when the plug-in refuses the table.
  bool start(Host& host, std::string& error);
  // The end call, made once for a started plug-in.
  void end(Host& host);

  // Whether code or data at `address` belongs to the library.
  bool contains(const void* address) const;

  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& library() const { return library_; }
  bool started() const { return started_; }
  int32 startResult() const { return startResult_; }

 private:
  Plugin() = default;
  std::filesystem::path folder_, library_;
  void* handle_ = nullptr;
  HxfMainFn entry_ = nullptr;
  bool started_ = false;
  int32 startResult_ = 0;
};

}  // namespace hexaform
