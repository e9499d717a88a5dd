// Fields of the editing panels: each shows a value and hands a changed one to its setter once
// the user has finished typing (Enter, leaving the field, the arrows). A field is named by its
// label.
#pragma once

#include <QFormLayout>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace hexaform::desktop {

QWidget* addRealField(QFormLayout* form, const QString& label, double value, int decimals,
                      std::function<void(double)> set);
// An int that picks one of `choices` by number from 0.
QWidget* addChoiceField(QFormLayout* form, const QString& label, int value,
                        const QStringList& choices, std::function<void(int)> set);
QWidget* addIntField(QFormLayout* form, const QString& label, int value, int low, int high,
                     std::function<void(int)> set);
QWidget* addTextField(QFormLayout* form, const QString& label, const QString& value,
                      std::function<void(const QString&)> set);
QWidget* addReadOnlyField(QFormLayout* form, const QString& label, const QString& value);

// A panel whose form is built anew from the document when it changes. The rebuild waits for
// the next turn of the loop, so that the field whose setter caused it is not deleted under it,
// and several changes in one turn build once.
class RebuiltForm : public QWidget {
  Q_OBJECT
 public:
  explicit RebuiltForm(QWidget* parent = nullptr);
  void scheduleRebuild();
  // Builds now; what tests and the first show use.
  void rebuildNow();

 protected:
  virtual void fill(QFormLayout* form) = 0;

 private:
  QWidget* body_ = nullptr;
  bool scheduled_ = false;
};

}  // namespace hexaform::desktop
