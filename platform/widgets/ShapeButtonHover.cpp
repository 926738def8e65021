/*
 * Gives a shape button its hover look or its resting look by setting its face and caption colours;
 * each function sets only the colours it names, so any other colour keeps whatever was last set.
 */
#include "ShapeButtonHover.h"

#include "Colors.h"
#include "ShapeButton.h"

#include <QApplication>
#include <QPalette>

namespace vandrel {

void showHoverFace(ShapeButton *button, const QColor &face, bool outlinedCaption)
{
    button->setColor(face); // the bevel's shades follow the face
    button->setCaptionColor(Qt::white);
    button->setCaptionHighlightColor(colorFromBgr(0xA0A0FF));
    button->setCaptionShadeColor(colorFromBgr(0x000080));
    if (outlinedCaption)
        button->setCaptionOutlineColor(colorFromBgr(0x000080));
}

void showRestingFace(ShapeButton *button, const QColor &caption)
{
    const QPalette &system = QApplication::palette();
    button->setColor(system.color(QPalette::Button));
    button->setCaptionColor(caption);
    button->setCaptionShadeColor(system.color(QPalette::Dark));
    button->setCaptionHighlightColor(system.color(QPalette::Light));
    // Only the resting look sets the 3-D light, and the hover look leaves it as it was set here.
    button->setLightShadeColor(system.color(QPalette::Midlight));
}

} // namespace vandrel
