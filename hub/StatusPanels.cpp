#include "StatusPanels.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace hub {

namespace {
constexpr int ClockInterval = 1000;
// Day and month names as written in English; "/" and ":" are the separators shown.
const QString ClockFormat = QStringLiteral("dddd, MMMM d, yyyy, hh:mm:ss AP");
} // namespace

StatusPanels::StatusPanels(QStatusBar *statusBar, QObject *parent) : QObject(parent)
{
    UserNamePanel = addPanel(statusBar, "UserNamePanel", 75, loginName());
    UserNamePanel->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    GlyphPanel = addPanel(statusBar, "GlyphPanel", 25);
    GlyphPanel->setFrameShadow(QFrame::Raised);
    FunctionPanel = addPanel(statusBar, "FunctionPanel", 200, {}, 1); // takes the room left over
    CapsPanel = addPanel(statusBar, "CapsPanel", 40, QStringLiteral("Caps"));
    OverwritePanel = addPanel(statusBar, "OverwritePanel", 55, QStringLiteral("Overwrite"));
    NumPanel = addPanel(statusBar, "NumPanel", 30, QStringLiteral("Num"));
    ScrollPanel = addPanel(statusBar, "ScrollPanel", 35, QStringLiteral("Scroll"));
    for (QLabel *lock : {CapsPanel, NumPanel, ScrollPanel})
        lock->setEnabled(false);
    DatePanel = addPanel(statusBar, "DatePanel", 100);
    DatePanel->setAlignment(Qt::AlignCenter);
    DatePanel->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    // The clock's text is longer than the panel's design width: the panel shows all of it
    // when the window has the room, and still lets the window shrink to its design size.
    DatePanel->setMinimumWidth(100);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ClockInterval);
    connect(Timer1, &QTimer::timeout, this, &StatusPanels::Timer1Timer);
    Timer1->start();
    Timer1Timer();
}

QLabel *StatusPanels::addPanel(QStatusBar *statusBar, const char *name, int width, const QString &text, int stretch)
{
    auto *panel = new QLabel(text, statusBar);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(width);
    statusBar->addWidget(panel, stretch);
    return panel;
}

QString StatusPanels::clockText(const QDateTime &moment) { return QLocale::c().toString(moment, ClockFormat); }

QString StatusPanels::loginName()
{
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QDir::home().dirName();
}

void StatusPanels::Timer1Timer()
{
    if (Timer1->isActive())
        DatePanel->setText(clockText(QDateTime::currentDateTime()));
}

} // namespace hub
