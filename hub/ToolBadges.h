#pragma once
#include <QColor>
#include <QIcon>
#include <QString>

class QWidget;

namespace hub {

// The pictures of the window's tool bar buttons: each button shows its short caption
// ("SQL", "Ftp", "Xls") as a small coloured badge, one colour per tool bar, and its hint
// as the tool tip. Badges keep the tool bars narrow enough for the window's design size.
QIcon badgeIcon(const QString &letters, const QColor &color);

// Gives every button of the window's tool bars its badge.
void applyToolBadges(QWidget *window);

} // namespace hub
