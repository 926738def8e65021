#pragma once

class QLabel;
class QString;

namespace vandrel {

// A status line that keeps its one line whatever it is told: the label shows the text on
// one line, cut with an ellipsis where the label is too narrow (again at every resize),
// and its tool tip holds the whole text. A long status (a refused host key with its
// advice) would otherwise wrap over several lines and push what lies below it down.
void showElided(QLabel *label, const QString &text);

// The same for a file's path after a caption ("SQL*Plus log: /home/..."): what does not
// fit is cut from the middle of its folders, so the caption and the file's name stay in
// sight; where even they do not fit, the text is cut at its start.
void showElidedPath(QLabel *label, const QString &caption, const QString &path);

} // namespace vandrel
