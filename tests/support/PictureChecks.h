#pragma once
#include <QStringList>

class QWidget;

// The named buttons of a window that show no picture: every tool button and push button
// among its children that has an objectName of its own (Qt's internal buttons, such as a
// tab bar's scroll arrows, and arrow buttons are left out). Empty when every button has
// its picture.
QStringList buttonsWithoutPicture(const QWidget &window);
