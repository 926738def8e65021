/*
 * Paints a push button in one of several outlines, each a polygon built for the current size.
 * outline() supplies that polygon both to paintEvent, which fills it and draws a bevel, a rim and
 * the caption, and to hitButton, so only clicks inside the shape press the button. Setters store a
 * value and call update().
 */
#include "widgets/ShapeButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace vandrel {

namespace {

// The block arrow pointing right, scaled to the size.
QPolygonF arrowRight(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // For a 100 x 40 size the shaft runs from y 10 to 30 up to x 50, and the head ends at the tip
    // (100, 20); the last point repeats the first to close the outline.
    return QPolygonF({{0, h / 4}, {w / 2, h / 4}, {w / 2, 0}, {w, h / 2}, {w / 2, h}, {w / 2, h * 3 / 4},
                      {0, h * 3 / 4}, {0, h / 4}});
}

// The outline turned round the centre of the size by the angle.
QPolygonF turned(const QPolygonF &polygon, const QSizeF &size, qreal degrees)
{
    // QTransform applies the last call first, so each point is moved relative to the centre,
    // rotated and moved back: 180 degrees on 100 x 40 maps (0, 10) to (100, 30).
    QTransform transform;
    transform.translate(size.width() / 2, size.height() / 2);
    transform.rotate(degrees);
    transform.translate(-size.width() / 2, -size.height() / 2);
    return transform.map(polygon);
}

// An arrow pointing up or down: the right arrow drawn in a transposed box, then turned.
QPolygonF verticalArrow(const QSizeF &size, bool up)
{
    // The transposed box has width h and height w, so the tip lands at (h, w/2); the up matrix
    // sends it to (w/2, 0) and the down matrix to (w/2, h).
    QPolygonF arrow = arrowRight(size.transposed());
    QTransform transform;
    // (x, y) in the transposed box to (y, w - x) for up, (h - y, x) mirrored for down.
    if (up)
        transform.setMatrix(0, -1, 0, 1, 0, 0, 0, size.height(), 1);
    else
        transform.setMatrix(0, 1, 0, 1, 0, 0, 0, 0, 1);
    return transform.map(arrow);
}

} // namespace

ShapeButton::ShapeButton(QWidget *parent) : QAbstractButton(parent)
{
    m_color = palette().color(QPalette::Button);
    m_captionColor = palette().color(QPalette::ButtonText);
    m_captionHighlight = palette().color(QPalette::Light);
    m_captionShade = palette().color(QPalette::Dark);
    m_captionOutline = m_captionShade;
    // Makes Qt repaint the button when the mouse enters or leaves it.
    setAttribute(Qt::WA_Hover);
}

QPolygonF ShapeButton::rightArrowOutline(const QSizeF &size)
{
    return arrowRight(size);
}

void ShapeButton::setShape(Shape shape)
{
    m_shape = shape;
    update();
}

void ShapeButton::setCustomOutline(OutlineFunction outline)
{
    m_customOutline = std::move(outline);
    setShape(Shape::Custom);
}

void ShapeButton::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
    update();
}

QPolygonF ShapeButton::shapeOutline(const QSizeF &size) const
{
    const QRectF box(QPointF(0, 0), size);
    switch (m_shape) {
    case Shape::Rectangle:
        return QPolygonF(box);
    case Shape::RoundRect: {
        QPainterPath path;
        // A quarter of the shorter side: a 40 x 20 button gets corners of radius 5.
        const qreal radius = qMin(size.width(), size.height()) / 4;
        path.addRoundedRect(box, radius, radius);
        return path.toFillPolygon();
    }
    case Shape::Ellipse: {
        QPainterPath path;
        path.addEllipse(box);
        return path.toFillPolygon();
    }
    case Shape::ArrowRight:
        return arrowRight(size);
    case Shape::ArrowLeft:
        return turned(arrowRight(size), size, 180);
    case Shape::ArrowUp:
        return verticalArrow(size, true);
    case Shape::ArrowDown:
        return verticalArrow(size, false);
    case Shape::Custom:
        return m_customOutline ? m_customOutline(size) : QPolygonF(box);
    }
    return QPolygonF(box);
}

QPolygonF ShapeButton::outline() const
{
    const QSizeF size(width(), height());
    const QPolygonF polygon = shapeOutline(size);
    // Down orientation turns any shape half round, a custom one included, so an ArrowRight turned
    // Down points left.
    return m_orientation == Orientation::Down ? turned(polygon, size, 180) : polygon;
}

void ShapeButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QColor ShapeButton::shadeLight() const
{
    // lighter(150) raises the brightness by half and darker(200) below halves it; both follow the
    // face colour set by setColor.
    return m_color.lighter(150);
}

QColor ShapeButton::shadeDark() const
{
    return m_color.darker(200);
}

void ShapeButton::setLightShadeColor(const QColor &color)
{
    m_lightShade = color;
    update();
}

QColor ShapeButton::lightShadeColor() const
{
    // An invalid colour, as before any setLightShadeColor call, means the derived light shade.
    return m_lightShade.isValid() ? m_lightShade : shadeLight();
}

