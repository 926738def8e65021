/*
 * Draws the navigators' pictures at run time rather than loading them. Each picture number maps to
 * a glyph and an enabled flag. The glyph is painted with QPainter on a 16-unit grid, scaled to 16,
 * 24 and 32 pixels, and the result is kept as one QIcon per number. The number-to-glyph table is
 * built once on first use and takes the standard buttons' numbers from NavigatorButtons, so their
 * order follows the button enum. Enabled glyphs take a colour by kind; disabled ones are grey.
 */
#include "dbwidgets/NavigatorImages.h"

#include "dbwidgets/NavigatorButtons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vandrel {

namespace {

// The pictures are drawn, not shipped: one small glyph per button on a 16-unit grid,
// scaled to each size, in a single style. A disabled picture is the same glyph in grey.
enum class Glyph {
    First, PriorPage, Prior, Next, NextPage, Last, Insert, Delete, Edit, Post, Cancel, Refresh,
    Bookmark, GoToBookmark, Locate, Search, ViewRecord, Filter, Excel, EnterQuery, ExecuteQuery,
    ToggleForm, Blank,
};

// One table entry: which glyph to draw, and whether to draw it in its own colour or in grey.
struct ImageEntry {
    Glyph glyph;
    bool enabled;
};

const QColor Ink(31, 58, 147);
const QColor Grey(160, 160, 160);
const QColor Green(0, 128, 0);
const QColor Red(192, 0, 0);
const QColor Amber(200, 120, 0);

// Green for adding and confirming, red for removing and cancelling, amber for filters and
// bookmarks; every other glyph uses Ink.
QColor accent(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Insert:
    case Glyph::Post:
    case Glyph::Excel:
    case Glyph::ExecuteQuery: return Green;
    case Glyph::Delete:
    case Glyph::Cancel: return Red;
    case Glyph::Filter:
    case Glyph::Bookmark:
    case Glyph::GoToBookmark: return Amber;
    default: return Ink;
    }
}

// An arrow head spanning y 3 to 13, with its flat edge at baseX and its point at tipX at
// mid-height. A tip left of the base points left: triangle(4.5, 11.5) draws Prior, and swapping
// the arguments draws Next.
QPolygonF triangle(qreal tipX, qreal baseX)
{
    return QPolygonF({QPointF(baseX, 3), QPointF(tipX, 8), QPointF(baseX, 13)});
}

void drawDocument(QPainter &p, const QColor &ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 1.5, 10, 13));
    p.drawLine(QPointF(5, 5), QPointF(11, 5));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    p.drawLine(QPointF(5, 11), QPointF(9, 11));
}

void drawMagnifier(QPainter &p, const QColor &ink)
{
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 2.5, 7.5, 7.5));
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
}

void drawBookmark(QPainter &p, const QColor &ink)
{
    p.setPen(QPen(ink.darker(130), 1));
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(11, 2), QPointF(11, 14), QPointF(7.5, 10.5), QPointF(4, 14)}));
}

// By default each shape is filled in ink with no outline; cases that need outlines set their own
// pen and brush. All coordinates are on the 16 by 16 grid, and the caller does the scaling.
void drawGlyph(QPainter &p, Glyph glyph, const QColor &ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (glyph) {
    case Glyph::First:
        p.drawRect(QRectF(3, 3, 2, 10));
        p.drawPolygon(triangle(5.5, 12.5));
        break;
    // Two left-pointing heads, one from 2 to 8.5 and one from 7.5 to 14, overlapping by one unit.
    case Glyph::PriorPage:
        p.drawPolygon(triangle(2, 8.5));
        p.drawPolygon(triangle(7.5, 14));
        break;
    case Glyph::Prior: p.drawPolygon(triangle(4.5, 11.5)); break;
    case Glyph::Next: p.drawPolygon(triangle(11.5, 4.5)); break;
    case Glyph::NextPage:
        p.drawPolygon(triangle(8.5, 2));
        p.drawPolygon(triangle(14, 7.5));
        break;
    case Glyph::Last:
        p.drawPolygon(triangle(10.5, 3.5));
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case Glyph::Insert:
        p.drawRect(QRectF(7, 3, 2.2, 10));
        p.drawRect(QRectF(3, 7, 10, 2.2));
        break;
    case Glyph::Delete: p.drawRect(QRectF(3, 7, 10, 2.2)); break;
    case Glyph::Edit:
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(4, 12), QPointF(12, 4));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(2.5, 13.5), QPointF(3.2, 10.6), QPointF(5.4, 12.8)}));
        break;
    case Glyph::Post:
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case Glyph::Cancel:
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Glyph::Refresh: {
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Qt angles are in sixteenths of a degree, so the arc starts at 60 degrees and runs 280.
        // That leaves a gap at the top right, where the arrow head is drawn.
        p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(9, 1.5), QPointF(13, 4), QPointF(9, 6.5)}));
        break;
    }
    case Glyph::Bookmark: drawBookmark(p, ink); break;
    case Glyph::GoToBookmark:
        drawBookmark(p, ink);
        // The white play mark keeps the darker outline pen that drawBookmark left set.
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(6, 4.5), QPointF(9.5, 6.5), QPointF(6, 8.5)}));
        break;
    case Glyph::Locate: drawMagnifier(p, ink); break;
    case Glyph::Search:
        drawMagnifier(p, ink);
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(4.5, 5.5), QPointF(8, 5.5));
        p.drawLine(QPointF(4.5, 7.3), QPointF(8, 7.3));
        break;
    case Glyph::ViewRecord: drawDocument(p, ink); break;
    case Glyph::Filter:
        p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(14, 3), QPointF(9.3, 8.5), QPointF(9.3, 13.5),
                                 QPointF(6.7, 12), QPointF(6.7, 8.5)}));
        break;
    case Glyph::Excel:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(QPointF(2.5, 6.2), QPointF(13.5, 6.2));
        p.drawLine(QPointF(2.5, 9.8), QPointF(13.5, 9.8));
        p.drawLine(QPointF(6.2, 2.5), QPointF(6.2, 13.5));
        p.drawLine(QPointF(9.8, 2.5), QPointF(9.8, 13.5));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(2.5, 2.5, 11, 3.7));
        break;
    case Glyph::EnterQuery: {
        drawDocument(p, ink);
        // A default font given a 9-pixel size, so the mark scales with the grid rather than
        // following the screen font.
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(ink.darker(120));
        p.drawText(QRectF(7, 6, 9, 10), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Glyph::ExecuteQuery:
        drawDocument(p, ink);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(8, 7), QPointF(15, 11), QPointF(8, 15)}));
        break;
    case Glyph::ToggleForm:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (qreal y : {4.5, 7.5, 10.5}) {
            p.drawRect(QRectF(3, y, 3, 1.5));
            p.drawRect(QRectF(7, y, 6, 1.5));
        }
        break;
    case Glyph::Blank:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 2, 2);
        break;
    }
}

