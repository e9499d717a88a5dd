// A real host with its table installed as the plug-in's entry point installs it, and a
// scratch folder of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hxf_filename.h"
#include "hxf_os.h"
#include "layer_text.h"
#include "table/table_host.h"

namespace fs = std::filesystem;
using ByteList = std::vector<unsigned char>;

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    t_HXFOS = &host.table();
    host.journal().keep(1 << 16);  // more events than a test causes
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("hexaform-files-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~FilesTest() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
    t_HXFOS = nullptr;
  }

  // A Filename for a place in the scratch folder.
  Filename At(const std::string& relative) const { return Filename((dir / relative).c_str()); }

  void WriteFile(const std::string& relative, const ByteList& bytes) const {
    std::ofstream out(dir / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void WriteFile(const std::string& relative, const std::string& text) const {
    WriteFile(relative, ByteList(text.begin(), text.end()));
  }
  ByteList ReadFile(const std::string& relative) const {
    std::ifstream in(dir / relative, std::ios::binary);
    return ByteList(std::istreambuf_iterator<char>(in), {});
  }

  hexaform::TableHost host;
  fs::path dir;
};
