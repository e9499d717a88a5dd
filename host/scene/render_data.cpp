/*
 * Ties the numeric keys of render settings to their names in scene files, and builds the default
 * set. Both lookups walk one table, so a name given for a key always leads back to that key.
 */
#include "render_data.h"

namespace hexaform::scene {

namespace {

struct NamedKey {
  int32_t key;
  const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {RS_WIDTH, "width"},    {RS_HEIGHT, "height"}, {RS_FRAMEMODE, "frameMode"},
    {RS_FRAMEFROM, "from"}, {RS_FRAMETO, "to"},    {RS_FPS, "fps"},
    {RS_FRAMESTEP, "step"}, {RS_PATH, "path"},     {RS_SAMPLES, "samples"},
};

}  // namespace

const char* renderSettingName(int32_t key) {
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return k.name;
  return nullptr;
}

std::optional<int32_t> renderSettingKey(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.key;
  return std::nullopt;
}

RenderData RenderData::defaults() {
  RenderData rd;
  rd.settings.set(RS_WIDTH, int32_t{320});
  rd.settings.set(RS_HEIGHT, int32_t{240});
  rd.settings.set(RS_FRAMEMODE, int32_t{FRAME_MODE_CURRENT});
  rd.settings.set(RS_FRAMEFROM, Time(0, 30));
  // 90/30 is 3 seconds, which is frame 90 at the 30 fps set below.
  rd.settings.set(RS_FRAMETO, Time(90, 30));
  rd.settings.set(RS_FPS, 30.0);
  rd.settings.set(RS_PATH, FilePath{});
  rd.settings.set(RS_FRAMESTEP, int32_t{1});
  rd.settings.set(RS_SAMPLES, kDefaultSamples);
  return rd;
}

}  // namespace hexaform::scene
