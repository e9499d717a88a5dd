/*
 * Carries the outcome of a model read over a file descriptor as one run of bytes. sendModel walks
 * the model through a Writer, and receiveModel rebuilds it through a Reader that takes the fields
 * in the order they were written; nothing in the stream names a field, so a change to one side
 * needs the same change to the other. Textures go ahead of the nodes, and materials refer to them
 * by number. Both ends remember a failure and skip the work that follows, so success is tested at
 * a few points only. The marks at the two ends tell a whole stream from a cut one.
 */
#include "model_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <type_traits>

#include "texture.h"

namespace hexaform::scene::model_detail {

namespace {

constexpr char kBegin[8] = {'h', 'x', 'm', 'o', 'd', 'e', 'l', '1'};
constexpr char kEnd[8] = {'e', 'n', 'd', 'm', 'o', 'd', 'e', 'l'};
// Applied by the reading side: a count beyond its limit ends the read before memory is taken for
// it.
constexpr size_t kMaxText = size_t(1) << 20;
constexpr size_t kMaxTextures = 100'000;

// Copying the bytes of such a type copies its value. Raw pointers pass this test as well, but an
// address means nothing in another process, so they have no place in value or array.
template <typename T>
constexpr bool kPlain = std::is_trivially_copyable_v<T>;

// Failures are kept and not reported call by call: after a failed write the rest is dropped, and
// finish gives the one answer. It has to be called, as bytes still in the buffer are not written
// otherwise.
class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) {}

  template <typename T>
  requires kPlain<T>
  void value(const T& v) { bytes(&v, sizeof v); }
  void text(const std::string& s) {
    value(uint64_t(s.size()));
    bytes(s.data(), s.size());
  }
  template <typename T>
  requires kPlain<T>
  void array(const std::vector<T>& v) {
    value(uint64_t(v.size()));
    bytes(v.data(), v.size() * sizeof(T));
  }
  // Small values gather in a buffer; large arrays go straight to the descriptor.
  void bytes(const void* data, size_t size) {
    // What is buffered came earlier, so it must leave before a large block that goes past the
    // buffer. With 60000 bytes waiting and 10000 more to add, the sum is over 65536: the 60000 go
    // out and the 10000 start the buffer anew.
    if (buffer_.size() + size > kBuffer) flush();
    if (size > kBuffer)
      put(static_cast<const char*>(data), size);
    else
      buffer_.append(static_cast<const char*>(data), size);
  }
  bool finish() {
    flush();
    return ok_;
  }

 private:
  static constexpr size_t kBuffer = 1 << 16;

  void flush() {
    put(buffer_.data(), buffer_.size());
    buffer_.clear();
  }
  void put(const char* data, size_t size) {
    // A pipe or socket may take only part of the data, so the loop goes on from where the last
    // write stopped. A write interrupted by a signal is tried again.
    while (ok_ && size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ok_ = false;
      if (n > 0) data += n, size -= size_t(n);
    }
  }

  int fd_;
  bool ok_ = true;
  std::string buffer_;
};

// Once a read has failed nothing more is taken from the descriptor: values come back zeroed and
// counts as 0. Callers can therefore run through a row of fields and ask ok once at the end.
class Reader {
 public:
  Reader(int fd, const disk::StopCheck& stop) : fd_(fd), stop_(stop) {}

  bool ok() const { return ok_; }
  bool stopped() const { return stopped_; }

