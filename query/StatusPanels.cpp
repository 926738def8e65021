#include "StatusPanels.h"

#include "pictures/PictureLists.h"
#include "ui_SQLForm.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace query {

namespace {
constexpr int ClockInterval = 1000;
// Day and month names as written in English; ":" is the separator shown.
const QString ClockFormat = QStringLiteral("dddd, MMMM d, yyyy, hh:mm:ss AP");
constexpr int TkProfPageIndex = 5;
constexpr int TkProfGlyph = 7;
constexpr qreal StatusFontPoints = 8;
constexpr int HintLeastWidth = 40;

} // namespace

QIcon StatusPanels::glyph(int index) { return vandrel::listIcon(vandrel::PictureList::QueryPages, index); }

int StatusPanels::pageGlyphIndex(int pageIndex) { return pageIndex == TkProfPageIndex ? TkProfGlyph : pageIndex; }

StatusPanels::StatusPanels(Ui::SQLForm &form, QObject *parent)
    : QObject(parent), UserNamePanel(form.UserNamePanel), GlyphPanel(form.GlyphPanel), Hint(form.Hint),
      RichStatusPanel(form.RichStatusPanel), ElapsedPanel(form.ElapsedPanel), DatePanel(form.DatePanel)
{
    UserNamePanel->setText(loginName());
    UserNamePanel->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    Hint->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    GlyphPanel->setAlignment(Qt::AlignCenter);
    DatePanel->setAlignment(Qt::AlignCenter);
    DatePanel->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; font-family: Arial; }"));
    for (QLabel *lock : {form.CapsPanel, form.NumPanel, form.ScrollPanel, form.OverwritePanel})
        lock->setEnabled(false);
    // The panels keep their design widths as their least, and take the width of their
    // text when the window has the room; the hint panel takes what is left over. A small
    // font lets the clock's whole text fit at the window's design width.
    QFont panelFont = form.fcStatusBar1->font();
    panelFont.setPointSizeF(StatusFontPoints);
    form.fcStatusBar1->setFont(panelFont);
    Hint->setMinimumWidth(HintLeastWidth);
    form.fcStatusBar1Layout->setStretchFactor(Hint, 1);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(ClockInterval);
    connect(Timer2, &QTimer::timeout, this, &StatusPanels::Timer2Timer);
    Timer2->start();
    Timer2Timer();
    showPageGlyph(0);
}

QString StatusPanels::clockText(const QDateTime &moment) { return QLocale::c().toString(moment, ClockFormat); }

QString StatusPanels::caretText(int line, int column)
{
    return QStringLiteral("Line:%1, Col:%2").arg(line + 1).arg(column);
}

QString StatusPanels::loginName()
{
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QDir::home().dirName();
}

void StatusPanels::showPageGlyph(int pageIndex)
{
    const int index = pageGlyphIndex(pageIndex);
    GlyphPanel->setPixmap(glyph(index).pixmap(16, 16));
    GlyphPanel->setProperty("glyphIndex", index);
}

void StatusPanels::Timer2Timer()
{
    if (Timer2->isActive())
        DatePanel->setText(clockText(QDateTime::currentDateTime()));
}

void StatusPanels::showHint(const QString &hint) { Hint->setText(hint); }

void StatusPanels::showCaret(int line, int column) { RichStatusPanel->setText(caretText(line, column)); }

} // namespace query
