// An image of what the user sees: the main window, and each open dialog beside it.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace hexaform::desktop {

QImage grabWindows(QWidget* main);
// False when the file cannot be written.
bool writeScreenshot(QWidget* main, const QString& file);

}  // namespace hexaform::desktop
