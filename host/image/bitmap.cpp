/*
 * Stores 8-bit pixels as one palette index and 24- and 32-bit pixels as three colour bytes; alpha
 * lives in a separate 8-bit Bitmap at the front of channels_. init sets size and storage, and
 * channels and layers can be added only after it. A registry maps the address of each living
 * bitmap to its serial, which lets BitmapLink tell whether its bitmap still exists.
 */
#include "bitmap.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <unordered_map>

#include "hxf_service_codes.h"

namespace hexaform {

namespace {
// Pixels beyond this count are refused as out of memory rather than attempted.
constexpr int64_t kMaxPixels = int64_t(1) << 31;

// A function-local static is built on first use, so bitmaps created during static initialisation
// find the mutex ready; live() does the same for the registry.
std::mutex& liveMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<const Bitmap*, uint64_t>& live() {
  static std::unordered_map<const Bitmap*, uint64_t> m;
  return m;
}
// Guarded by liveMutex(). It tells a new bitmap apart from a destroyed one whose address it
// reuses.
uint64_t nextSerial = 1;

std::array<Rgb, 256> grayRamp() {
  std::array<Rgb, 256> p;
  for (int i = 0; i < 256; ++i) p[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
  return p;
}
}  // namespace

Bitmap::Bitmap() : palette_(grayRamp()) {
  std::lock_guard lock(liveMutex());
  serial_ = nextSerial++;
  live()[this] = serial_;
}

Bitmap::~Bitmap() {
  std::lock_guard lock(liveMutex());
  live().erase(this);
}

// b serves only as a lookup key and is never dereferenced, so it may point to a destroyed bitmap.
bool Bitmap::isLive(const Bitmap* b, uint64_t serial) {
  std::lock_guard lock(liveMutex());
  auto it = live().find(b);
  return it != live().end() && it->second == serial;
}

int64_t Bitmap::liveCount() {
  std::lock_guard lock(liveMutex());
  return int64_t(live().size());
}

int32_t Bitmap::init(int32_t w, int32_t h, int32_t depth) {
  if (w < 1 || h < 1 || (depth != 8 && depth != 24 && depth != 32)) return IMAGERESULT_PARAMERROR;
  // Widened before multiplying, as the product can exceed 32 bits: 65536 by 32768 is exactly the
  // limit and passes, one row more is refused.
  if (int64_t(w) * h > kMaxPixels) return IMAGERESULT_OUTOFMEMORY;
  // The old contents go before the new storage is requested, so after a failed allocation the
  // bitmap is empty, not unchanged.
  flush();
  try {
    data_.assign(size_t(w) * size_t(h) * (depth == 8 ? 1 : 3), 0);
  } catch (const std::bad_alloc&) {
    return IMAGERESULT_OUTOFMEMORY;
  }
  width_ = w;
  height_ = h;
  depth_ = depth;
  // Must follow the size assignments, because addChannel reads width_ and height_. The channel is
  // initialised with depth 8, so this does not recurse further.
  if (depth == 32 && !addChannel(true, false)) {
    flush();
    return IMAGERESULT_OUTOFMEMORY;
  }
  return IMAGERESULT_OK;
}

void Bitmap::flush() {
  data_ = {};
  channels_.clear();
  layers_.clear();
  internal_ = straight_ = false;
  width_ = height_ = depth_ = 0;
  palette_ = grayRamp();
}

int32_t Bitmap::colorMode() const {
  switch (depth_) {
    case 8:
      return COLORMODE_GRAY;
    case 24:
      return COLORMODE_RGB;
    case 32:
      return COLORMODE_ARGB;
    default:
      return 0;
  }
}

bool Bitmap::contains(int32_t x, int32_t y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

// Rows follow each other without padding. With width 10 and three components, pixel (2, 1) starts
// at (1 * 10 + 2) * 3 = 36. Callers check the coordinates first.
size_t Bitmap::offset(int32_t x, int32_t y) const {
  return (size_t(y) * size_t(width_) + size_t(x)) * size_t(components());
}

Rgb Bitmap::pixel(int32_t x, int32_t y) const {
  if (!contains(x, y)) return {};
  const uint8_t* p = &data_[offset(x, y)];
  return depth_ == 8 ? palette_[p[0]] : Rgb{p[0], p[1], p[2]};
}

// A colour written to a palette bitmap keeps its grey value as the index.
void Bitmap::setPixel(int32_t x, int32_t y, Rgb c) {
  if (!contains(x, y)) return;
  uint8_t* p = &data_[offset(x, y)];
  if (depth_ == 8) {
    // The added 1 rounds to the nearest value: 10, 20 and 32 give 63 / 3 = 21, where plain
    // division of 62 would give 20. Pure greys keep their value.
    p[0] = uint8_t((int(c.r) + c.g + c.b + 1) / 3);
  } else {
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
}

uint8_t Bitmap::index(int32_t x, int32_t y) const {
  return depth_ == 8 && contains(x, y) ? data_[offset(x, y)] : 0;
}

void Bitmap::setPaletteEntry(int32_t i, Rgb c) {
  if (i >= 0 && i < 256) palette_[i] = c;
}

// Both corners are included and may come in either order. At width 10, x from 12 to 8 is swapped
// and clipped to 8 to 9. In an empty bitmap the upper bounds become -1 and the loops do not run.
void Bitmap::clear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb c) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) setPixel(x, y, c);
}

std::unique_ptr<Bitmap> Bitmap::clonePart(int32_t x, int32_t y, int32_t w, int32_t h) const {
  auto copy = std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap);
  if (!copy || !copyPartTo(*copy, x, y, w, h)) return nullptr;
  return copy;
}

