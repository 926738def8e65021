#pragma once
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace vandrel::testing {

// Window positions stored while a second monitor was attached, now unplugged: a case of
// a table for each side of the screen the window must come back to.
inline void addVanishedMonitorPositions()
{
    QTest::addColumn<QPoint>("stored");
    QTest::newRow("a monitor to the right") << QPoint(2400, 120);
    QTest::newRow("a monitor below") << QPoint(60, 1900);
    QTest::newRow("a monitor to the left, above") << QPoint(-1900, -1100);
}

// Whether the window, from its position on, lies whole in a screen's available area (the
// border the window system draws around it once shown aside).
inline bool windowOnScreen(const QWidget &window)
{
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(QRect(window.pos(), window.size())))
            return true;
    return false;
}

} // namespace vandrel::testing
