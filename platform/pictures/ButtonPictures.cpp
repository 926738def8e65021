/*
 * Gives each listed button found under the window by object name the icon for its role, and
 * returns the names that matched no button; buttons found still get their icons. The window is
 * dereferenced, so it must not be null.
 */
#include "ButtonPictures.h"

#include <QAbstractButton>
#include <QWidget>

namespace vandrel {

QStringList applyButtonPictures(QWidget *window, const QList<ButtonPicture> &pictures)
{
    QStringList missing;
    for (const ButtonPicture &entry : pictures) {
        const QString name = QString::fromLatin1(entry.objectName);
        auto *button = window->findChild<QAbstractButton *>(name);
        if (!button) {
            missing.append(name);
            continue;
        }
        button->setIcon(icon(entry.role));
    }
    return missing;
}

} // namespace vandrel
