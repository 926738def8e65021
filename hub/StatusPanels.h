#pragma once
#include <QDateTime>
#include <QObject>

class QLabel;
class QStatusBar;
class QTimer;

namespace hub {

// The panels of the workbench's status bar, left to right: the user's login name, a
// glyph, the function text (views' titles, hints, the caret position), the four lock
// panels and the clock; and the window's one-second timer that runs the clock.
class StatusPanels : public QObject {
    Q_OBJECT
public:
    explicit StatusPanels(QStatusBar *statusBar, QObject *parent = nullptr);

    QLabel *UserNamePanel;
    QLabel *GlyphPanel;
    QLabel *FunctionPanel;
    QLabel *CapsPanel;
    QLabel *OverwritePanel;
    QLabel *NumPanel;
    QLabel *ScrollPanel;
    QLabel *DatePanel;
    QTimer *Timer1;

    // The clock's text, e.g. "Thursday, December 14, 2023, 05:45:12 PM".
    static QString clockText(const QDateTime &moment);
    // The login name of the user running the program.
    static QString loginName();

public slots:
    // Writes the current date and time into the clock panel (while the timer runs).
    void Timer1Timer();

private:
    QLabel *addPanel(QStatusBar *statusBar, const char *name, int width, const QString &text = {}, int stretch = 0);
};

} // namespace hub