void ShapeButton::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    update();
}

void ShapeButton::setCaptionHighlightColor(const QColor &color)
{
    m_captionHighlight = color;
    update();
}

void ShapeButton::setCaptionShadeColor(const QColor &color)
{
    m_captionShade = color;
    update();
}

void ShapeButton::setCaptionOutlineColor(const QColor &color)
{
    m_captionOutline = color;
    update();
}

void ShapeButton::setCaptionOutlined(bool on)
{
    m_captionOutlined = on;
    update();
}

void ShapeButton::setCaptionAngle(int degrees)
{
    m_captionAngle = degrees;
    update();
}

QSize ShapeButton::sizeHint() const
{
    const QSize text = fontMetrics().size(0, this->text()) + QSize(16, 10);
    // A 40 x 14 text asks for 56 x 24, or 24 x 56 with the caption turned 90 degrees.
    return m_captionAngle == 90 ? text.transposed() : text;
}

bool ShapeButton::hitButton(const QPoint &pos) const
{
    // The half-pixel shift tests the centre of the clicked pixel against the polygon.
    return outline().containsPoint(QPointF(pos) + QPointF(0.5, 0.5), Qt::OddEvenFill);
}

void ShapeButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    emit mouseEntered();
}

void ShapeButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    emit mouseLeft();
}

void ShapeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF polygon = outline();
    const bool sunken = isDown() || isChecked();

    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawPolygon(polygon);

    // The bevel: lit from the top left, dark towards the bottom right (the other way
    // round while pressed), inside a thin dark rim.
    QLinearGradient bevel(QPointF(0, 0), QPointF(width(), height()));
    bevel.setColorAt(0, sunken ? shadeDark() : lightShadeColor());
    bevel.setColorAt(0.5, m_color);
    bevel.setColorAt(1, sunken ? lightShadeColor() : shadeDark());
    const QPointF centre(width() / 2.0, height() / 2.0);
    QTransform inset;
    inset.translate(centre.x(), centre.y());
    // Shrinks the outline about its centre by 3 px overall; a 100 px width scales by 0.97, 1.5 px
    // a side, keeping the 2 px bevel inside the 1 px rim. qMax stops tiny sizes from giving a zero
    // divisor or a negative scale.
    inset.scale(1 - 3.0 / qMax(width(), 4), 1 - 3.0 / qMax(height(), 4));
    inset.translate(-centre.x(), -centre.y());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(bevel), 2));
    painter.drawPolygon(inset.map(polygon));
    painter.setPen(QPen(shadeDark(), 1));
    painter.drawPolygon(polygon);

    QRectF area = rect().adjusted(3, 3, -3, -3);
    // The pressed caption moves one pixel down and right with the face.
    if (sunken)
        area.translate(1, 1);
    drawCaption(painter, area);
}

void ShapeButton::drawCaption(QPainter &painter, const QRectF &area) const
{
    painter.save();
    QRectF box = area;
    if (m_captionAngle == 90) {
        painter.translate(area.center());
        painter.rotate(-90);
        // After the -90 degree turn about the area's centre, the box is centred on the origin with
        // width and height swapped, so the text runs bottom to top.
        box = QRectF(-area.height() / 2, -area.width() / 2, area.height(), area.width());
    }

    const QStringList lines = text().split(u'\n');
    const QFontMetricsF metrics(font());
    const qreal lineHeight = metrics.height();
    qreal iconWidth = 0;
    if (!icon().isNull()) {
        const QSize size = iconSize();
        iconWidth = size.width() + 4;
    }
    qreal textWidth = 0;
    for (const QString &line : lines)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
    // Text and icon are centred as one block; each line is then centred within the widest line.
    const qreal left = box.center().x() - (textWidth + iconWidth) / 2;
    qreal top = box.center().y() - lineHeight * lines.size() / 2;
    if (!icon().isNull()) {
        const QSize size = iconSize();
        icon().paint(&painter, QRect(int(left), int(box.center().y() - size.height() / 2.0), size.width(), size.height()),
                     Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    for (const QString &line : lines) {
        const qreal x = left + iconWidth + (textWidth - metrics.horizontalAdvance(line)) / 2;
        const QPointF base(x, top + metrics.ascent());
        QPainterPath path;
        path.addText(base, font(), line);
        painter.setPen(Qt::NoPen);
        if (isEnabled()) {
            painter.setBrush(m_captionHighlight);
            // A highlight copy up-left and a shade copy down-right give an embossed caption; a
            // disabled caption is drawn flat.
            painter.drawPath(path.translated(-1, -1));
            painter.setBrush(m_captionShade);
            painter.drawPath(path.translated(1, 1));
        }
        // The pen was cleared above for this line, so only an enabled, outlined caption gets a
        // stroke.
        if (m_captionOutlined && isEnabled())
            painter.setPen(QPen(m_captionOutline, 1));
        painter.setBrush(isEnabled() ? m_captionColor : palette().color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawPath(path);
        top += lineHeight;
    }
    painter.restore();
}

} // namespace vandrel

#include "moc_ShapeButton.cpp"
