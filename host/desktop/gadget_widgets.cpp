/*
 * Makes the Qt control for each kind of gadget and keeps it in step with the gadget's value.
 * makeGadgetWidget wires a control to GadgetInput, where clicks leave as press and edits as type,
 * with the gadget's ID; showGadget writes the model's state into the control. A new control is
 * mostly blank, so showGadget has to follow before it has its text, range or entries. Showing a
 * value must not come back as input, so the show functions block signals where setting a value
 * would raise the connected one.
 */
#include "desktop/gadget_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "gui/gadget.h"
#include "gui/gadget_values.h"
#include "hxf_service_codes.h"
#include "image/bitmap.h"

namespace hexaform::desktop {

namespace {

using gui::Gadget;
using gui::GadgetKind;
using gui::GadgetValue;

// The bar counts in tenths of a percent.
constexpr int kBarSteps = 1000;
// A slider's track, whatever the range it stands for.
constexpr int kSliderSteps = 1000;

QString qtext(const std::string& s) { return QString::fromStdString(s); }

// Texts and buttons show the text a plug-in set in place of their label.
QString caption(const Gadget& g) {
  return qtext(g.value.type == GadgetValue::Type::Text ? g.value.text : g.text);
}

// A gadget with no readable text shows as an empty line.
QString textOf(const Gadget& g) { return qtext(gui::readText(g).value_or(std::string())); }

// The number as the user sees it, in the unit shown.
double shownValue(const Gadget& g) {
  // Only a real is converted to the shown unit; other types use the integer as it is.
  const GadgetValue& v = g.value;
  return v.type == GadgetValue::Type::Real ? gui::shownNumber(v, v.real) : double(v.integer);
}

QString suffixOf(const GadgetValue& v) {
  if (v.format == VALUEFORMAT_PERCENT) return "%";
  if (v.format == VALUEFORMAT_ANGLE) return "°";
  if (v.format == VALUEFORMAT_FRAMES) return " F";
  return {};
}

// The file-name field: the path, and a button that asks the system's file dialog for one.
class FileNameField : public QWidget {
 public:
  // `input` is captured by value in both connections, as the reference may not outlive the
  // constructor.
  FileNameField(int32_t id, const GadgetInput& input)
      : path(new QLineEdit), browse(new QToolButton) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    browse->setText("…");
    browse->setToolTip(QObject::tr("Choose a file"));
    row->addWidget(path, 1);
    row->addWidget(browse);
    QObject::connect(path, &QLineEdit::editingFinished, path, [this, id, input] {
      // Typing sets the modified flag and setText clears it, so leaving an untouched field sends
      // nothing.
      if (path->isModified()) input.type(id, path->text());
    });
    QObject::connect(browse, &QToolButton::clicked, browse, [this, id, input] {
      // The save dialog accepts a name that does not exist yet, and it need not ask about
      // overwriting since only a name is picked here. The choice goes to the model, not into the
      // line, which shows it at the next showGadget. Cancel gives an empty name and changes
      // nothing.
      const QString chosen =
          QFileDialog::getSaveFileName(window(), QObject::tr("Choose a file"), path->text(), {},
                                       nullptr, QFileDialog::DontConfirmOverwrite);
      if (!chosen.isEmpty()) input.type(id, chosen);
    });
  }
  QLineEdit* path;
  QToolButton* browse;
};

QWidget* numberField(const Gadget& g, const GadgetInput& input) {
  auto* spin = new QDoubleSpinBox;
  spin->setKeyboardTracking(false);
  // The number goes out without its suffix and with a point as decimal sign in any locale; 12
  // digits keep 0.1 as "0.1".
  QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin,
                   [id = g.id, input](double v) { input.type(id, QString::number(v, 'g', 12)); });
  return spin;
}

