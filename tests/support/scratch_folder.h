// A fresh, empty folder for one test, removed with the object.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Named with the process, since CTest runs the cases of a table side by side and two checkouts
// may test on one machine at once.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("hexaform-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
