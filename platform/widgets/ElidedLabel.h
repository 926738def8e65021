#pragma once

class QLabel;
class QString;

namespace vandrel {

// A status line that keeps its one line whatever it is told: the label shows the text on
// one line, cut with an ellipsis where the label is too narrow (again at every resize),
// and its tool tip holds the whole text. A long status (a refused host key with its
// advice) would otherwise wrap over several lines and push what lies below it down.
void showElided(QLabel *label, const QString &text);

} // namespace vandrel
