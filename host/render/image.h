// A rendered picture: linear-light RGBA in floats, rows from the top, alpha the share of a
// pixel's samples that hit a surface.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace hexaform::render {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Storage that comes cleared: a large picture gets fresh zero pages from the system, first
// touched by the threads that draw its tiles, instead of one thread clearing them all before the
// render can start (about 13 ms for a 1080p frame). Only for storage sized once, as a picture's
// is: elements added again within the capacity after a shrink would not be cleared.
template <class T>
struct ClearedStorage {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  using value_type = T;
  ClearedStorage() = default;
  template <class U>
  ClearedStorage(const ClearedStorage<U>&) {}

  T* allocate(std::size_t n) {
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, std::size_t) { std::free(p); }
  // A value-initialised element is all zero bytes, which the storage already holds.
  template <class U>
  void construct(U*) {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const ClearedStorage<U>&) const {
    return true;
  }
};

class Image {
 public:
  Image() = default;
  Image(int width, int height)
      : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  Rgba& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  using Pixels = std::vector<Rgba, ClearedStorage<Rgba>>;
  const Pixels& pixels() const { return pixels_; }

  // Four bytes per pixel (R, G, B, A), colour encoded with the sRGB transfer curve and alpha kept
  // linear; what 8-bit image files and 24-bit bitmaps take.
  std::vector<std::uint8_t> toSrgb8() const;
  // Row y the same way, `channels` bytes a pixel: R, G, B, and with four alpha.
  void srgbRow(int y, int channels, std::uint8_t* out) const;

 private:
  int width_ = 0;
  int height_ = 0;
  Pixels pixels_;
};

// The sRGB transfer curve of one linear component, clamped to 0..1.
float linearToSrgb(float linear);

}  // namespace hexaform::render
