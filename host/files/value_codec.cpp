/*
 * Turns variants, containers, array heads and images into little-endian bytes and back. A Writer
 * appends to its output, and a Reader walks its input with a bounds check before it takes
 * anything. Variants and containers call each other: a variant is a type code and its payload, a
 * container is its id, a count and pairs of key and variant, and a container inside a variant is
 * wrapped in a block with its length. The writing and reading functions must keep the same field
 * order and widths, since the stream holds no field names.
 */
#include "value_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "hxf_service_codes.h"

namespace hexaform {

namespace {

// Deeper nesting than this is taken for damage, so that no input can exhaust the stack.
constexpr int kMaxDepth = 64;

class Writer {
 public:
  template <class T>
  void number(T v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    // The stream is little-endian, so a big-endian host turns the bytes round here and again in
    // Reader::number.
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
  }
  void block(const Bytes& bytes) {
    // The length takes 8 bytes whatever its value, so a block of 3 bytes takes 11.
    number(uint64_t(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  void text(const Text& t) {
    std::string bytes = textToBytes(t);
    block(Bytes(bytes.begin(), bytes.end()));
  }
  Bytes out;
};

// Keeps a reference to the input, which must therefore outlive the reader. at_ never passes the
// end, so the subtractions from the size cannot wrap round.
class Reader {
 public:
  explicit Reader(const Bytes& bytes) : bytes_(bytes) {}

  template <class T>
  bool number(T* v) {
    if (bytes_.size() - at_ < sizeof(T)) return false;
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, bytes_.data() + at_, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(v, bytes, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool block(Bytes* out) {
    uint64_t n = 0;
    // Compares n with what is left instead of adding it to at_, because a huge damaged length
    // could overflow the sum and pass.
    if (!number(&n) || n > bytes_.size() - at_) return false;
    out->assign(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + n));
    at_ += size_t(n);
    return true;
  }
  bool text(Text* t) {
    Bytes bytes;
    if (!block(&bytes)) return false;
    *t = textFromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  const Bytes& bytes_;
  size_t at_ = 0;
};

void writeContainer(Writer& w, const Container& c);
bool readContainer(Reader& r, Container* c, int depth);

// The type code goes first, since readVariant picks the payload's layout by it. A new kind of
// value needs a branch here and a case there, with the same fields in the same order.
void writeVariant(Writer& w, const Variant& v) {
  w.number(int32_t(v.type()));
  if (auto n = v.asLong()) w.number(*n);
  if (auto x = v.asReal()) w.number(*x);
  if (const Time* t = v.time()) {
    w.number(t->numerator);
    w.number(t->denominator);
  }
  if (const Vector3* p = v.vector()) {
    w.number(p->x);
    w.number(p->y);
    w.number(p->z);
  }
  if (const Text* t = v.text()) w.text(*t);
  if (const Path* p = v.path()) w.text(p->text);
  if (const Container* c = v.container()) {
    // Written apart first, because the block's length stands before its contents and is known only
    // once they are complete.
    Writer inner;
    writeContainer(inner, *c);
    w.block(inner.out);
  }
  if (const Link* l = v.link()) w.number(l->target);
}

// In each case the value is assigned after the last successful read, through the comma expression,
// so *v keeps its old value when the input is short or the type is unknown.
bool readVariant(Reader& r, Variant* v, int depth) {
  int32_t type = 0;
  if (!r.number(&type)) return false;
  switch (type) {
    case GEDATA_NONE:
      *v = Variant();
      return true;
    case GEDATA_LONG: {
      int32_t n = 0;
      return r.number(&n) && (*v = Variant(n), true);
    }
    case GEDATA_REAL: {
      double x = 0;
      return r.number(&x) && (*v = Variant(x), true);
    }
    case GEDATA_TIME: {
      Time t;
      return r.number(&t.numerator) && r.number(&t.denominator) && (*v = Variant(t), true);
    }
    case GEDATA_VECTOR: {
      Vector3 p;
      return r.number(&p.x) && r.number(&p.y) && r.number(&p.z) && (*v = Variant(p), true);
    }
    case GEDATA_STRING: {
      Text t;
      return r.text(&t) && (*v = Variant(std::move(t)), true);
    }
    case GEDATA_FILENAME: {
      Path p;
      return r.text(&p.text) && (*v = Variant(std::move(p)), true);
    }
    case GEDATA_CONTAINER: {
      Bytes bytes;
      Container c;
      if (!r.block(&bytes)) return false;
      Reader inner(bytes);
      // The nested container must use up its block exactly; leftover bytes count as damage. Depth
      // grows only here: decodeContainer starts at 0, so containers down to depth 64 are read and
      // one at 65 is refused.
      return readContainer(inner, &c, depth + 1) && inner.done() &&
             (*v = Variant(std::move(c)), true);
    }
    case GEDATA_LINK: {
      Link l;
      return r.number(&l.target) && (*v = Variant(l), true);
    }
    default:
      return false;
  }
}

// The count comes from entries while the loop follows first and next, so both must cover the same
// entries or decoding will refuse the result. An empty container takes 8 bytes.
void writeContainer(Writer& w, const Container& c) {
  w.number(int32_t(c.id));
  w.number(uint32_t(c.entries.size()));
  for (const Container::Entry* e = c.first(); e; e = c.next(e)) {
    w.number(int32_t(e->key));
    writeVariant(w, e->value);
  }
}

// The count is not used to reserve memory, so a damaged one merely runs the loop until the bytes
// end. On failure *c may already hold some entries, and the callers drop it.
bool readContainer(Reader& r, Container* c, int depth) {
  uint32_t count = 0;
  if (depth > kMaxDepth || !r.number(&c->id) || !r.number(&count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t key = 0;
    Variant value;
    if (!r.number(&key) || !readVariant(r, &value, depth)) return false;
    c->set(key, std::move(value));
  }
  return true;
}

}  // namespace

Bytes encodeVariant(const Variant& v) {
  Writer w;
  writeVariant(w, v);
  return w.out;
}

std::optional<Variant> decodeVariant(const Bytes& bytes) {
  Reader r(bytes);
  Variant v;
  // Bytes left after a complete value make the whole input invalid.
  if (!readVariant(r, &v, 0) || !r.done()) return std::nullopt;
  return v;
}

Bytes encodeContainer(const Container& c) {
  Writer w;
  writeContainer(w, c);
  return w.out;
}

std::optional<Container> decodeContainer(const Bytes& bytes) {
  Reader r(bytes);
  Container c;
  if (!readContainer(r, &c, 0) || !r.done()) return std::nullopt;
  return c;
}

Bytes encodeArrayHeader(int32_t kind, int32_t count) {
  Writer w;
  w.number(kind);
  w.number(count);
  return w.out;
}

std::optional<int32_t> decodeArrayCount(const Bytes& payload, int32_t kind, int64_t element) {
  Reader r(payload);
  int32_t stored = 0, count = 0;
  // Both reads must succeed first: they prove that the payload has at least 8 bytes, so the
  // subtraction below cannot wrap. A negative count is refused before it is converted to unsigned.
  if (!r.number(&stored) || !r.number(&count) || stored != kind || count < 0) return std::nullopt;
  // For 3 elements of 8 bytes the payload must hold 8 + 24 = 32 bytes.
  if (payload.size() - kArrayHeader != uint64_t(count) * uint64_t(element)) return std::nullopt;
  return count;
}

Bytes encodeImage(const StreamedImage& image) {
  Writer w;
  w.number(image.format);
  // No length is stored: the file is whatever follows the 4-byte code, so nothing may be appended
  // after it.
  w.out.insert(w.out.end(), image.file.begin(), image.file.end());
  return w.out;
}

std::optional<StreamedImage> decodeImage(const Bytes& payload) {
  Reader r(payload);
  StreamedImage image;
  if (!r.number(&image.format)) return std::nullopt;
  image.file.assign(payload.begin() + sizeof(int32_t), payload.end());
  return image;
}

}  // namespace hexaform
