// What every renderer of the host offers: render a scene into an image, report progress as tiles
// finish and stop early when asked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "image.h"
#include "render_scene.h"

namespace hexaform::render {

// Largest picture the host renders: per side, and in total.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = 64LL * 1024 * 1024;
inline constexpr int kMaxSamplesPerPixel = 1024;

struct RenderOptions {
  int width = 0;
  int height = 0;
  // Anti-aliasing: samples per pixel, spread over a jittered grid of strata; 1 takes the pixel
  // centre.
  int samplesPerPixel = 1;
};

// Why the options cannot be rendered, or an empty string when they can.
std::string optionsProblem(const RenderOptions& options);

// Both hooks are called on the thread that called render(), never from the workers, so they need
// no locking of their own.
struct RenderHooks {
  // Fraction of the picture done, 0 to 1: 0 before the first tile, then as tiles finish, 1 at the
  // end of a complete render. Never decreases. May be empty.
  std::function<void(double)> progress;
  // Asked before each tile the calling thread takes; true ends the render early. May be empty.
  std::function<bool()> stop;
};

enum class RenderStatus { Completed, Stopped, Failed };

struct RenderOutcome {
  RenderStatus status = RenderStatus::Completed;
  std::string message;     // what failed, or why it stopped
  std::uint64_t rays = 0;  // camera and shadow rays traced
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Renders `scene` into `image`, which it sizes. A stopped render leaves unfinished tiles black
  // and transparent; a failed one leaves `image` empty.
  virtual RenderOutcome render(const RenderScene& scene, const RenderOptions& options, Image& image,
                               const RenderHooks& hooks) = 0;
};

}  // namespace hexaform::render
