/*
 * Implements a value that owns its data through a type code and one 64-bit slot. Integers and
 * reals live in the slot itself; the other host kinds put a pointer to a heap Boxed there. Copying
 * clones the box, moving hands it over, and reset frees it, so a box has one owner at a time. The
 * typed readers check the kind and give nothing on a mismatch.
 */
#include "variant.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <variant>

#include "container.h"

namespace hexaform {

// Defined here because it needs Container complete, and Container itself holds Variants.
struct Boxed {
  std::variant<Time, Vector3, Text, Path, Container, Link, DateTime> value;
  bool operator==(const Boxed&) const = default;
};

namespace {

template <class T>
Variant::Storage boxedStore(int32_t type, T value) {
  Variant::Storage s{};
  s.type = type;
  s.value = int64_t(reinterpret_cast<intptr_t>(new Boxed{std::move(value)}));
  return s;
}

template <class T>
const T* unbox(const Boxed* b) {
  return b ? std::get_if<T>(&b->value) : nullptr;
}

}  // namespace

bool DateTime::operator==(const DateTime& o) const {
  const FileTime &a = fields, &b = o.fields;
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

Variant::Variant(int32_t v) noexcept : store_{GEDATA_LONG, 0, v} {}
Variant::Variant(double v) noexcept : store_{GEDATA_REAL, 0, 0} {
  // The slot keeps the real's bit pattern, not a converted integer; asReal copies the bits back.
  std::memcpy(&store_.value, &v, sizeof v);
}
Variant::Variant(Time v) : store_(boxedStore(GEDATA_TIME, v)) {}
Variant::Variant(Vector3 v) : store_(boxedStore(GEDATA_VECTOR, v)) {}
Variant::Variant(Text v) : store_(boxedStore(GEDATA_STRING, std::move(v))) {}
Variant::Variant(Path v) : store_(boxedStore(GEDATA_FILENAME, std::move(v))) {}
Variant::Variant(Container v) : store_(boxedStore(GEDATA_CONTAINER, std::move(v))) {}
Variant::Variant(Link v) : store_(boxedStore(GEDATA_LINK, v)) {}
Variant::Variant(DateTime v) : store_(boxedStore(CUSTOMDATATYPE_DATETIME, v)) {}

Variant::Variant(const Variant& other) : store_(other.store_) {
  // Replaces the pointer just copied from other with a clone, since sharing it would free the box
  // twice. A container's entries are cloned in turn.
  if (other.boxed()) store_.value = int64_t(reinterpret_cast<intptr_t>(new Boxed(*other.box())));
}
// Clearing the source keeps its destructor from freeing the box that moved here.
Variant::Variant(Variant&& other) noexcept : store_(other.store_) { other.store_ = {}; }
// The parameter is already a separate value, so the swap cannot fail and self-assignment works;
// the old value is freed as the parameter dies.
Variant& Variant::operator=(Variant other) noexcept {
  std::swap(store_, other.store_);
  return *this;
}
Variant::~Variant() { reset(); }

void Variant::reset() noexcept {
  if (boxed()) delete box();
  store_ = {};
}

// Only the host's own kinds point at host data; anything else the store holds is its value.
bool Variant::boxed() const {
  // A new boxed kind must be listed here, or its box is neither cloned nor freed and its readers
  // return null.
  switch (store_.type) {
    case GEDATA_CONTAINER:
    case GEDATA_TIME:
    case GEDATA_VECTOR:
    case GEDATA_STRING:
    case GEDATA_FILENAME:
    case GEDATA_LINK:
    case CUSTOMDATATYPE_DATETIME:
      return store_.value != 0;
    default:
      return false;
  }
}
Boxed* Variant::box() const {
  return boxed() ? reinterpret_cast<Boxed*>(intptr_t(store_.value)) : nullptr;
}

std::optional<int32_t> Variant::asLong() const {
  if (store_.type != GEDATA_LONG) return std::nullopt;
  return int32_t(store_.value);
}
std::optional<double> Variant::asReal() const {
  if (store_.type != GEDATA_REAL) return std::nullopt;
  double v;
  std::memcpy(&v, &store_.value, sizeof v);
  return v;
}
std::optional<int32_t> Variant::asInteger() const {
  if (auto i = asLong()) return i;
  auto r = asReal();
  if (!r) return std::nullopt;
  if (std::isnan(*r)) return 0;
  // Clamping first matters because converting an out-of-range double to an integer is undefined:
  // 3e9 gives 2147483647, and -2.9 gives -2.
  return int32_t(std::clamp(*r, double(INT32_MIN), double(INT32_MAX)));
}
std::optional<double> Variant::asNumber() const {
  if (auto r = asReal()) return r;
  if (auto i = asLong()) return double(*i);
  return std::nullopt;
}
const Time* Variant::time() const { return unbox<Time>(box()); }
const Vector3* Variant::vector() const { return unbox<Vector3>(box()); }
const Text* Variant::text() const { return unbox<Text>(box()); }
const Path* Variant::path() const { return unbox<Path>(box()); }
const Container* Variant::container() const { return unbox<Container>(box()); }
const Link* Variant::link() const { return unbox<Link>(box()); }
Link* Variant::link() { return const_cast<Link*>(unbox<Link>(box())); }
void* Variant::customData(int32_t type) const {
  if (type != CUSTOMDATATYPE_DATETIME || store_.type != type) return nullptr;
  auto* dateTime = const_cast<DateTime*>(unbox<DateTime>(box()));
  // This address lies inside the box, so it ends with the value.
  return dateTime ? &dateTime->fields : nullptr;
}

bool Variant::operator==(const Variant& other) const {
  if (type() != other.type()) return false;
  // Reals compare as numbers, not bits: 0.0 equals -0.0, and NaN differs from itself.
  if (type() == GEDATA_LONG || type() == GEDATA_REAL)
    return asLong() == other.asLong() && asReal() == other.asReal();
  if (boxed() && other.boxed()) return *box() == *other.box();
  // Reached when a box is absent or the kind is not the host's own; the raw slots decide.
  return store_.value == other.store_.value;
}

}  // namespace hexaform
