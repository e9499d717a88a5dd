// The artist's models on the command line: --import adds each to the active document, --fit
// places them for the display once the document has a rig, --output names the render's file.
#pragma once

#include <string>
#include <vector>

#include "hosting/host.h"
#include "scene/document.h"

namespace hexaform::cli {

// Adds each model file to doc under a null of its own, printing what was left out of it; false,
// with a message, when one cannot be read. A new document whose models bring no light gets a
// key light, as a new scene in the window would show them.
bool importModels(Host& host, scene::Document& doc, bool newDocument,
                  const std::vector<std::string>& files, std::vector<scene::Object*>& added);

// Sets the output file of the document's active render settings, a relative one taken in the
// working folder; false, with a message, when it has none.
bool setOutputPath(Host& host, scene::Document& doc, const std::string& path);

// The imported content waiting to be fitted to the rig: fitted by the first call that finds a
// rig in the document (before the commands when the scene has one, else after the command that
// merged it).
class PendingFit {
 public:
  PendingFit(bool wanted, std::vector<scene::Object*> content)
      : wanted_(wanted), content_(std::move(content)) {}
  // Fits when there is a rig; false, with a message, when the fit failed.
  bool tryFit(Host& host, scene::Document& doc);
  // False, with a message, when a fit was asked for and never made.
  bool done(Host& host) const;

 private:
  bool wanted_;
  std::vector<scene::Object*> content_;
};

}  // namespace hexaform::cli
