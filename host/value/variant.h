// Host variants: one typed value. A Variant is laid out as the plug-in's variant storage, so
// the host works on that storage in place: integers and reals sit in the store itself, every
// other kind is host data that the store points at. The kinds are the GEDATA_ codes; the one
// place that sees a plug-in's store as a Variant, and checks that the layouts agree, is
// table/stores.h.
#pragma once

#include <cstdint>
#include <optional>

#include "hxf_service_codes.h"
#include "text.h"

namespace hexaform {

struct Time {
  double numerator = 0.0;
  double denominator = 1.0;
  bool operator==(const Time&) const = default;
};

struct Vector3 {
  double x = 0.0, y = 0.0, z = 0.0;
  bool operator==(const Vector3&) const = default;
};

// The path text of a file name, as distinct from plain text.
struct Path {
  Text text;
  bool operator==(const Path&) const = default;
};

// A link to a node: its identifier within the document it lives in (0: no target).
struct Link {
  uint64_t target = 0;
  bool operator==(const Link&) const = default;
};

// A moment of local time, field by field, laid out as the plug-in's record of one.
struct FileTime {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A moment of local time: the custom data type CUSTOMDATATYPE_DATETIME, kept as the plug-in's
// record so that its address can be handed out.
struct DateTime {
  FileTime fields{};
  bool operator==(const DateTime& other) const;
};

struct Container;
struct Boxed;

class Variant {
 public:
  Variant() noexcept : store_{} {}
  Variant(int32_t v) noexcept;
  Variant(double v) noexcept;
  Variant(Time v);
  Variant(Vector3 v);
  Variant(Text v);
  Variant(Path v);
  Variant(Container v);
  Variant(Link v);
  Variant(DateTime v);
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(Variant other) noexcept;
  ~Variant();

  // The storage a plug-in holds: the kind, then either the value or a pointer to host data.
  struct Storage {
    int32_t type;
    int32_t pad;
    int64_t value;
  };

  int32_t type() const { return store_.type; }
  void reset() noexcept;

  // The value when it is of that kind, else nothing.
  std::optional<int32_t> asLong() const;
  std::optional<double> asReal() const;
  // Either number kind read as the other: reals truncated towards zero, saturating.
  std::optional<int32_t> asInteger() const;
  std::optional<double> asNumber() const;
  const Time* time() const;
  const Vector3* vector() const;
  const Text* text() const;
  const Path* path() const;
  const Container* container() const;
  const Link* link() const;
  Link* link();
  // The record of a custom data type when the value is of that type, else null.
  void* customData(int32_t type) const;

  bool operator==(const Variant& other) const;

 private:
  bool boxed() const;
  Boxed* box() const;

  Storage store_;
};

static_assert(sizeof(Variant) == sizeof(Variant::Storage));

}  // namespace hexaform