  template <typename T>
  requires kPlain<T> T value() {
    T v{};
    bytes(&v, sizeof v);
    return v;
  }
  // A count, refused (the stream does not hold together) beyond `most`.
  size_t count(size_t most) {
    const uint64_t n = value<uint64_t>();
    if (n > most) ok_ = false;
    // A refused count becomes 0, so the caller's vector stays empty and its loop does not run.
    return ok_ ? size_t(n) : 0;
  }
  std::string text() {
    std::string s(count(kMaxText), '\0');
    bytes(s.data(), s.size());
    return s;
  }
  // `most` counts elements, not bytes. The vector is sized before its data arrives, which is why
  // the count has to be bounded first.
  template <typename T>
  requires kPlain<T> std::vector<T> array(size_t most) {
    std::vector<T> v(count(most));
    bytes(v.data(), v.size() * sizeof(T));
    return v;
  }
  void bytes(void* data, size_t size) {
    char* at = static_cast<char*>(data);
    while (ok_ && size > 0) {
      if (!waitForBytes()) return;
      const ssize_t n = ::read(fd_, at, size);
      if (n < 0 && errno == EINTR) continue;
      // A read of 0 bytes is the end of the stream; with bytes still owed, that is as much a
      // failure as an error.
      if (n <= 0) ok_ = false;
      if (n > 0) at += n, size -= size_t(n);
    }
  }
  bool expect(const char (&mark)[8]) {
    char seen[8] = {};
    bytes(seen, sizeof seen);
    if (std::memcmp(seen, mark, sizeof seen) != 0) ok_ = false;
    return ok_;
  }

 private:
  // Whether there is something to read; a sender that takes its time is asked after the stop
  // check every tenth of a second.
  bool waitForBytes() {
    // Without a stop check there is nothing to ask in between, and the read itself may block.
    if (!stop_) return true;
    pollfd ready{fd_, POLLIN, 0};
    for (;;) {
      if (stop_()) {
        ok_ = false;
        stopped_ = true;
        return false;
      }
      const int n = ::poll(&ready, 1, 100);
      // Also reached when the sender has hung up; the read then finds the end of the stream. A
      // timeout or a signal goes round the loop and asks the stop check again.
      if (n > 0) return true;
      if (n < 0 && errno != EINTR) return true;  // the read says what is wrong
    }
  }

  int fd_;
  // Held by reference, so the check must outlive the reader.
  const disk::StopCheck& stop_;
  bool ok_ = true, stopped_ = false;
};

// Textures are shared between materials: each goes across once, materials name it by number
// (0 for none).
class TextureTable {
 public:
  // Numbers start at 1 in the order of first sight: A, B, A give 1, 2, 1. Textures are told apart
  // by address, so two equal ones at different addresses both go across.
  uint64_t number(const std::shared_ptr<const Texture>& t) {
    if (!t) return 0;
    const auto [at, added] = numbers_.emplace(t.get(), uint64_t(order_.size() + 1));
    if (added) order_.push_back(t.get());
    return at->second;
  }
  const std::vector<const Texture*>& order() const { return order_; }

 private:
  std::map<const Texture*, uint64_t> numbers_;
  std::vector<const Texture*> order_;
};

void collectTextures(const ModelNode& node, TextureTable& table) {
  if (node.shape)
    for (const SurfaceMaterial& m : node.shape->surface.materials) {
      table.number(m.baseTexture);
      table.number(m.emissiveTexture);
    }
  for (const ModelNode& child : node.children) collectTextures(child, table);
}

void writeTexture(Writer& out, const Texture& t) {
  out.value(t.srgb());
  out.value(uint64_t(t.levels().size()));
  for (const Texture::Level& level : t.levels()) {
    out.value(level.width);
    out.value(level.height);
    out.array(level.rgba);
  }
}

std::shared_ptr<const Texture> readTexture(Reader& in) {
  const bool srgb = in.value<bool>();
  // Halving the largest int down to 1 gives 31 levels, so 64 leaves room to spare.
  std::vector<Texture::Level> levels(in.count(64));
  for (Texture::Level& level : levels) {
    level.width = in.value<int>();
    level.height = in.value<int>();
    level.rgba = in.array<uint8_t>(size_t(1) << 32);
    // Sampling finds a texel from width and height, so the bytes must be exactly four per texel:
    // 24 for a level of 3 x 2. The signs are tested first, as a negative size would turn into a
    // huge size_t.
    if (level.width <= 0 || level.height <= 0 ||
        level.rgba.size() != size_t(level.width) * size_t(level.height) * 4)
      return nullptr;
  }
  if (!in.ok() || levels.empty()) return nullptr;
  return std::make_shared<const Texture>(std::move(levels), srgb);
}

