#pragma once
#include <QCursor>

namespace hub {

// The workbench's pointing-hand cursor, the resource "CRFINGER" (screen cursor number 1
// of the window design): the tree, the tool bar and tree-bar buttons, the tab strip and
// the navigator show it.
QCursor handCursor();

} // namespace hub
