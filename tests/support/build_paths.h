// Where the checkout and the build lie. Tests name their files relative to one of the two, so
// that every test object is the same in every checkout and a fresh clone hits the compiler
// cache; the two folders themselves are compiled into one object alone.
#pragma once

namespace testing_support {

// The file or folder RELATIVE to the checkout's root, or to the build folder; the text lives
// as long as the program.
const char* inSource(const char* relative);
const char* inBuild(const char* relative);

}  // namespace testing_support
