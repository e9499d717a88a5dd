// A shared library opened for a test, its symbols looked up by name.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class Library {
 public:
  explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) ADD_FAILURE() << "cannot open " << path << ": " << dlerror();
  }
  ~Library() {
    if (handle_) dlclose(handle_);
  }
  Library(const Library&) = delete;

  template <class Fn>
  Fn* get(const char* name) const {
    void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
    if (!symbol) ADD_FAILURE() << "no symbol " << name;
    return reinterpret_cast<Fn*>(symbol);
  }

 private:
  void* handle_;
};

}  // namespace testing_support
