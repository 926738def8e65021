#pragma once
#include <QObject>

class QLabel;
class QStatusBar;
class QTimer;

namespace vandrel {
class StatusClock;
}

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

public slots:
    // Writes the current date and time into the clock panel (while the timer runs).
    void Timer1Timer();

private:
    vandrel::StatusClock *m_clock;
    QLabel *addPanel(QStatusBar *statusBar, const char *name, int width, const QString &text = {}, int stretch = 0);
};

} // namespace hub
