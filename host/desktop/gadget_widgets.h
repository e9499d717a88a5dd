// Qt widgets for the controls of a plug-in dialog: one made for each kind of gadget, shown from
// the gadget's state, and the user's input handed on as the dialog model takes it (a press, or
// text typed in the unit shown). Groups are laid out by the dialog window.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace hexaform {
class Bitmap;
}

namespace hexaform::gui {
struct Gadget;
}

namespace hexaform::desktop {

struct GadgetInput {
  std::function<void(int32_t id)> press;
  std::function<void(int32_t id, const QString& text)> type;
};

// The widget of a control (not a group).
QWidget* makeGadgetWidget(const gui::Gadget& gadget, const GadgetInput& input);
// Brings the widget up to the gadget's value, enable state and visibility. Text a user is
// still editing is left alone.
void showGadget(QWidget* widget, const gui::Gadget& gadget);

QImage imageOf(const Bitmap& bitmap);

}  // namespace hexaform::desktop
