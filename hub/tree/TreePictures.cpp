#include "TreePictures.h"

#include "TreeImageRules.h"
#include "TreeRoles.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

// Each picture is drawn on a 16 by 16 grid in a flat style: a dark outline, one or two
// fill colours from a small palette, so the set reads as one family at tree size.

namespace hub {

namespace {

const QColor Outline(0x40, 0x48, 0x50);
const QColor Blue(0x3a, 0x6e, 0xa5);
const QColor LightBlue(0xcf, 0xe0, 0xf4);
const QColor Green(0x3c, 0x8d, 0x40);
const QColor LightGreen(0xcd, 0xe8, 0xc4);
const QColor Yellow(0xf2, 0xc9, 0x4c);
const QColor Orange(0xe8, 0x89, 0x3a);
const QColor Red(0xc0, 0x39, 0x2b);
const QColor Purple(0x7d, 0x4f, 0xb0);
const QColor Brown(0xa0, 0x70, 0x3c);
const QColor LightBrown(0xe2, 0xc0, 0x8d);
const QColor Teal(0x2a, 0x8f, 0x8f);
const QColor Grey(0x8a, 0x8f, 0x96);
const QColor Paper(0xfc, 0xfc, 0xfa);

QPen outlinePen(const QColor &color = Outline, qreal width = 1.0)
{
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void box(QPainter &p, const QRectF &r, const QColor &fill, const QColor &line = Outline)
{
    p.setPen(outlinePen(line));
    p.setBrush(fill);
    p.drawRect(r);
}

// A grid of cells with a coloured header row; `column` >= 0 marks one column.
void grid(QPainter &p, const QRectF &r, const QColor &header, int column = -1)
{
    box(p, r, Paper);
    const qreal cellWidth = r.width() / 3;
    if (column >= 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(LightGreen);
        p.drawRect(QRectF(r.left() + column * cellWidth, r.top(), cellWidth, r.height()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(header);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 3));
    p.setPen(outlinePen(Grey, 0.8));
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(r.left() + i * cellWidth, r.top() + 3), QPointF(r.left() + i * cellWidth, r.bottom()));
    for (qreal y = r.top() + 3 + 3.5; y < r.bottom() - 0.5; y += 3.5)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.setPen(outlinePen());
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// A page with a folded corner and text lines of the given colour.
void page(QPainter &p, const QColor &lines)
{
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10.5, 1.5);
    sheet.lineTo(13.5, 4.5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(Paper);
    p.drawPath(sheet);
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    p.setPen(outlinePen(lines, 1.2));
    for (qreal y = 6.5; y <= 12.5; y += 2)
        p.drawLine(QPointF(5.5, y), QPointF(y > 11 ? 9.5 : 11.5, y));
}

void folder(QPainter &p, bool open)
{
    p.setPen(outlinePen(QColor(0x9a, 0x7a, 0x20)));
    p.setBrush(QColor(0xe9, 0xb9, 0x3a));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Yellow);
    if (open) {
        QPainterPath front;
        front.moveTo(1.5, 13.5);
        front.lineTo(4, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13, 13.5);
        front.closeSubpath();
        p.drawPath(front);
    } else {
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    }
}

// A small cube seen from above and the front.
void cube(QPainter &p, qreal x, qreal y, qreal s, const QColor &color)
{
    const qreal d = s / 3;
    QPainterPath top;
    top.moveTo(x, y + d);
    top.lineTo(x + d, y);
    top.lineTo(x + s + d, y);
    top.lineTo(x + s, y + d);
    top.closeSubpath();
    QPainterPath side;
    side.moveTo(x + s, y + d);
    side.lineTo(x + s + d, y);
    side.lineTo(x + s + d, y + s);
    side.lineTo(x + s, y + s + d);
    side.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(color.lighter(140));
    p.drawPath(top);
    p.setBrush(color.darker(120));
    p.drawPath(side);
    p.setBrush(color);
    p.drawRect(QRectF(x, y + d, s, s));
}

void key(QPainter &p)
{
    p.setPen(outlinePen(QColor(0x8a, 0x6a, 0x10)));
    p.setBrush(Yellow);
    p.drawEllipse(QRectF(1.5, 4.5, 6, 6));
    QPainterPath shaft;
    shaft.moveTo(7, 6.5);
    shaft.lineTo(14.5, 6.5);
    shaft.lineTo(14.5, 10.5);
    shaft.lineTo(13, 10.5);
    shaft.lineTo(13, 9);
    shaft.lineTo(11.5, 9);
    shaft.lineTo(11.5, 10.5);
    shaft.lineTo(10, 10.5);
    shaft.lineTo(10, 8.5);
    shaft.lineTo(7, 8.5);
    p.drawPath(shaft);
    p.setBrush(Paper);
    p.drawEllipse(QRectF(3.3, 6.3, 2.4, 2.4));
}

void gear(QPainter &p, const QPointF &c, qreal r, const QColor &color)
{
    QPainterPath teeth;
    const int count = 8;
    for (int i = 0; i < count * 2; ++i) {
        const qreal angle = i * M_PI / count;
        const qreal radius = i % 2 ? r * 0.72 : r;
        const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        i == 0 ? teeth.moveTo(point) : teeth.lineTo(point);
    }
    teeth.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(color);
    p.drawPath(teeth);
    p.setBrush(Paper);
    p.drawEllipse(c, r * 0.3, r * 0.3);
}

// A rounded badge with a glyph path drawn in white.
void badge(QPainter &p, const QColor &color, const QPainterPath &glyph)
{
    p.setPen(outlinePen(color.darker(140)));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    QPen white(Qt::white, 1.8);
    white.setCapStyle(Qt::RoundCap);
    white.setJoinStyle(Qt::RoundJoin);
    p.setPen(white);
    p.setBrush(Qt::NoBrush);
    p.drawPath(glyph);
}

void parcel(QPainter &p, bool open)
{
    if (open) {
        p.setPen(outlinePen());
        p.setBrush(LightBrown.darker(110));
        QPainterPath flapLeft;
        flapLeft.moveTo(2.5, 6.5);
        flapLeft.lineTo(0.5, 3.5);
        flapLeft.lineTo(5.5, 3.5);
        flapLeft.lineTo(7, 6.5);
        p.drawPath(flapLeft);
        QPainterPath flapRight;
        flapRight.moveTo(13.5, 6.5);
        flapRight.lineTo(15.5, 3.5);
        flapRight.lineTo(10.5, 3.5);
        flapRight.lineTo(9, 6.5);
        p.drawPath(flapRight);
    }
    box(p, QRectF(2.5, 6.5, 11, 8), LightBrown);
    if (open) {
        p.setPen(outlinePen(Brown, 1.2));
        p.drawLine(QPointF(4.5, 9.5), QPointF(11.5, 9.5));
        p.drawLine(QPointF(4.5, 12), QPointF(9.5, 12));
    } else {
        p.setPen(outlinePen());
        p.setBrush(LightBrown.lighter(110));
        QPainterPath lid;
        lid.moveTo(2.5, 6.5);
        lid.lineTo(4.5, 2.5);
        lid.lineTo(11.5, 2.5);
        lid.lineTo(13.5, 6.5);
        p.drawPath(lid);
        p.setPen(outlinePen(Brown, 1.6));
        p.drawLine(QPointF(8, 2.8), QPointF(8, 14));
    }
}

using Painter = std::function<void(QPainter &)>;

// The node pictures by index. Indexes 0, 1, 2, 17 and 18 are named by no rule; they are
// a generic object, a closed and an open folder, a schema and a database.
const QList<Painter> &nodePainters()
{
    static const QList<Painter> painters{
        /* 0 generic object */ [](QPainter &p) { cube(p, 2.5, 4.5, 8, Grey); },
        /* 1 closed folder */ [](QPainter &p) { folder(p, false); },
        /* 2 open folder */ [](QPainter &p) { folder(p, true); },
        /* 3 table */ [](QPainter &p) { grid(p, QRectF(1.5, 2.5, 13, 11), Blue); },
        /* 4 definition */
        [](QPainter &p) {
            page(p, Blue);
            p.setPen(Qt::NoPen);
            p.setBrush(Blue);
            p.drawRect(QRectF(4, 2, 6, 2.5));
        },
        /* 5 columns */ [](QPainter &p) { grid(p, QRectF(1.5, 2.5, 13, 11), Blue, 1); },
        /* 6 function, statistics */
        [](QPainter &p) {
            QPainterPath f;
            f.moveTo(10.5, 4);
            f.cubicTo(9.5, 3, 7.5, 3.2, 7.3, 5.5);
            f.lineTo(6.7, 11);
            f.cubicTo(6.5, 13, 4.8, 13.2, 4, 12.2);
            f.moveTo(5, 7.2);
            f.lineTo(10, 7.2);
            badge(p, Purple, f);
        },
        /* 7 joins */
        [](QPainter &p) {
            p.setPen(outlinePen(Blue, 1.4));
            p.drawLine(QPointF(6, 5), QPointF(10, 11));
            grid(p, QRectF(0.5, 1.5, 7, 6), Blue);
            grid(p, QRectF(8.5, 8.5, 7, 6), Green);
        },
        /* 8 index */
        [](QPainter &p) {
            box(p, QRectF(1.5, 1.5, 9, 13), Paper);
            p.setPen(outlinePen(Blue, 1.2));
            for (qreal y = 4.5; y <= 12.5; y += 2.7)
                p.drawLine(QPointF(3.5, y), QPointF(8.5, y));
            p.setPen(outlinePen(Green, 1.5));
            p.drawLine(QPointF(13, 3), QPointF(13, 13));
            p.drawLine(QPointF(11, 11), QPointF(13, 13.5));
            p.drawLine(QPointF(15, 11), QPointF(13, 13.5));
        },
        /* 9 flexfields */
        [](QPainter &p) {
            const QColor segments[] = {Blue, Green, Orange};
            for (int i = 0; i < 3; ++i)
                box(p, QRectF(0.5 + i * 5, 5.5, 4, 5), segments[i]);
        },
        /* 10 trigger */
        [](QPainter &p) {
            QPainterPath bolt;
            bolt.moveTo(9.5, 0.8);
            bolt.lineTo(3, 9);
            bolt.lineTo(7.5, 9);
            bolt.lineTo(6, 15.2);
            bolt.lineTo(13, 6.5);
            bolt.lineTo(8.5, 6.5);
            bolt.closeSubpath();
            p.setPen(outlinePen(Orange.darker(150)));
            p.setBrush(Yellow);
            p.drawPath(bolt);
        },
        /* 11 constraints */
        [](QPainter &p) {
            QPainterPath shield;
            shield.moveTo(8, 1);
            shield.lineTo(14, 3);
            shield.cubicTo(14, 10, 11, 13.5, 8, 15);
            shield.cubicTo(5, 13.5, 2, 10, 2, 3);
            shield.closeSubpath();
            p.setPen(outlinePen(Teal.darker(150)));
            p.setBrush(Teal);
            p.drawPath(shield);
            QPen white(Qt::white, 1.8);
            white.setCapStyle(Qt::RoundCap);
            p.setPen(white);
            p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.3, 10.5), QPointF(11, 5.5)}));
        },
        /* 12 references */
        [](QPainter &p) {
            box(p, QRectF(0.5, 0.5, 6, 6), LightBlue);
            box(p, QRectF(9.5, 9.5, 6, 6), LightGreen);
            p.setPen(outlinePen(Outline, 1.3));
            p.setBrush(Qt::NoBrush);
            QPainterPath arc;
            arc.moveTo(6.5, 3.5);
            arc.cubicTo(11, 3.5, 12.5, 5, 12.5, 9);
            p.drawPath(arc);
            p.drawLine(QPointF(10.5, 7), QPointF(12.5, 9.2));
            p.drawLine(QPointF(14.5, 7), QPointF(12.5, 9.2));
        },
        /* 13 sequence */
        [](QPainter &p) {
            for (int i = 0; i < 3; ++i)
                box(p, QRectF(1.5 + i * 4.5, 10.5 - i * 4, 4, 4 + i * 4), i == 2 ? Teal : Teal.lighter(130 + 20 * (2 - i)));
        },
        /* 14 key */ [](QPainter &p) { key(p); },
        /* 15 view */
        [](QPainter &p) {
            QPainterPath eye;
            eye.moveTo(0.8, 8);
            eye.cubicTo(4, 2.5, 12, 2.5, 15.2, 8);
            eye.cubicTo(12, 13.5, 4, 13.5, 0.8, 8);
            p.setPen(outlinePen());
            p.setBrush(Paper);
            p.drawPath(eye);
            p.setBrush(Blue);
            p.drawEllipse(QPointF(8, 8), 3.2, 3.2);
            p.setPen(Qt::NoPen);
            p.setBrush(Outline);
            p.drawEllipse(QPointF(8, 8), 1.4, 1.4);
        },
        /* 16 procedure */ [](QPainter &p) { gear(p, QPointF(8, 8), 6.8, Green); },
        /* 17 schema */
        [](QPainter &p) {
            p.setPen(outlinePen());
            p.setBrush(LightBlue);
            p.drawEllipse(QPointF(8, 5), 3, 3);
            QPainterPath body;
            body.moveTo(2.5, 15);
            body.cubicTo(2.5, 9, 13.5, 9, 13.5, 15);
            body.closeSubpath();
            p.setBrush(Blue);
            p.drawPath(body);
        },
        /* 18 database */
        [](QPainter &p) {
            p.setPen(outlinePen());
            p.setBrush(LightBlue);
            p.drawRect(QRectF(2.5, 3.5, 11, 9));
            p.setBrush(Blue);
            p.drawEllipse(QRectF(2.5, 10.5, 11, 4));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(3, 3.5, 10, 9));
            p.setPen(outlinePen());
            p.drawLine(QPointF(2.5, 3.5), QPointF(2.5, 12.5));
            p.drawLine(QPointF(13.5, 3.5), QPointF(13.5, 12.5));
            p.setBrush(LightBlue);
            p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        },
        /* 19 package body */ [](QPainter &p) { parcel(p, true); },
        /* 20 package */ [](QPainter &p) { parcel(p, false); },
        /* 21 type body */
        [](QPainter &p) {
            QPainterPath braces;
            braces.moveTo(6, 2.5);
            braces.cubicTo(3.5, 2.5, 5, 7, 3, 8);
            braces.cubicTo(5, 9, 3.5, 13.5, 6, 13.5);
            braces.moveTo(10, 2.5);
            braces.cubicTo(12.5, 2.5, 11, 7, 13, 8);
            braces.cubicTo(11, 9, 12.5, 13.5, 10, 13.5);
            badge(p, Purple.darker(115), braces);
        },
        /* 22 type */
        [](QPainter &p) {
            QPainterPath t;
            t.moveTo(4.5, 4.5);
            t.lineTo(11.5, 4.5);
            t.moveTo(8, 4.5);
            t.lineTo(8, 12);
            badge(p, Teal, t);
        },
        /* 23 index column, argument */
        [](QPainter &p) {
            QPainterPath diamond;
            diamond.moveTo(8, 3);
            diamond.lineTo(13, 8);
            diamond.lineTo(8, 13);
            diamond.lineTo(3, 8);
            diamond.closeSubpath();
            p.setPen(outlinePen(Green.darker(140)));
            p.setBrush(Green);
            p.drawPath(diamond);
        },
        /* 24 snapshot */
        [](QPainter &p) {
            box(p, QRectF(1.5, 4.5, 13, 9), Grey.lighter(130));
            p.setBrush(Grey);
            p.drawRect(QRectF(5.5, 2.5, 5, 2));
            p.setBrush(Blue);
            p.drawEllipse(QPointF(8, 9), 3.2, 3.2);
            p.setPen(Qt::NoPen);
            p.setBrush(LightBlue);
            p.drawEllipse(QPointF(7.2, 8.2), 1.1, 1.1);
        },
        /* 25 script */
        [](QPainter &p) {
            page(p, Green);
            p.setPen(outlinePen(Orange, 1.3));
            p.drawPolyline(QPolygonF({QPointF(7, 3.8), QPointF(5.5, 5), QPointF(7, 6.2)}));
        },
        /* 26 arguments */
        [](QPainter &p) {
            p.setPen(outlinePen(Outline, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(1.5, 1.5, 7, 13), 100 * 16, 160 * 16);
            p.drawArc(QRectF(7.5, 1.5, 7, 13), -80 * 16, 160 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(Green);
            p.drawEllipse(QPointF(6.3, 8), 1.4, 1.4);
            p.drawEllipse(QPointF(9.7, 8), 1.4, 1.4);
        },
        /* 27 objects */
        [](QPainter &p) {
            cube(p, 1, 8, 5, Blue);
            cube(p, 8, 8, 5, Green);
            cube(p, 4.5, 1.5, 5, Orange);
        },
    };
    return painters;
}

