#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>

class QLabel;
class QTimer;

// The status-bar panels every main window shows alike: the login name of the user running
// the program and the clock, and the text of the caret position.
namespace vandrel {

// The clock's text, e.g. "Thursday, December 14, 2023, 05:45:12 PM".
QString clockText(const QDateTime &moment);
// The login name of the user running the program.
QString loginName();
// The caret position: the line counted from 1, the column from 0 ("Line:1, Col:0").
QString caretText(int line, int column);

// Writes the login name into the panel, in bold red.
void showLoginName(QLabel *panel);

// The clock panel and its one-second timer (named as the window's design names it).
class StatusClock : public QObject {
    Q_OBJECT
public:
    StatusClock(QLabel *panel, const QString &timerName, QObject *parent = nullptr);

    QTimer *timer() const { return m_timer; }

public slots:
    // Writes the current date and time into the panel (while the timer runs).
    void tick();

private:
    QLabel *m_panel;
    QTimer *m_timer;
};

} // namespace vandrel
