#pragma once
#include "Pictures.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace vandrel {

// A button of a window by its objectName, and the role it shows.
struct ButtonPicture {
    const char *objectName;
    Role role;
};

// Gives each named button among `window`'s children (tool buttons, push buttons, check
// boxes: any QAbstractButton) its role's icon. Returns the names no button has, so that a
// test can tell a renamed button from a missing picture.
QStringList applyButtonPictures(QWidget *window, const QList<ButtonPicture> &pictures);

} // namespace vandrel
