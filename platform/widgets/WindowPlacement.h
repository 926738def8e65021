#pragma once
#include <QRect>

class QWidget;

namespace vandrel {

// Where the programs' windows open: the one rule for a window that places itself. It
// goes centred over its owner's window (on the screen without one) and is then moved,
// whole with its frame, into the screen's available area (the desktop less its panels):
// a window centred over a tall or low owner would otherwise hang off the screen's edge.
// A window larger than the area keeps its top left corner in the area.
void placeWindow(QWidget *window, const QWidget *owner = nullptr);

// A window put back where the user left it (a stored position of its frame's top left
// corner): on the screen that holds the stored frame's centre, and moved, as little as
// it takes, into that screen's available area; a position on a screen that is no longer
// there (a second monitor unplugged) goes to the nearest screen, so the window opens in
// sight. Call it once the window has its size. (A window not shown yet has no frame to
// measure: its own area is put in the screen's, and its frame may overlap the edge.)
void placeWindow(QWidget *window, const QPoint &storedPosition);

// The frame moved (never resized) to lie within the area, as little as it takes.
QRect withinArea(const QRect &frame, const QRect &area);

} // namespace vandrel
