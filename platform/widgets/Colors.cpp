/*
 * Converts between $BBGGRR numbers and QColor, turning system-colour values into the current
 * application palette's colour for that role.
 */
#include "widgets/Colors.h"

#include <QApplication>
#include <QPalette>

namespace vandrel {

namespace {
QColor systemColor(quint32 index)
{
    // Without a GUI application the default QPalette is used.
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 0x05: return palette.color(QPalette::Base);
    case 0x08: return palette.color(QPalette::WindowText);
    case 0x0D: return palette.color(QPalette::Highlight);
    case 0x0E: return palette.color(QPalette::HighlightedText);
    case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return palette.color(QPalette::ButtonText);
    case 0x0F:
    default: return palette.color(QPalette::Button);
    }
}
} // namespace

QColor colorFromBgr(quint32 bgr)
{
    if ((bgr & 0xFF000000u) == 0x80000000u)
        return systemColor(bgr & 0xFFu);
    // For example 0x0080FF gives red 255, green 128, blue 0; 0x8000000F goes to systemColor(0x0F),
    // the Button colour.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 bgrFromColor(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace vandrel
