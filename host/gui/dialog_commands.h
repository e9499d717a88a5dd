// The dialog command: the one host operation behind most of what a plug-in builds and changes
// in its dialog, by code.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs.h"

namespace hexaform::gui {

struct DialogCommand {
  int32_t code = 0, id = 0;
  std::string name;
  int32_t a = 0, b = 0, c = 0, d = 0;
  Container* container = nullptr;  // custom-GUI settings and group weights
  const Gadget* gadget = nullptr;
};

struct CommandAnswer {
  bool ok = false;
  Gadget* made = nullptr;  // creating commands: the new gadget
};

// Whether the command creates a gadget (its last pointer is then the new-gadget slot).
bool createsGadget(int32_t code);
// Whether the command's data is a container (the only data the host reads or fills).
bool carriesContainer(int32_t code);

CommandAnswer runDialogCommand(Dialogs& dialogs, Dialog& dialog, const DialogCommand& command);

}  // namespace hexaform::gui
