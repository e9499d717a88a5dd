// The live preview's renderer: a snapshot of the document drawn by the host's ray tracer on a
// thread of its own, first coarse and then finer, each pass handed over as it finishes (with a
// panel's picture of its views when asked). A new request abandons the one in progress.
#pragma once

#include <QImage>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "render/renderer.h"
#include "scene/document.h"
#include "views/panel.h"

namespace hexaform::desktop {

struct PreviewRequest {
  std::unique_ptr<scene::Document> snapshot;  // evaluated at its time by the renderer
  // The cameras to look through, by name; empty: the render view.
  std::vector<std::string> cameras;
  int width = 0, height = 0;  // of each camera's view
  // The panel whose picture each pass also makes of the views, off the window's thread.
  std::optional<views::Panel> panel;
};

struct PreviewPass {
  std::vector<QImage> views;  // one per camera of the request, in its order
  QImage panel;               // the request's panel's picture of them, when it asked for one
  uint64_t request = 0;       // which request it belongs to
  int pass = 0;               // 0 the coarsest
  bool final = false;         // the last refinement of its request
};

class PreviewRenderer {
 public:
  // Called on the renderer's thread with each finished pass.
  using Deliver = std::function<void(PreviewPass)>;
  explicit PreviewRenderer(Deliver deliver);
  ~PreviewRenderer();  // abandons the render in progress and joins the thread
  PreviewRenderer(const PreviewRenderer&) = delete;

  // Replaces the pending work; answers the request's number.
  uint64_t request(PreviewRequest request);

  // The refinements: a share of the picture's size and samples per pixel.
  struct Refinement {
    int divisor;
    int samples;
  };
  static const std::vector<Refinement>& refinements();

 private:
  void run();
  void render(render::Renderer& renderer, const PreviewRequest& request, uint64_t number);
  bool superseded(uint64_t number) const;

  Deliver deliver_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  PreviewRequest pending_;
  bool hasPending_ = false;
  uint64_t latest_ = 0;
  bool quit_ = false;
  std::thread worker_;
};

}  // namespace hexaform::desktop
