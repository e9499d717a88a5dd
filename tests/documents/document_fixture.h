// A host with the document probe entered, and scenes opened in it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "probe_test.h"
#include "scene/scene_file.h"

// Wraps the document probe's C functions in typed helpers, so that tests can open scenes and work
// on them by handle. A test usually gets a handle from open() and hands it to the other helpers,
// which look up a probe function by name and call it. The function type written in a helper must
// agree with the probe's, because C linkage carries no types to check. Handles are HxfNode
// pointers here where the probe has its own node classes.
class DocumentProbeTest : public testing_support::ProbeTest {
 protected:
  DocumentProbeTest() : ProbeTest(DOCUMENT_PROBE) {}

  static std::string source(const std::string& relative) {
    return std::string(HEXAFORM_SOURCE_DIR) + "/" + relative;
  }
  static std::string demo() { return source("examples/demo.hxf"); }
  static std::string rig() { return source("res/oculane.hxf"); }

  // Opens a scene file in the host as the active document and answers its handle.
  HxfNode* open(const std::string& file) {
    auto read = hexaform::scene::loadScene(file);
    EXPECT_TRUE(read.document) << read.error;
    host.documents().open(std::move(read.document));
    return host.activeDocument();
  }

  std::string name(HxfNode* node) { return text<HxfNode*>("probe_name", node); }
  HxfNode* search(HxfNode* doc, const char* object) {
    return fn<HxfNode*(HxfNode*, const char*)>("probe_search")(doc, object);
  }
  // The time comes back as numerator and denominator. Both start at -1, so a probe that writes
  // nothing is noticed.
  std::pair<double, double> time(HxfNode* doc) {
    double num = -1, den = -1;
    fn<void(HxfNode*, double*, double*)>("probe_time")(doc, &num, &den);
    return {num, den};
  }
  void setTime(HxfNode* doc, double num, double den) {
    fn<void(HxfNode*, double, double)>("probe_set_time")(doc, num, den);
  }
  std::string renderCamera(HxfNode* doc) { return text<HxfNode*>("probe_render_camera", doc); }
  // False when the document has no object of that name or no render view; the view's camera then
  // stays.
  bool useCamera(HxfNode* doc, const char* camera) {
    return fn<Bool(HxfNode*, const char*)>("probe_use_camera")(doc, camera);
  }
  HxfNode* clone(HxfNode* doc) { return fn<HxfNode*(HxfNode*)>("probe_clone")(doc); }
  void free(HxfNode* doc) { fn<void(HxfNode*)>("probe_free")(doc); }
  HxfNode* load(const std::string& file, int32 filter) {
    return fn<HxfNode*(const char*, int32)>("probe_load")(file.c_str(), filter);
  }
  bool merge(HxfNode* doc, const std::string& file, int32 filter) {
    return fn<Bool(HxfNode*, const char*, int32)>("probe_merge")(doc, file.c_str(), filter);
  }

  // A folder of the test's own, removed with it.
  const std::filesystem::path& scratch() {
    // Created on first use, so tests without files leave nothing on disk. The process id and test
    // name keep folders apart.
    if (scratch_.empty()) {
      scratch_ = std::filesystem::temp_directory_path() /
                 ("hexaform-documents-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(scratch_);
    }
    return scratch_;
  }
  ~DocumentProbeTest() override {
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }

 private:
  // Empty until scratch() is called, which also tells the destructor that there is nothing to
  // remove.
  std::filesystem::path scratch_;
};
