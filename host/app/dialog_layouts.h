// Dialog layouts of a resource set: a tree of gadgets that the host builds a dialog from.
// The file format is described in docs/resources.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hexaform {

enum class GadgetKind { Group, Static, Button, Edit, Number, Check, Filename, Progress, Image };

struct GadgetLayout {
  GadgetKind kind = GadgetKind::Group;
  int32_t id = 0;                      // 0: a gadget the plug-in never addresses
  std::string text;                    // the literal text, or
  int32_t textId = 0;                  // the string of the resource set that holds it (0: none)
  int32_t columns = 1;                 // groups: gadgets side by side before a new row starts
  std::vector<GadgetLayout> children;  // groups only
};

struct DialogLayout {
  int32_t id = 0;
  std::string title;
  GadgetLayout root;  // a group with the layout's id
};

// Reads every layout file (res/dialogs/*.json) of a plug-in folder into layouts; false with
// `error` naming the file and the place ("FILE:LINE: ..." for bad JSON, "FILE: gadgets[2].kind:
// ..." for a bad layout). A folder without dialogs has none.
bool readDialogLayouts(const std::filesystem::path& folder, std::map<int32_t, DialogLayout>& out,
                       std::string& error);

}  // namespace hexaform
