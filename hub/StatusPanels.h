#pragma once
#include <QObject>
#include <memory>

class QLabel;
class QStatusBar;
class QTimer;

namespace vandrel {
class StatusClock;
}

namespace hub {

class StatusGlyph;

// The panels of the workbench's status bar, left to right: the user's login name, a
// glyph (its pictures and index one StatusGlyph), the function text (views' titles, hints, the caret position), the four lock
// panels and the clock; and the window's one-second timer that runs the clock.
class StatusPanels : public QObject {
    Q_OBJECT
public:
    explicit StatusPanels(QStatusBar *statusBar, QObject *parent = nullptr);
    ~StatusPanels() override;

    QLabel *UserNamePanel;
    QLabel *GlyphPanel;
    QLabel *FunctionPanel;
    QLabel *CapsPanel;
    QLabel *OverwritePanel;
    QLabel *NumPanel;
    QLabel *ScrollPanel;
    QLabel *DatePanel;
    QTimer *Timer1;
    // What GlyphPanel shows: the tab pictures, or the tree's while the tree has the mouse.
    StatusGlyph &glyph() const { return *m_glyph; }

public slots:
    // Writes the current date and time into the clock panel (while the timer runs).
    void Timer1Timer();

private:
    vandrel::StatusClock *m_clock;
    std::unique_ptr<StatusGlyph> m_glyph;
    QLabel *addPanel(QStatusBar *statusBar, const char *name, int width, const QString &text = {}, int stretch = 0);
};

} // namespace hub
