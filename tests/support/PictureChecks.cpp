/*
 * Collects the objectName of each named tool button or push button in a window whose icon gives no
 * 16x16 pixmap. Unnamed buttons, Qt's qt_ buttons and arrow tool buttons are skipped.
 */
#include "PictureChecks.h"

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

bool showsPicture(const QAbstractButton &button)
{
    // An icon that is set can still render no pixmap at this size, so both are checked.
    return !button.icon().isNull() && !button.icon().pixmap(16, 16).isNull();
}

} // namespace

QStringList buttonsWithoutPicture(const QWidget &window)
{
    QStringList missing;
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        const QString name = button->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const auto *tool = qobject_cast<const QToolButton *>(button);
        if (tool && tool->arrowType() != Qt::NoArrow)
            continue;
        if ((tool || qobject_cast<const QPushButton *>(button)) && !showsPicture(*button))
            missing.append(name);
    }
    return missing;
}
