#pragma once
#include <QString>
#include <QWidget>

class QTextEdit;

namespace vandrel {

// The help window: one rich-text view `rchHelp` (both scroll bars, tabs typed as text)
// filling a sizeable window of 696 by 480, centred on the desktop. Each use is a window
// of its own, without owner; closing it frees it.
class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget *parent = nullptr);

    QTextEdit *rchHelp = nullptr;

    // Replaces the text with the rich-text file (a data path such as "Rtf\Explain.rtf").
    // A file that cannot be read raises vandrel::Error naming it; the text is then empty.
    void loadFromFile(const QString &path);
};

// How the hosts use it: a new window, maximised, with the caption and the file, read-only
// in the query editor, shown without waiting. A file that cannot be read raises
// vandrel::Error for the host's error handler, and no window shows.
enum class HelpText { Editable, ReadOnly };
TfrmHelp *showHelpWindow(const QString &caption, const QString &path, HelpText mode);

} // namespace vandrel
