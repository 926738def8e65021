#pragma once
#include <QIcon>
#include <QObject>

class QLabel;
class QTimer;

namespace vandrel {
class StatusClock;
}
namespace Ui {
class SQLForm;
}

namespace query {

// The ten panels of the query editor's status bar, left to right: the user's login name,
// the page glyph, the current hint, the caret position, the four keyboard-state panels,
// the elapsed time of the last statement and the clock; and the clock's timer Timer2.
class StatusPanels : public QObject {
    Q_OBJECT
public:
    StatusPanels(Ui::SQLForm &form, QObject *parent = nullptr);

    QLabel *UserNamePanel;
    QLabel *GlyphPanel;
    QLabel *Hint;
    QLabel *RichStatusPanel;
    QLabel *ElapsedPanel;
    QLabel *DatePanel;
    QTimer *Timer2;

    // The glyph set of the window by number (the page tabs and the glyph panel), and the
    // glyph of each page of the main page control: its index, the TkProf page's own.
    static QIcon glyph(int index);
    static int pageGlyphIndex(int pageIndex);
    void showPageGlyph(int pageIndex);

public slots:
    // Writes the current date and time into the clock panel (while the timer runs).
    void Timer2Timer();
    void showHint(const QString &hint);
    // The caret's line as the editor counts it, from 0.
    void showCaret(int line, int column);

private:
    vandrel::StatusClock *m_clock;
};

} // namespace query
