/*
 * Builds the status bar's panels in display order, since each addWidget call appends to the right,
 * then hooks the glyph and the clock to their panels. Each panel is a framed QLabel owned by the
 * status bar; the clock is a child of this object, and its timer is exposed as Timer1 so
 * Timer1Timer can drive the clock.
 */
#include "StatusPanels.h"

#include "StatusGlyph.h"
#include "shell/StatusClock.h"
#include "tabs/ObjectTabsController.h"
#include "tree/TreePictures.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace hub {

StatusPanels::StatusPanels(QStatusBar *statusBar, QObject *parent) : QObject(parent)
{
    UserNamePanel = addPanel(statusBar, "UserNamePanel", 75);
    vandrel::showLoginName(UserNamePanel);
    GlyphPanel = addPanel(statusBar, "GlyphPanel", 25);
    GlyphPanel->setFrameShadow(QFrame::Raised);
    // The glyph gets the tab controller's picture lookup and a lambda that turns a picture index
    // into a tree pixmap.
    m_glyph = std::make_unique<StatusGlyph>(GlyphPanel, &ObjectTabsController::tabImage,
                                            [](int image) { return treePixmap(image); });
    FunctionPanel = addPanel(statusBar, "FunctionPanel", 200, {}, 1); // takes the room left over
    CapsPanel = addPanel(statusBar, "CapsPanel", 40, QStringLiteral("Caps"));
    OverwritePanel = addPanel(statusBar, "OverwritePanel", 55, QStringLiteral("Overwrite"));
    NumPanel = addPanel(statusBar, "NumPanel", 30, QStringLiteral("Num"));
    ScrollPanel = addPanel(statusBar, "ScrollPanel", 35, QStringLiteral("Scroll"));
    // Caps, Num and Scroll start disabled (greyed); Overwrite is not among them.
    for (QLabel *lock : {CapsPanel, NumPanel, ScrollPanel})
        lock->setEnabled(false);
    DatePanel = addPanel(statusBar, "DatePanel", 100);
    DatePanel->setAlignment(Qt::AlignCenter);
    DatePanel->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    // The clock's text is longer than the panel's design width: the panel shows all of it
    // when the window has the room, and still lets the window shrink to its design size.
    DatePanel->setMinimumWidth(100);

    m_clock = new vandrel::StatusClock(DatePanel, QStringLiteral("Timer1"), this);
    Timer1 = m_clock->timer();
}

StatusPanels::~StatusPanels() = default;

// The width is only a minimum, and stretch 0 keeps every panel but FunctionPanel at that size
// while the bar has spare room.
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

void StatusPanels::Timer1Timer() { m_clock->tick(); }

} // namespace hub

#include "moc_StatusPanels.cpp"