void drawInvalidMark(QPainter &p)
{
    p.setPen(outlinePen(Red.darker(140)));
    p.setBrush(Red);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QPen white(Qt::white, 2.0);
    white.setCapStyle(Qt::RoundCap);
    p.setPen(white);
    p.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
    p.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
}

QPixmap render(const Painter &paint, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    paint(painter);
    return pixmap;
}

QIcon iconOf(const Painter &paint)
{
    QIcon icon;
    icon.addPixmap(render(paint, 16));
    icon.addPixmap(render(paint, 32));
    return icon;
}

} // namespace

QIcon treeIcon(int imageIndex)
{
    static const QList<QIcon> icons = [] {
        QList<QIcon> result;
        for (const Painter &paint : nodePainters())
            result.append(iconOf(paint));
        return result;
    }();
    static_assert(TreeImageCount == 28);
    return imageIndex >= 0 && imageIndex < icons.size() ? icons.at(imageIndex) : QIcon();
}

QPixmap treePixmap(int imageIndex, int size)
{
    if (imageIndex < 0 || imageIndex >= nodePainters().size())
        return QPixmap();
    return treeIcon(imageIndex).pixmap(size, size);
}

QPixmap statePixmap(int stateIndex, int size)
{
    if (stateIndex != InvalidStateImage)
        return QPixmap();
    return render(drawInvalidMark, size);
}

QIcon treeIconWithState(int imageIndex, int stateIndex)
{
    static QHash<QPair<int, int>, QIcon> cache;
    const QPair<int, int> key(imageIndex, stateIndex);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    QIcon icon;
    for (int size : {16, 32}) {
        const int gap = size / 8;
        QPixmap both(size * 2 + gap, size);
        both.fill(Qt::transparent);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, statePixmap(stateIndex, size));
        painter.drawPixmap(size + gap, 0, treePixmap(imageIndex, size));
        painter.end();
        icon.addPixmap(both);
    }
    cache.insert(key, icon);
    return icon;
}

} // namespace hub
