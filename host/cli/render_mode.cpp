#include "cli/render_mode.h"

#include <algorithm>
#include <charconv>

#include "cli/run_end.h"
#include "render/document_render.h"

namespace hexaform::cli {

namespace {

// A whole non-negative number filling [first, last), or nothing.
std::optional<int> frameNumber(const char* first, const char* last) {
  int value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last || *first == '-') return std::nullopt;
  return value;
}

// Why the document cannot be rendered headless, or an empty text when it can.
std::string headlessProblem(const scene::Document* doc) {
  if (!doc) return "there is no scene to render";
  const scene::RenderData* rd = doc->activeRenderData();
  if (!rd) return "the scene has no render settings";
  const scene::View* view = doc->renderView();
  if (!view || !view->camera) return "the scene has no render view camera";
  if (rd->settings.getPath(RS_PATH).text.empty()) return "the render settings name no output file";
  return {};
}

// The status line follows the whole render; Ctrl-C, SIGTERM or SIGHUP stop it between tiles;
// each file is said as it is written.
render::SequenceHooks terminalHooks(Host& host) {
  render::SequenceHooks hooks;
  hooks.progress = [&host](double p) { host.console().setStatusBar(int(p * 100)); };
  hooks.stop = [] { return interrupted(); };
  hooks.file = [&host](const std::filesystem::path& file, render::FrameFile what) {
    host.renderedFile(file, what);
  };
  return hooks;
}

}  // namespace

std::optional<render::FrameSpan> parseFrameSpan(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* dash = std::find(begin, end, '-');
  auto first = frameNumber(begin, dash);
  auto last = dash == end ? first : frameNumber(dash + 1, end);
  if (!first || !last) return std::nullopt;
  return render::FrameSpan{*first, *last};
}

bool renderHeadless(Host& host, const std::optional<render::FrameSpan>& frames) {
  scene::Document* doc = host.documents().active();
  if (const std::string problem = headlessProblem(doc); !problem.empty()) {
    host.error("render: " + problem);
    return false;
  }
  host.console().setStatusText("rendering through " + doc->renderView()->camera->name);
  render::SequenceSettings sequence =
      host.rendering().sequenceOf(doc->activeRenderData()->settings, doc->folder);
  sequence.span = frames;
  host.runReport().starting();
  const render::DocumentRenderOutcome rendered =
      render::renderDocument(host.rendering().renderer(), *doc, sequence, terminalHooks(host));
  const render::SequenceOutcome& outcome = rendered.sequence;
  host.console().clearStatus();
  // A failure or stop is summed up with the run's other renders and sets the exit code there.
  host.runReport().rendered(reportOf(outcome.status), outcome.message, rendered.problems,
                            {outcome.frames});
  return true;
}

}  // namespace hexaform::cli
