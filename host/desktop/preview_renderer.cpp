/*
 * Renders requests on one worker thread, which sleeps until a request is pending, takes it and
 * draws it in ever finer passes. Requests, the latest number and the quit flag are shared under
 * one mutex, while rendering and delivery run outside it. A request is identified by its number:
 * as soon as a newer one exists, the work on the older stops at the next check.
 */
#include "desktop/preview_renderer.h"

#include <algorithm>

#include "desktop/preview_pictures.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/evaluate.h"

namespace hexaform::desktop {

namespace {

QImage toQImage(const render::Image& image) {
  QImage out(image.width(), image.height(), QImage::Format_RGBA8888);
  const std::vector<std::uint8_t> bytes = image.toSrgb8();
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(bytes.data() + std::size_t(y) * image.width() * 4, image.width() * 4,
                out.scanLine(y));
  return out;
}

QImage black(int width, int height) {
  QImage image(width, height, QImage::Format_RGBA8888);
  image.fill(Qt::black);
  return image;
}

// Looks through the named camera of doc (the render view's own camera when it is missing).
void lookThrough(scene::Document& doc, const std::string& camera) {
  scene::Object* object = doc.findObject(camera);
  if (!object) return;
  // A document without a render view gets one here, so that there is a view to hold the camera.
  if (!doc.renderView()) {
    doc.addView(scene::View{});
    doc.setRenderView(doc.views().size() - 1);
  }
  doc.renderView()->camera = object;
}

}  // namespace

const std::vector<PreviewRenderer::Refinement>& PreviewRenderer::refinements() {
  // Size divisor and samples per pixel. A request of 640 by 360 is drawn at 160 by 90, 320 by 180
  // and 640 by 360, then once more at full size with four samples.
  static const std::vector<Refinement> passes{{4, 1}, {2, 1}, {1, 1}, {1, 4}};
  return passes;
}

// The thread starts inside the constructor. It is the last member declared, so the mutex, the
// condition and the flags it uses exist by then.
PreviewRenderer::PreviewRenderer(Deliver deliver)
    : deliver_(std::move(deliver)), worker_([this] { run(); }) {}

PreviewRenderer::~PreviewRenderer() {
  {
    // Set under the lock so the worker cannot miss it between testing its condition and falling
    // asleep. It also makes superseded() true, which ends a render in progress before the join.
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

uint64_t PreviewRenderer::request(PreviewRequest request) {
  uint64_t number;
  {
    std::lock_guard lock(mutex_);
    // A request still waiting is overwritten and never rendered, so not every number is delivered.
    // Raising latest_ also stops the render under way.
    pending_ = std::move(request);
    hasPending_ = true;
    number = ++latest_;
  }
  wake_.notify_all();
  return number;
}

bool PreviewRenderer::superseded(uint64_t number) const {
  // Takes the mutex, so it must not be called by a thread that already holds it.
  std::lock_guard lock(mutex_);
  return quit_ || latest_ != number;
}

void PreviewRenderer::run() {
  render::RayRenderer renderer(render::kLargeMeshesInstanced);
  for (;;) {
    PreviewRequest request;
    uint64_t number;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return quit_ || hasPending_; });
      if (quit_) return;
      request = std::move(pending_);
      hasPending_ = false;
      // Read under the same lock as the request, so the number belongs to the request just taken.
      number = latest_;
    }
    render(renderer, request, number);
  }
}

void PreviewRenderer::render(render::Renderer& renderer, const PreviewRequest& request,
                             uint64_t number) {
  if (!request.snapshot || request.width < 1 || request.height < 1) return;
  scene::Document& doc = *request.snapshot;
  scene::evaluate(doc);
  // An empty name stands for the render view as it is, giving one view without switching cameras.
  const std::vector<std::string> cameras =
      request.cameras.empty() ? std::vector<std::string>{""} : request.cameras;
  const render::RenderHooks hooks{{}, [&] { return superseded(number); }};
  const auto& passes = refinements();
  for (size_t p = 0; p < passes.size(); ++p) {
    const int width = std::max(1, request.width / passes[p].divisor);
    const int height = std::max(1, request.height / passes[p].divisor);
    std::vector<QImage> views;
    for (const std::string& camera : cameras) {
      if (!camera.empty()) lookThrough(doc, camera);
      render::Image image;
      const render::RenderOutcome outcome =
          renderer.render(render::renderSceneOf(doc, width, height),
                          {width, height, passes[p].samples}, image, hooks);
      // A stopped render drops the whole pass. Any other failure gives a black view of the same
      // size, so the views still match the cameras by position.
      if (outcome.status == render::RenderStatus::Stopped) return;
      views.push_back(outcome.status == render::RenderStatus::Completed ? toQImage(image)
                                                                        : black(width, height));
    }
    QImage panel = request.panel ? panelPicture(*request.panel, views) : QImage();
    // Asked again because the panel's picture takes time too. A request can still arrive just
    // after this, so the receiver has the pass's number to compare.
    if (superseded(number)) return;
    deliver_({std::move(views), std::move(panel), number, int(p), p + 1 == passes.size()});
  }
}

}  // namespace hexaform::desktop