// QSlider holds only ints, so the track has a fixed number of steps and the real ends travel as
// the properties "from" and "to", which showSlider sets.
QWidget* slider(const Gadget& g, const GadgetInput& input) {
  auto* s = new QSlider(Qt::Horizontal);
  s->setRange(0, kSliderSteps);
  QObject::connect(s, &QSlider::valueChanged, s, [s, id = g.id, input](int step) {
    // Read at each move, so a range changed later applies. With ends -50 and 150, step 250 gives
    // -50 + 200 * 250 / 1000 = 0.
    const double from = s->property("from").toDouble(), to = s->property("to").toDouble();
    input.type(id, QString::number(from + (to - from) * step / kSliderSteps, 'g', 12));
  });
  return s;
}

QWidget* lineEdit(const Gadget& g, const GadgetInput& input) {
  auto* edit = new QLineEdit;
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, id = g.id, input] {
    if (edit->isModified()) input.type(id, edit->text());
  });
  return edit;
}

QWidget* multiLineEdit(const Gadget& g, const GadgetInput& input) {
  auto* edit = new QPlainTextEdit;
  // textChanged comes at every keystroke and also from setPlainText, which is why showValue blocks
  // it.
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                   [edit, id = g.id, input] { input.type(id, edit->toPlainText()); });
  return edit;
}

QWidget* entries(const Gadget& g, const GadgetInput& input) {
  auto* combo = new QComboBox;
  // What is sent is the entry's ID from the item data, not its position: with IDs 10 and 20,
  // picking the second sends "20".
  QObject::connect(combo, &QComboBox::activated, combo, [combo, id = g.id, input](int index) {
    input.type(id, QString::number(combo->itemData(index).toInt()));
  });
  return combo;
}

QWidget* imageButton(const Gadget& g, const GadgetInput& input) {
  auto* button = new QToolButton;
  button->setAutoRaise(true);
  QObject::connect(button, &QToolButton::clicked, button, [id = g.id, input] { input.press(id); });
  return button;
}

// clicked is not raised by setChecked, so showing a state sends nothing. Only the press is
// reported, without the new state of a check box or radio button.
template <class Button>
QWidget* pressable(const Gadget& g, const GadgetInput& input) {
  auto* button = new Button;
  QObject::connect(button, &Button::clicked, button, [id = g.id, input] { input.press(id); });
  return button;
}

QWidget* arrow(const Gadget& g, const GadgetInput& input) {
  auto* button = static_cast<QToolButton*>(pressable<QToolButton>(g, input));
  button->setArrowType(Qt::RightArrow);
  return button;
}

QWidget* separator() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// Gadgets the plug-in draws itself or that have no control of their own here: their place.
QWidget* placeholder(const Gadget& g) {
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::StyledPanel);
  // At least 16 pixels each way, so a box of 0 by 40 still takes 16 by 40.
  frame->setMinimumSize(std::max(g.box.w, 16), std::max(g.box.h, 16));
  return frame;
}

// showValue casts to the class chosen here for the same kind, unchecked, so the two switches must
// change together. Combo, Popup and RadioGroup share a combo box, and Color is a label that
// showColor paints.
QWidget* make(const Gadget& g, const GadgetInput& input) {
  switch (g.kind) {
    case GadgetKind::Static:
      return new QLabel;
    case GadgetKind::Button:
      return pressable<QPushButton>(g, input);
    case GadgetKind::Arrow:
      return arrow(g, input);
    case GadgetKind::Check:
      return pressable<QCheckBox>(g, input);
    case GadgetKind::Radio:
      return pressable<QRadioButton>(g, input);
    case GadgetKind::Edit:
    case GadgetKind::Shortcut:
      return lineEdit(g, input);
    case GadgetKind::MultiLineEdit:
      return multiLineEdit(g, input);
    case GadgetKind::Number:
      return numberField(g, input);
    case GadgetKind::Slider:
      return slider(g, input);
    case GadgetKind::Combo:
    case GadgetKind::Popup:
    case GadgetKind::RadioGroup:
      return entries(g, input);
    case GadgetKind::Filename:
      return new FileNameField(g.id, input);
    case GadgetKind::Progress: {
      auto* bar = new QProgressBar;
      bar->setRange(0, kBarSteps);
      return bar;
    }
    case GadgetKind::Image:
      return imageButton(g, input);
    case GadgetKind::Separator:
      return separator();
    case GadgetKind::Color:
      return new QLabel;
    default:
      return placeholder(g);
  }
}

