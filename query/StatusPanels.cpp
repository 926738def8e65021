#include "StatusPanels.h"

#include "pictures/PictureLists.h"
#include "shell/StatusClock.h"
#include "ui_SQLForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTimer>

namespace query {

namespace {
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
    vandrel::showLoginName(UserNamePanel);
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

    m_clock = new vandrel::StatusClock(DatePanel, QStringLiteral("Timer2"), this);
    Timer2 = m_clock->timer();
    showPageGlyph(0);
}

void StatusPanels::showPageGlyph(int pageIndex)
{
    const int index = pageGlyphIndex(pageIndex);
    GlyphPanel->setPixmap(glyph(index).pixmap(16, 16));
    GlyphPanel->setProperty("glyphIndex", index);
}

void StatusPanels::Timer2Timer() { m_clock->tick(); }

void StatusPanels::showHint(const QString &hint) { Hint->setText(hint); }

void StatusPanels::showCaret(int line, int column) { RichStatusPanel->setText(vandrel::caretText(line + 1, column)); }

} // namespace query

#include "moc_StatusPanels.cpp"