void writeMaterial(Writer& out, const SurfaceMaterial& m, TextureTable& textures) {
  out.value(m.baseColor);
  out.value(m.opacity);
  out.value(textures.number(m.baseTexture));
  out.value(m.metallic);
  out.value(m.roughness);
  out.value(m.emissive);
  out.value(textures.number(m.emissiveTexture));
  out.value(m.alphaMode);
  out.value(m.alphaCutoff);
}

// Holds the received textures by shared pointer, so that materials naming the same number share
// one texture again.
class MaterialReader {
 public:
  MaterialReader(Reader& in, std::vector<std::shared_ptr<const Texture>> textures)
      : in_(in), textures_(std::move(textures)) {}

  SurfaceMaterial read() {
    SurfaceMaterial m;
    m.baseColor = in_.value<LinearColor>();
    m.opacity = in_.value<float>();
    m.baseTexture = texture();
    m.metallic = in_.value<float>();
    m.roughness = in_.value<float>();
    m.emissive = in_.value<LinearColor>();
    m.emissiveTexture = texture();
    m.alphaMode = in_.value<AlphaMode>();
    m.alphaCutoff = in_.value<float>();
    return m;
  }

 private:
  std::shared_ptr<const Texture> texture() {
    const uint64_t n = in_.value<uint64_t>();
    // Of three textures, the numbers 1 to 3 name the entries 0 to 2; 0 and anything above 3 give
    // no texture.
    if (n > textures_.size()) return nullptr;
    return n == 0 ? nullptr : textures_[n - 1];
  }

  Reader& in_;
  std::vector<std::shared_ptr<const Texture>> textures_;
};

void writeShape(Writer& out, const MeshShape& shape, TextureTable& textures) {
  out.array(shape.points);
  out.array(shape.triangles);
  out.array(shape.surface.normals);
  out.array(shape.surface.texCoords);
  out.array(shape.surface.faceMaterials);
  out.value(uint64_t(shape.surface.materials.size()));
  for (const SurfaceMaterial& m : shape.surface.materials) writeMaterial(out, m, textures);
}

// Whether the shape holds together: a sender whose memory the library damaged may send any
// numbers, and the renderer indexes by them.
bool holdsTogether(const MeshShape& shape) {
  const Surface& s = shape.surface;
  const size_t points = shape.points.size();
  // An empty list means the shape has none of these; otherwise there must be one entry for each
  // point.
  const auto perPoint = [&](size_t n) { return n == 0 || n == points; };
  if (!perPoint(s.normals.size()) || !perPoint(s.texCoords.size())) return false;
  if (!s.faceMaterials.empty() && s.faceMaterials.size() != shape.triangles.size()) return false;
  for (const auto& t : shape.triangles)
    if (t[0] >= points || t[1] >= points || t[2] >= points) return false;
  for (uint32_t m : s.faceMaterials)
    if (m >= s.materials.size()) return false;
  return true;
}

// Everything is read before it is checked, since holdsTogether compares the arrays with each
// other. Null stands for a failed read as well as for numbers that do not fit.
std::shared_ptr<const MeshShape> readShape(Reader& in, MaterialReader& materials) {
  MeshShape shape;
  shape.points = in.array<Vec3>(kMaxModelPoints);
  shape.triangles = in.array<std::array<uint32_t, 3>>(kMaxModelTriangles);
  shape.surface.normals = in.array<Normal>(kMaxModelPoints);
  shape.surface.texCoords = in.array<TexCoord>(kMaxModelPoints);
  shape.surface.faceMaterials = in.array<uint32_t>(kMaxModelTriangles);
  shape.surface.materials.resize(in.count(kMaxModelTriangles));
  for (SurfaceMaterial& m : shape.surface.materials) m = materials.read();
  if (!in.ok() || !holdsTogether(shape)) return nullptr;
  return std::make_shared<const MeshShape>(std::move(shape));
}

// Serves cameras and lights alike, which share the members name, placement and params; readPlaced
// takes the type of params from the one it is asked for.
template <typename Placed>
void writePlaced(Writer& out, const std::vector<Placed>& all) {
  out.value(uint64_t(all.size()));
  for (const Placed& p : all) {
    out.text(p.name);
    out.value(p.placement);
    out.value(p.params);
  }
}