// Sets a line's text unless the user is editing it.
void showLine(QLineEdit* edit, const QString& text) {
  // Both are needed: focus alone does not hold back a new value, and neither does typed text once
  // the focus has gone.
  if (edit->isModified() && edit->hasFocus()) return;
  // setText moves the cursor to the end and clears the undo history, so an equal text is left
  // alone.
  if (edit->text() != text) edit->setText(text);
  // Cleared even when the texts are equal: the model has this text now, and editingFinished must
  // not send it again.
  edit->setModified(false);
}

void showNumber(QDoubleSpinBox* spin, const Gadget& g) {
  const GadgetValue& v = g.value;
  const bool real = v.type == GadgetValue::Type::Real;
  // A maximum not above the minimum counts as no limits.
  const double from = v.max > v.min ? gui::shownNumber(v, v.min) : -1e9;
  const double to = v.max > v.min ? gui::shownNumber(v, v.max) : 1e9;
  // Changing decimals, range or value can each raise valueChanged, which would reach the model as
  // typing.
  const QSignalBlocker quiet(spin);
  // Set before the range and value, which the spin box rounds to its decimals.
  spin->setDecimals(real ? 3 : 0);
  // Sorted, because a maximum below the minimum would leave the minimum as the only legal value.
  spin->setRange(std::min(from, to), std::max(from, to));
  if (v.step > 0) spin->setSingleStep(real ? gui::shownNumber(v, v.step) : v.step);
  spin->setSuffix(suffixOf(v));
  spin->setSpecialValueText(v.mixed ? "—" : "");
  spin->setValue(shownValue(g));
}

void showSlider(QSlider* s, const Gadget& g) {
  const GadgetValue& v = g.value;
  const double from = gui::shownNumber(v, v.min), to = gui::shownNumber(v, v.max);
  s->setProperty("from", from);
  s->setProperty("to", to);
  // Equal ends give 0 instead of a division by zero. With ends 0 and 200, a value of 50 gives
  // 0.25, step 250.
  const double share = to > from ? (shownValue(g) - from) / (to - from) : 0.0;
  // Unblocked, the rounded step would overwrite the exact value: 0.3333 on a 0 to 1 slider would
  // come back as 0.333.
  const QSignalBlocker quiet(s);
  s->setValue(int(std::lround(std::clamp(share, 0.0, 1.0) * kSliderSteps)));
}

void showEntries(QComboBox* combo, const Gadget& g) {
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const auto& [id, text] : g.items) combo->addItem(qtext(text), id);
  // Index -1 shows no choice, for a mixed value and also when no entry has the value's ID, as
  // findData then gives -1.
  combo->setCurrentIndex(g.value.mixed ? -1 : combo->findData(g.value.integer));
}

void showImage(QToolButton* button, const Gadget& g) {
  if (!g.image.pixels) {
    button->setIcon({});
    button->setText(QObject::tr("(no image)"));
    return;
  }
  const QImage image = imageOf(*g.image.pixels);
  // Clears the "(no image)" text an earlier call may have left.
  button->setText({});
  button->setIcon(QIcon(QPixmap::fromImage(image)));
  // Without this the icon would be scaled down to the style's small default size.
  button->setIconSize(image.size());
}

void showColor(QLabel* swatch, const Gadget& g) {
  // Brightness may take a component past the byte range, so it is clamped after scaling: 0.8 at
  // brightness 2 gives 408, stored as 255.
  auto channel = [&](double c) {
    return std::clamp(int(std::lround(c * g.brightness * 255)), 0, 255);
  };
  const QColor color(channel(g.color.x), channel(g.color.y), channel(g.color.z));
  swatch->setMinimumSize(32, 16);
  swatch->setStyleSheet(QString("background: %1; border: 1px solid gray").arg(color.name()));
}

