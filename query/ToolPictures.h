#pragma once

class QWidget;

namespace query {

// Gives the query editor's window its icon and the buttons of its tool bar, its left
// panel and its pages the picture of their roles (platform/pictures).
void applyToolPictures(QWidget *window);

} // namespace query
