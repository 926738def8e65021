#pragma once
#include <QCursor>

namespace vandrel {

// The programs' pointing-hand cursor, the resource "CRFINGER" (screen cursor number 1 of
// the window designs): trees, tool bars, tab strips and navigators show it.
QCursor handCursor();

} // namespace vandrel
