// Which renderer the host draws with: the ray tracer, or the null renderer that keeps its
// hooks, stops and files but paints nothing (fast, for tests and for job timing).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/sequence.h"
#include "scene/value.h"

namespace hexaform {

class RenderPreferences {
 public:
  RenderPreferences();
  ~RenderPreferences();

  // "ray" or "null"; false for any other name.
  bool choose(const std::string& kind);
  const std::string& kind() const { return kind_; }
  render::Renderer& renderer() { return *renderer_; }

  // Samples per pixel for every render of the run, in place of each render setting's own.
  void overrideSamples(int samples) { samples_ = samples; }

  // Resuming: views whose file is there and whole are left out of every render.
  bool skipFinished() const { return skipFinished_; }
  void setSkipFinished(bool skip) { skipFinished_ = skip; }

  // The run's own files, which no render may write over.
  void setRunFiles(std::vector<render::RunFile> files) { runFiles_ = std::move(files); }

  // What a render of settings uses, with the run's samples (when it sets them), skipping and the
  // run's files; a relative output path is taken in folder (see sequenceSettingsOf).
  render::SequenceSettings sequenceOf(const scene::Settings& settings,
                                      const std::filesystem::path& folder = {}) const;

 private:
  std::string kind_;
  std::unique_ptr<render::Renderer> renderer_;
  std::optional<int> samples_;
  bool skipFinished_ = false;
  std::vector<render::RunFile> runFiles_;
};

}  // namespace hexaform
