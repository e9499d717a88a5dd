// One plug-in dialog as the host keeps it: its identity, window state and gadget tree. The
// model knows nothing of how it is shown; views (the headless driver, the desktop window)
// watch every dialog through the Dialogs that own them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../value/container.h"
#include "gadget.h"

namespace hexaform::gui {

class Dialog;
struct UserArea;

// What changed: the gadget it concerns (0 for the whole dialog). Layout: gadgets were added or
// removed; Arranged: the same gadgets are to be placed afresh.
struct DialogChange {
  enum class What {
    Opened,
    Closed,
    Layout,
    Arranged,
    Value,
    Visibility,
    Enabled,
    Title,
    Image,
    Drawn
  } what;
  int32_t gadget = 0;
};

class DialogObserver {
 public:
  virtual ~DialogObserver() = default;
  virtual void dialogChanged(Dialog& dialog, const DialogChange& change) = 0;
};

// An entry of a dialog's menu line.
struct MenuItem {
  enum class Kind { SubBegin, SubEnd, Command, String, Separator } kind;
  int32_t id = 0;
  std::string text{};
  bool enabled = true, checked = false;
};

// Where and how a window is shown.
struct Placement {
  int32_t x = -1, y = -1, w = 0, h = 0;
};

class Dialog {
 public:
  // What the plug-in is called with for every message to the dialog or to one of its user
  // areas (null for the dialog itself); its answer.
  using Callback = std::function<int32_t(Dialog& dialog, UserArea* area, const Container& msg)>;

  Dialog(Callback callback, void* object, const void* owner);

  // The plug-in side: its callback and object; `owner` is the library they live in.
  const Callback& callback() const { return callback_; }
  void* object() const { return object_; }
  const void* owner() const { return owner_; }
  // No more messages reach the plug-in (its library is going).
  void disown();

  // The host's number of this dialog, never reused while it runs.
  int32_t serial = 0;

  // Identity of a window in saved layouts: the plug-in ID and the sub-ID.
  int32_t pluginId = 0, subId = 0;
  std::string title;
  int32_t type = 0;  // a DLG_TYPE while open
  bool open = false;
  // A sub-dialog shown in a gadget of another dialog: that dialog's number (0: a window).
  int32_t embeddedIn = 0;
  // The gadget that has the input focus (0: none given).
  int32_t focus = 0;
  // Built and filled: the window shows its gadgets.
  bool ready = false;
  Placement placement;
  std::vector<MenuItem> menu;

  Gadget& root() { return root_; }
  const Gadget& root() const { return root_; }
  // The gadget named by pointer (when it is one of this dialog's) or else by ID.
  Gadget* gadget(int32_t id, const Gadget* pointer = nullptr);

  // Building: gadgets go into the innermost open group.
  Gadget* add(std::unique_ptr<Gadget> gadget);
  Gadget* beginGroup(std::unique_ptr<Gadget> group);
  bool endGroup();
  Gadget* building() { return building_.back(); }
  // Empties a group and builds into it next.
  void flushGroup(Gadget& group);
  // Removes a gadget (never the root).
  bool remove(Gadget& gadget);
  // A new window: no gadgets, building at the root.
  void clearLayout();

  // The answer the plug-in gave to the message being delivered.
  Container result;
  bool hasResult = false;

  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

 private:
  Callback callback_;
  void* object_;
  const void* owner_;
  Gadget root_;
  std::vector<Gadget*> building_;
};

}  // namespace hexaform::gui
