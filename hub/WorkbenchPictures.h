#pragma once

class QWidget;

namespace hub {

// Gives the workbench window its icon and every button of its tool bars, its shape
// buttons and its tree and editor bars the picture of its role (platform/pictures). The
// tool buttons show their picture only; their short captions stay as their texts, their
// hints as tool tips.
void applyWorkbenchPictures(QWidget *window);

} // namespace hub
