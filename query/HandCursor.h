#pragma once
#include <QCursor>

namespace query {

// The query editor's pointing-hand cursor, the resource "CRFINGER" (screen cursor number 1
// of the window design): the tool bar and the page controls show it.
QCursor handCursor();

} // namespace query
