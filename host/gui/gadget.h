// The gadgets of a dialog as the host keeps them: a tree of groups and controls with their
// values, visibility and enable state. Nothing here knows how a gadget is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../value/container.h"

namespace hexaform {
class Bitmap;
}

namespace hexaform::gui {

enum class GadgetKind {
  Group,
  Static,
  Button,
  Arrow,
  Edit,
  MultiLineEdit,
  Number,
  Slider,
  Check,
  Radio,
  RadioGroup,
  Combo,
  Popup,
  Filename,
  Color,
  Shortcut,
  Separator,
  Progress,  // the progress bar custom GUI
  Image,     // the bitmap button custom GUI
  CustomGui,
  UserArea,
  ListView,
  SubDialog,
  DialogButtons,
};

// The word a kind is shown and journaled by ("group", "button", ...).
const char* kindName(GadgetKind kind);

// What a gadget holds. Numbers keep the range and format the plug-in gave with them.
struct GadgetValue {
  enum class Type { None, Integer, Real, Text } type = Type::None;
  int32_t integer = 0;
  double real = 0.0;
  std::string text{};
  double min = 0.0, max = 0.0, step = 0.0;
  int32_t format = 0;  // a VALUEFORMAT_ code, 0 for plain numbers
  int32_t fps = 0;     // frames: the document's rate
  bool mixed = false;  // several edited objects differ
};

// A rectangle in dialog coordinates.
struct Box {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

struct Gadget {
  GadgetKind kind = GadgetKind::Group;
  int32_t id = 0;
  std::string text;  // label of a button or check box, title of a group
  int32_t columns = 1, rows = 0;
  int32_t flags = 0;
  int32_t initW = 0, initH = 0;  // the size the plug-in asked for when it made the gadget
  int32_t customType = 0;        // custom GUIs: the type they were made as
  uint32_t border = 0;           // groups: the border style, bit 31 with the title in it
  Container weights;             // groups: the sizes of their columns and rows as last saved
  bool hidden = false;
  bool enabled = true;
  GadgetValue value;
  // Progress bars: whether the work runs, and the fraction done.
  bool running = false;
  double fraction = 0.0;
  // Image buttons: what they show, and what they show while pressed.
  struct Picture {
    std::string file;  // empty for a bitmap given directly
    std::shared_ptr<const Bitmap> pixels;
  } image, pressedImage;
  // Colour fields.
  Vector3 color;
  double brightness = 1.0;
  // Where a view that draws the dialog placed the gadget (w 0: nowhere yet), and the part of
  // a scroll group in view.
  Box box, visibleArea;
  // Sub-dialog gadgets: the host's number of the dialog placed in them (0: none).
  int32_t subDialog = 0;
  // Entries of combo boxes, popup buttons and radio groups.
  std::vector<std::pair<int32_t, std::string>> items;

  Gadget* parent = nullptr;
  std::vector<std::unique_ptr<Gadget>> children;

  Gadget();
  ~Gadget();
  Gadget(GadgetKind k, int32_t gadgetId, std::string label = {});

  Gadget* add(std::unique_ptr<Gadget> child);
  // Seen: neither it nor a group around it is hidden.
  bool visible() const;
  bool isGroup() const;
  // Holds a number (integer or real), a text, or is pressed.
  bool takesNumber() const;
  bool takesText() const;
  bool pressable() const;
};

// The first gadget with `id` in the tree below (and including) root; null when none.
Gadget* findGadget(Gadget& root, int32_t id);
const Gadget* findGadget(const Gadget& root, int32_t id);
// Whether `gadget` is part of the tree of root.
bool contains(const Gadget& root, const Gadget* gadget);

}  // namespace hexaform::gui
