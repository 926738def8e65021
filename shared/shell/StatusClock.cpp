/*
 * Fills the status-bar panels: the login name, the caret text, and a clock that a one-second
 * timer, a child of StatusClock, rewrites through tick. The constructor starts the timer and
 * writes the panel once itself.
 */
#include "StatusClock.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace vandrel {

namespace {
constexpr int ClockInterval = 1000;
// Day and month names as written in English; ":" is the separator shown.
const QString ClockFormat = QStringLiteral("dddd, MMMM d, yyyy, hh:mm:ss AP");
} // namespace

// The C locale keeps the day and month names in English whatever the system's locale is.
QString clockText(const QDateTime &moment) { return QLocale::c().toString(moment, ClockFormat); }

QString loginName()
{
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QDir::home().dirName();
}

QString caretText(int line, int column) { return QStringLiteral("Line:%1, Col:%2").arg(line).arg(column); }

void showLoginName(QLabel *panel)
{
    panel->setText(loginName());
    panel->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
}

StatusClock::StatusClock(QLabel *panel, const QString &timerName, QObject *parent)
    : QObject(parent), m_panel(panel), m_timer(new QTimer(this))
{
    m_timer->setObjectName(timerName);
    m_timer->setInterval(ClockInterval);
    connect(m_timer, &QTimer::timeout, this, &StatusClock::tick);
    m_timer->start();
    // Without this call the panel would stay blank for the first second.
    tick();
}

void StatusClock::tick()
{
    // Once the timer is stopped, a direct call leaves the last text in place.
    if (m_timer->isActive())
        m_panel->setText(clockText(QDateTime::currentDateTime()));
}

} // namespace vandrel

#include "moc_StatusClock.cpp"
