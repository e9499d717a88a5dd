// What the codec tests hold files against: an independent reader (OpenImageIO), and a folder of
// their own to write the files into.
#pragma once

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hexaform::codec {

// Pixels of a file through OpenImageIO, as 8-bit components.
inline std::vector<std::uint8_t> readIndependently(const std::filesystem::path& file,
                                                   int& channels) {
  OIIO::ImageSpec config;
  config.attribute("oiio:UnassociatedAlpha", 1);
  auto in = OIIO::ImageInput::open(file.string(), &config);
  if (!in) return {};
  channels = in->spec().nchannels;
  std::vector<std::uint8_t> pixels(std::size_t(in->spec().width) * in->spec().height * channels);
  if (!in->read_image(0, 0, 0, channels, OIIO::TypeDesc::UINT8, pixels.data())) return {};
  return pixels;
}

// A folder for one test's files, removed after it; named by the process, as tests run side by
// side.
class TemporaryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("hexaform-codec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

}  // namespace hexaform::codec
