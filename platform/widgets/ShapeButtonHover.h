#pragma once
#include <QColor>

namespace vandrel {

class ShapeButton;

// The hover look the programs give their shape buttons. Under the mouse: a coloured face
// with a white caption, lit by $A0A0FF and shaded by $000080 (and outlined in $000080
// when asked). At rest: the system's button face, its shadow and highlight behind the
// caption, the system's 3-D light, and the button's resting caption colour.
void showHoverFace(ShapeButton *button, const QColor &face, bool outlinedCaption);
void showRestingFace(ShapeButton *button, const QColor &caption);

} // namespace vandrel
