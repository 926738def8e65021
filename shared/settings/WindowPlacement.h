#pragma once
#include <QString>
#include <Qt>

class QWidget;

// How the programs keep a main window's placement in their settings key: the state as a
// number, and the rectangle, which is written only while the window is in the normal
// state (a maximized or minimized window keeps the rectangle it had before).
namespace vandrel {

// Window states as stored.
inline constexpr int StoredStateNormal = 0;
inline constexpr int StoredStateMinimized = 1;
inline constexpr int StoredStateMaximized = 2;

int storedWindowState(Qt::WindowStates states);
Qt::WindowStates windowStatesFromStored(int value);

// Writes prefix + "Left", "Top", "Width" and "Height" into the open key, only while the
// window is in the normal state.
void writeWindowRectangle(const QWidget &window, const QString &prefix = {});

} // namespace vandrel