bool Bitmap::copyPartTo(Bitmap& dst, int32_t x, int32_t y, int32_t w, int32_t h) const {
  // The part must lie wholly inside; it is not clipped. Copying onto itself is refused because
  // init would wipe the source. The sums are 64-bit so that large arguments cannot overflow.
  if (&dst == this || w < 1 || h < 1 || x < 0 || y < 0 || int64_t(x) + w > width_ ||
      int64_t(y) + h > height_)
    return false;
  // The internal channel comes back with the depth; the others are added below.
  if (dst.init(w, h, depth_) != IMAGERESULT_OK) return false;
  dst.palette_ = palette_;
  const int32_t n = components();
  for (int32_t row = 0; row < h; ++row)
    std::copy_n(&data_[offset(x, y + row)], size_t(w) * n, &dst.data_[dst.offset(0, row)]);
  // Reuses a channel init already made and adds the others in order. The recursive call resets
  // each channel and then restores its straight_ flag from the source.
  for (size_t i = 0; i < channels_.size(); ++i) {
    Bitmap* c = i < dst.channels_.size() ? dst.channels_[i].get()
                                         : dst.addChannel(false, channels_[i]->straight_);
    if (!c || !channels_[i]->copyPartTo(*c, x, y, w, h)) return false;
  }
  // Set last: channels were added as ordinary ones, and since their order matches the source, the
  // first is the internal one whenever this flag says so.
  dst.internal_ = internal_;
  dst.straight_ = straight_;
  dst.properties_ = properties_;
  return true;
}

Bitmap* Bitmap::addChannel(bool internal, bool straight) {
  if (width_ < 1 || (internal && internal_)) return nullptr;
  auto channel = std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap);
  if (!channel || channel->init(width_, height_, 8) != IMAGERESULT_OK) return nullptr;
  channel->straight_ = straight;
  channel->part_ = true;
  Bitmap* added = channel.get();
  // The internal channel goes to the front because internalChannel and alpha read it there; this
  // moves the other channels' indices up by one.
  if (internal) {
    channels_.insert(channels_.begin(), std::move(channel));
    internal_ = true;
    straight_ = straight;
  } else {
    channels_.push_back(std::move(channel));
  }
  return added;
}

bool Bitmap::removeChannel(const Bitmap* channel) {
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].get() != channel) continue;
    // The flag must fall with the first channel, or the next one would be taken for the alpha.
    if (i == 0 && internal_) internal_ = false;
    channels_.erase(channels_.begin() + std::ptrdiff_t(i));
    return true;
  }
  return false;
}

Bitmap* Bitmap::internalChannel() { return internal_ ? channels_.front().get() : nullptr; }

Bitmap* Bitmap::channel(int32_t i) {
  return i >= 0 && i < channelCount() ? channels_[size_t(i)].get() : nullptr;
}
const Bitmap* Bitmap::channel(int32_t i) const {
  return i >= 0 && i < channelCount() ? channels_[size_t(i)].get() : nullptr;
}

// Without an internal channel the answer is 255 everywhere; with one, coordinates outside give 0,
// as index() does.
uint8_t Bitmap::alpha(int32_t x, int32_t y) const {
  return internal_ ? channels_.front()->index(x, y) : 255;
}

bool Bitmap::hasGrayPalette() const { return palette_ == grayRamp(); }

// Works only on a multipass bitmap that has a size. Alpha layers are 8-bit and other kinds take
// the owner's depth, so at 32 bits a layer gets an alpha channel of its own.
Bitmap* Bitmap::addLayer(int32_t kind) {
  if (!multipass_ || width_ < 1) return nullptr;
  auto layer = std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap);
  if (!layer ||
      layer->init(width_, height_, kind == MPB_GETLAYERS_ALPHA ? 8 : depth_) != IMAGERESULT_OK)
    return nullptr;
  layer->layerKind_ = kind;
  layer->part_ = true;
  layers_.push_back(std::move(layer));
  return layers_.back().get();
}

std::vector<Bitmap*> Bitmap::layers(int32_t kind) {
  std::vector<Bitmap*> found;
  // kind is a bit mask, so one call can collect several kinds, and 0 collects none.
  for (auto& l : layers_)
    if (l->layerKind_ & kind) found.push_back(l.get());
  return found;
}

void Bitmap::setTempProfile(const ColorProfile* profile) {
  tempProfile_ = profile ? std::make_unique<ColorProfile>(*profile) : nullptr;
}

bool Bitmap::setProperty(int32_t id, const Variant& v) {
  // The colour mode follows from the depth, so it cannot be stored; property() computes it on
  // request.
  if (id == BASEBITMAP_DATA_COLORMODE || v.type() == GEDATA_NONE) return false;
  properties_[id] = v;
  return true;
}

Variant Bitmap::property(int32_t id) const {
  if (id == BASEBITMAP_DATA_COLORMODE) return {colorMode()};
  auto it = properties_.find(id);
  return it == properties_.end() ? Variant{} : it->second;
}

void BitmapLink::set(Bitmap* b) {
  bitmap_ = b;
  serial_ = b ? b->serial() : 0;
}

// The serial taken in set() must still match, so a link to a destroyed bitmap gives null even when
// a new bitmap has the same address.
Bitmap* BitmapLink::get() const {
  return bitmap_ && Bitmap::isLive(bitmap_, serial_) ? bitmap_ : nullptr;
}

}  // namespace hexaform