// Built on the first call and returned unchanged afterwards. Each Off number shows the same glyph
// as its enabled number, drawn grey.
const QHash<int, ImageEntry> &imageTable()
{
    static const QHash<int, ImageEntry> table = [] {
        QHash<int, ImageEntry> t;
        using namespace NavigatorImage;
        t.insert(FilterEditor, {Glyph::Filter, true});
        t.insert(FilterEditorOff, {Glyph::Filter, false});
        t.insert(FilterBrowser, {Glyph::Filter, true});
        t.insert(FilterBrowserOff, {Glyph::Filter, false});
        t.insert(Excel, {Glyph::Excel, true});
        t.insert(ExcelOff, {Glyph::Excel, false});
        t.insert(EnterQuery, {Glyph::EnterQuery, true});
        t.insert(ExecuteQuery, {Glyph::ExecuteQuery, true});
        t.insert(EnterQueryOff, {Glyph::EnterQuery, false});
        t.insert(ExecuteQueryOff, {Glyph::ExecuteQuery, false});
        t.insert(RecordViewOff, {Glyph::ToggleForm, false});
        t.insert(RecordView, {Glyph::ToggleForm, true});
        t.insert(Filter, {Glyph::Filter, true});
        t.insert(FilterOff, {Glyph::Filter, false});
        // The standard glyphs in NavigatorButton order. The loop below pairs them with the buttons
        // by position, so this list and the enum must change together.
        const Glyph standard[] = {Glyph::First,        Glyph::PriorPage, Glyph::Prior,   Glyph::Next,
                                  Glyph::NextPage,     Glyph::Last,      Glyph::Insert,  Glyph::Delete,
                                  Glyph::Edit,         Glyph::Post,      Glyph::Cancel,  Glyph::Refresh,
                                  Glyph::Bookmark,     Glyph::GoToBookmark, Glyph::Locate, Glyph::Search,
                                  Glyph::ViewRecord};
        const auto buttons = allNavigatorButtons();
        // Checked only in debug builds: 17 glyphs for 17 buttons.
        Q_ASSERT(buttons.size() == int(std::size(standard)));
        for (int i = 0; i < buttons.size(); ++i)
            t.insert(navigatorButtonImage(buttons[i]), {standard[i], true});
        return t;
    }();
    return table;
}

// Paints into a transparent square of size pixels, scaled so the 16-unit grid fills it. At 24
// pixels the factor is 1.5, so an edge at unit 3 lands at 4.5 pixels.
QPixmap renderGlyph(Glyph glyph, bool enabled, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    drawGlyph(painter, glyph, enabled ? accent(glyph) : Grey);
    return pixmap;
}

} // namespace

bool hasNavigatorImage(int index)
{
    return imageTable().contains(index);
}

QIcon navigatorImage(int index)
{
    // Icons are cached per number for the rest of the run; the table never changes, so a cached
    // icon stays current.
    static QHash<int, QIcon> cache;
    const auto cached = cache.constFind(index);
    if (cached != cache.constEnd())
        return *cached;
    // A number missing from the table still gets an icon: the blank rounded square in Ink.
    const ImageEntry entry = imageTable().value(index, ImageEntry{Glyph::Blank, true});
    QIcon icon;
    // Three sizes, so the icon can pick a sharp pixmap for small and large buttons.
    for (int size : {16, 24, 32})
        icon.addPixmap(renderGlyph(entry.glyph, entry.enabled, size));
    cache.insert(index, icon);
    return icon;
}

} // namespace vandrel
