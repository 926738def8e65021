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

// The frame moved (never resized) to lie within the area, as little as it takes.
QRect withinArea(const QRect &frame, const QRect &area);

} // namespace vandrel
