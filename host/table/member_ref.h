// Calls through the member references of a registration record, as the Itanium C++ ABI lays
// them out: a function address (or 1 + vtable offset for a virtual one) and a this-adjustment.
#pragma once

#include <cstdint>
#include <cstring>

namespace hexaform {

struct MemberRef {
  uintptr_t ptr;
  ptrdiff_t adj;
};

inline MemberRef readMemberRef(const uint8_t* at) {
  MemberRef ref;
  std::memcpy(&ref, at, sizeof ref);
  return ref;
}

// Invokes ref on object as a function taking the adjusted object first.
template <class Result, class... Args>
Result callMember(MemberRef ref, void* object, Args... args) {
  auto* self = static_cast<char*>(object) + ref.adj;
  void* code;
  if (ref.ptr & 1) {
    char* vtable = *reinterpret_cast<char**>(self);
    std::memcpy(&code, vtable + (ref.ptr - 1), sizeof code);
  } else {
    code = reinterpret_cast<void*>(ref.ptr);
  }
  return reinterpret_cast<Result (*)(void*, Args...)>(code)(self, args...);
}

}  // namespace hexaform