void showValue(QWidget* w, const Gadget& g) {
  switch (g.kind) {
    case GadgetKind::Static:
      static_cast<QLabel*>(w)->setText(caption(g));
      break;
    case GadgetKind::Button:
      static_cast<QPushButton*>(w)->setText(caption(g));
      break;
    case GadgetKind::Check: {
      auto* box = static_cast<QCheckBox*>(w);
      box->setText(qtext(g.text));
      // The third state exists only while the value is mixed; otherwise clicks would cycle through
      // it.
      box->setTristate(g.value.mixed);
      box->setCheckState(g.value.mixed     ? Qt::PartiallyChecked
                         : g.value.integer ? Qt::Checked
                                           : Qt::Unchecked);
      break;
    }
    case GadgetKind::Radio: {
      auto* radio = static_cast<QRadioButton*>(w);
      // Radio buttons under one parent are exclusive by default: checking one would clear the
      // others, and the checked one would refuse setChecked(false). The model alone decides here.
      radio->setAutoExclusive(false);
      radio->setText(qtext(g.text));
      radio->setChecked(g.value.integer != 0);
      break;
    }
    case GadgetKind::Edit:
    case GadgetKind::Shortcut:
      showLine(static_cast<QLineEdit*>(w), textOf(g));
      break;
    case GadgetKind::Filename:
      showLine(static_cast<FileNameField*>(w)->path, textOf(g));
      break;
    case GadgetKind::MultiLineEdit: {
      auto* edit = static_cast<QPlainTextEdit*>(w);
      // Left alone while it has the focus, as setPlainText would throw away the cursor place and
      // the undo history; the model already gets every keystroke.
      if (!edit->hasFocus() && edit->toPlainText() != textOf(g)) {
        const QSignalBlocker quiet(edit);
        edit->setPlainText(textOf(g));
      }
      break;
    }
    case GadgetKind::Number:
      showNumber(static_cast<QDoubleSpinBox*>(w), g);
      break;
    case GadgetKind::Slider:
      showSlider(static_cast<QSlider*>(w), g);
      break;
    case GadgetKind::Combo:
    case GadgetKind::Popup:
    case GadgetKind::RadioGroup:
      showEntries(static_cast<QComboBox*>(w), g);
      break;
    case GadgetKind::Progress: {
      auto* bar = static_cast<QProgressBar*>(w);
      // A fraction of 0.255 stands at 255 of 1000; values outside 0..1 stop at the ends.
      bar->setValue(int(std::lround(std::clamp(g.fraction, 0.0, 1.0) * kBarSteps)));
      break;
    }
    case GadgetKind::Image:
      showImage(static_cast<QToolButton*>(w), g);
      break;
    case GadgetKind::Color:
      showColor(static_cast<QLabel*>(w), g);
      break;
    // Arrows, separators and placeholders have no value to show.
    default:
      break;
  }
}

}  // namespace

QWidget* makeGadgetWidget(const Gadget& gadget, const GadgetInput& input) {
  QWidget* w = make(gadget, input);
  // Gadget 12 is named "gadget-12"; ID 0 leaves the widget unnamed.
  if (gadget.id) w->setObjectName(QString("gadget-%1").arg(gadget.id));
  return w;
}

// The widget must come from makeGadgetWidget for a gadget of the same kind. Enabled and hidden are
// applied to every kind, also those without a value.
void showGadget(QWidget* widget, const Gadget& gadget) {
  showValue(widget, gadget);
  widget->setEnabled(gadget.enabled);
  widget->setHidden(gadget.hidden);
}

// Copies pixel by pixel, so the result does not depend on the bitmap afterwards. The format has no
// alpha, and an empty bitmap gives a null image.
QImage imageOf(const Bitmap& bitmap) {
  QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
  for (int32_t y = 0; y < bitmap.height(); ++y)
    for (int32_t x = 0; x < bitmap.width(); ++x) {
      const Rgb c = bitmap.pixel(x, y);
      image.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  return image;
}

}  // namespace hexaform::desktop
