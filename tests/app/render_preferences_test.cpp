// A run's samples replace every render setting's own; without them each setting's count holds.
#include "app/render_preferences.h"

#include <gtest/gtest.h>

#include "scene/render_data.h"

namespace hexaform {
namespace {

TEST(RenderPreferences, TheRunsSamplesReplaceTheSettingsOwnOnlyWhenGiven) {
  scene::Settings settings = scene::RenderData::defaults().settings;
  settings.set(RS_SAMPLES, int32_t{25});
  RenderPreferences run;
  EXPECT_EQ(run.sequenceOf(settings).image.samplesPerPixel, 25);
  run.overrideSamples(2);
  EXPECT_EQ(run.sequenceOf(settings).image.samplesPerPixel, 2);
  EXPECT_EQ(run.sequenceOf(scene::RenderData::defaults().settings).image.samplesPerPixel, 2);
}

}  // namespace
}  // namespace hexaform
