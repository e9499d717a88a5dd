// The command line the host was started with, kept for plug-ins that ask for it.
#pragma once

#include <string>
#include <vector>

namespace hexaform {

class CommandLine {
 public:
  void set(int argc, const char* const* argv);
  int count() const { return int(pointers_.size()) - 1; }
  // The arguments, followed by a null pointer.
  const char* const* arguments() const { return pointers_.data(); }

 private:
  std::vector<std::string> args_;
  std::vector<const char*> pointers_{nullptr};
};

}  // namespace hexaform
