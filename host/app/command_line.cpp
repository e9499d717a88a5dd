/*
 * Copies the arguments, then rebuilds the null-ended pointer array, since replacing the strings
 * leaves the old pointers invalid.
 */
#include "command_line.h"

namespace hexaform {

void CommandLine::set(int argc, const char* const* argv) {
  args_.assign(argv, argv + argc);
  pointers_.clear();
  for (const auto& a : args_) pointers_.push_back(a.c_str());
  pointers_.push_back(nullptr);
}

}  // namespace hexaform
