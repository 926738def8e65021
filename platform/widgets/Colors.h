#pragma once
#include <QColor>

namespace vandrel {

// Colours are kept as $BBGGRR numbers (low byte red), as stored in the settings and used
// throughout the programs; values with the high byte $80 name a system colour by its role.
QColor colorFromBgr(quint32 bgr);
quint32 bgrFromColor(const QColor &color);

constexpr quint32 ColorButtonFace = 0x8000000F;
constexpr quint32 ColorWindowText = 0x80000008;
constexpr quint32 ColorGrayText = 0x80000011;
constexpr quint32 ColorHighlight = 0x8000000D;
constexpr quint32 ColorWindow = 0x80000005;

} // namespace vandrel
