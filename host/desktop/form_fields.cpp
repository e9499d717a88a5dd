/*
 * Builds labelled form rows whose widgets hand edits to a setter, and a panel that replaces such a
 * form as a whole. The editable fields get their value before their signal is connected, so
 * filling a form does not call a setter. Each connection holds its setter and ends with its field.
 */
#include "desktop/form_fields.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hexaform::desktop {

QWidget* addRealField(QFormLayout* form, const QString& label, double value, int decimals,
                      std::function<void(double)> set) {
  auto* field = new QDoubleSpinBox;
  // Decimals and range come before the value: a new spin box has two decimals and the range 0 to
  // 99.99, so 0.1234 would become 0.12 and -5 would become 0.
  field->setDecimals(decimals);
  field->setRange(-1e9, 1e9);
  field->setValue(value);
  // Without this, typing 125 would call the setter for 1, 12 and 125.
  field->setKeyboardTracking(false);
  QObject::connect(field, &QDoubleSpinBox::valueChanged, field,
                   [set = std::move(set)](double v) { set(v); });
  field->setObjectName(label);
  form->addRow(label, field);
  return field;
}

QWidget* addChoiceField(QFormLayout* form, const QString& label, int value,
                        const QStringList& choices, std::function<void(int)> set) {
  auto* field = new QComboBox;
  field->addItems(choices);
  // A number outside the choices selects nothing instead of showing a wrong choice.
  field->setCurrentIndex(value >= 0 && value < choices.size() ? value : -1);
  // activated comes only from the user's pick, also when the same entry is picked again.
  QObject::connect(field, &QComboBox::activated, field, [set = std::move(set)](int v) { set(v); });
  field->setObjectName(label);
  form->addRow(label, field);
  return field;
}

QWidget* addIntField(QFormLayout* form, const QString& label, int value, int low, int high,
                     std::function<void(int)> set) {
  auto* field = new QSpinBox;
  field->setRange(low, high);
  // A value outside low..high is shown as the nearer end; the setter is not told.
  field->setValue(value);
  field->setKeyboardTracking(false);
  QObject::connect(field, &QSpinBox::valueChanged, field,
                   [set = std::move(set)](int v) { set(v); });
  field->setObjectName(label);
  form->addRow(label, field);
  return field;
}

QWidget* addTextField(QFormLayout* form, const QString& label, const QString& value,
                      std::function<void(const QString&)> set) {
  auto* field = new QLineEdit(value);
  QObject::connect(field, &QLineEdit::editingFinished, field, [field, value, set = std::move(set)] {
    // editingFinished also comes when the user leaves the field untouched; the comparison keeps
    // that from counting as an edit.
    if (field->text() != value) set(field->text());
  });
  field->setObjectName(label);
  form->addRow(label, field);
  return field;
}

QWidget* addReadOnlyField(QFormLayout* form, const QString& label, const QString& value) {
  auto* field = new QLineEdit(value);
  field->setReadOnly(true);
  field->setObjectName(label);
  form->addRow(label, field);
  return field;
}

RebuiltForm::RebuiltForm(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch();
}

void RebuiltForm::scheduleRebuild() {
  if (scheduled_) return;
  scheduled_ = true;
  // Qt drops the queued call if the panel is deleted before its turn comes.
  QMetaObject::invokeMethod(this, &RebuiltForm::rebuildNow, Qt::QueuedConnection);
}

void RebuiltForm::rebuildNow() {
  // Cleared before fill runs, so a change made during the build can queue another.
  scheduled_ = false;
  delete body_;
  body_ = new QWidget(this);
  auto* form = new QFormLayout(body_);
  fill(form);
  // Index 0 puts the body above the stretch from the constructor, which keeps the rows at the top.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, body_);
}

}  // namespace hexaform::desktop