template <typename Placed>
std::vector<Placed> readPlaced(Reader& in) {
  std::vector<Placed> all(in.count(kMaxModelNodes));
  for (Placed& p : all) {
    p.name = in.text();
    p.placement = in.value<Matrix>();
    p.params = in.value<decltype(p.params)>();
  }
  return all;
}

// Each child follows its parent's own fields with its whole subtree, so the nesting needs no marks
// beyond the number of children.
void writeNode(Writer& out, const ModelNode& node, TextureTable& textures) {
  out.text(node.name);
  out.value(node.transform);
  out.value(bool(node.shape));
  if (node.shape) writeShape(out, *node.shape, textures);
  writePlaced(out, node.cameras);
  writePlaced(out, node.lights);
  out.value(uint64_t(node.children.size()));
  for (const ModelNode& child : node.children) writeNode(out, child, textures);
}

// `nodes` is shared by the whole recursion, so the limit holds for the tree and not for each list
// of children.
bool readNode(Reader& in, ModelNode& node, MaterialReader& materials, size_t& nodes) {
  if (++nodes > kMaxModelNodes) return false;
  node.name = in.text();
  node.transform = in.value<Matrix>();
  // A null shape means failure only where the flag announced one; without the flag it is a node
  // that has no shape.
  if (in.value<bool>() && !(node.shape = readShape(in, materials))) return false;
  node.cameras = readPlaced<ModelCamera>(in);
  node.lights = readPlaced<ModelLight>(in);
  node.children.resize(in.count(kMaxModelNodes));
  for (ModelNode& child : node.children)
    if (!in.ok() || !readNode(in, child, materials, nodes)) return false;
  return in.ok();
}

}  // namespace

bool sendModel(int fd, const ModelRead& read) {
  Writer out(fd);
  out.bytes(kBegin, sizeof kBegin);
  out.value(bool(read.model));
  if (!read.model) {
    out.text(read.error);
  } else {
    const Model& model = *read.model;
    out.value(uint64_t(model.warnings.size()));
    for (const std::string& w : model.warnings) out.text(w);
    TextureTable textures;
    // This pass must come before writeNode and reach the same materials: the list of textures is
    // sent next, and a number given out later would name a texture the receiver does not have.
    collectTextures(model.root, textures);
    out.value(uint64_t(textures.order().size()));
    for (const Texture* t : textures.order()) writeTexture(out, *t);
    writeNode(out, model.root, textures);
  }
  out.bytes(kEnd, sizeof kEnd);
  return out.finish();
}

ModelRead receiveModel(int fd, ReceiveEnd& end, const disk::StopCheck& stop) {
  Reader in(fd, stop);
  // Set first, and changed to Whole only after the end mark, so a return on the way reports a
  // stream that is not whole.
  end = ReceiveEnd::Cut;
  const auto cut = [&] {
    if (in.stopped()) end = ReceiveEnd::Stopped;
    return ModelRead{};
  };
  if (!in.expect(kBegin)) return cut();
  ModelRead read;
  // A stream that breaks here also reads as false; the text is then empty and the end mark below
  // is not found, which leads to cut.
  if (!in.value<bool>()) {
    read.error = in.text();
  } else {
    auto model = std::make_shared<Model>();
    model->warnings.resize(in.count(kMaxModelNodes));
    for (std::string& w : model->warnings) w = in.text();
    std::vector<std::shared_ptr<const Texture>> textures(in.count(kMaxTextures));
    for (auto& t : textures)
      if (in.ok() && !(t = readTexture(in))) return cut();
    MaterialReader materials(in, std::move(textures));
    size_t nodes = 0;
    if (!readNode(in, model->root, materials, nodes)) return cut();
    read.model = std::move(model);
  }
  if (!in.expect(kEnd)) return cut();
  end = ReceiveEnd::Whole;
  return read;
}

}  // namespace hexaform::scene::model_detail
