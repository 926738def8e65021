/*
 * Translates Qt window states to and from the stored numbers 0, 1 and 2, and writes a normal
 * window's rectangle into the open key through WriteIntSetting.
 */
#include "WindowPlacement.h"

#include "SettingsRoutines.h"

#include <QWidget>

namespace vandrel {

int storedWindowState(Qt::WindowStates states)
{
    if (states & Qt::WindowMinimized)
        return StoredStateMinimized;
    // Minimized is tested first, so a window that is both minimized and maximized stores 1. Full
    // screen is stored as maximized and comes back as maximized.
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return StoredStateMaximized;
    return StoredStateNormal;
}

Qt::WindowStates windowStatesFromStored(int value)
{
    switch (value) {
    case StoredStateMinimized: return Qt::WindowMinimized;
    case StoredStateMaximized: return Qt::WindowMaximized;
    default: return Qt::WindowNoState;
    }
}

void writeWindowRectangle(const QWidget &window, const QString &prefix)
{
    if (storedWindowState(window.windowState()) != StoredStateNormal)
        return;
    WriteIntSetting(prefix + QStringLiteral("Left"), window.x());
    WriteIntSetting(prefix + QStringLiteral("Top"), window.y());
    WriteIntSetting(prefix + QStringLiteral("Width"), window.width());
    WriteIntSetting(prefix + QStringLiteral("Height"), window.height());
}

} // namespace vandrel
