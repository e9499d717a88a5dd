// The table's entries as the plug-in calls them. The plug-in is built without exceptions, so
// nothing the host throws may unwind through its frames: an exception that escapes a host
// function becomes the entry's failure result and one console line naming the entry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string_view>
#include <type_traits>

#include "hxf_types.h"

namespace hexaform {

// An entry's name, "group.Entry", as a template argument.
template <std::size_t N>
struct EntryName {
  char text[N];
  constexpr EntryName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// The console line for an exception that reached the table's edge; never throws itself.
void reportEscaped(const char* entry, const std::exception* escaped) noexcept;

// What an entry answers when it fails: false, null, -1 for a number (no entry answers -1 for
// success), an empty value otherwise.
template <class Result, bool IsBool>
Result failureOf() {
  if constexpr (std::is_void_v<Result>)
    return;
  else if constexpr (IsBool)
    return Result(0);
  else if constexpr (std::is_integral_v<Result>)
    return Result(-1);
  else
    return Result{};
}

// An entry of C variadic parameters cannot be wrapped; its host function catches for itself.
template <auto Entry, EntryName Name, bool IsBool>
struct Guarded {
  static constexpr auto call = Entry;
};

template <class Result, class... Params, Result (*Entry)(Params...), EntryName Name, bool IsBool>
requires std::is_same_v<decltype(Entry), Result (*)(Params...)>
struct Guarded<Entry, Name, IsBool> {
  static Result call(Params... params) noexcept {
    try {
      return Entry(params...);
    } catch (const std::exception& e) {
      reportEscaped(Name.text, &e);
    } catch (...) {
      reportEscaped(Name.text, nullptr);
    }
    return failureOf<Result, IsBool>();
  }
};

}  // namespace hexaform
