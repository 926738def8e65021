#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QPolygonF>

#include <functional>

namespace vandrel {

// A push button drawn as a shape (rectangle, rounded rectangle, ellipse, block arrows or
// an outline of the window's own) with a bevel shaded from its face colour and a caption
// with effects: a shade and a highlight offset behind the text and an optional outline.
// Only a press inside the shape counts as a click. The colours can be changed at run
// time (hover effects); entering and leaving the button are signalled.
class ShapeButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Shape { Rectangle, RoundRect, Ellipse, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Custom };
    // Down turns the outline half round: a custom arrow pointing right then points left.
    enum class Orientation { Normal, Down };
    // The custom outline for a button of the given size, in its own coordinates.
    using OutlineFunction = std::function<QPolygonF(const QSizeF &)>;

    explicit ShapeButton(QWidget *parent = nullptr);

    void setShape(Shape shape);
    Shape shape() const { return m_shape; }
    void setCustomOutline(OutlineFunction outline); // also sets the shape to Custom
    void setOrientation(Orientation orientation);
    Orientation orientation() const { return m_orientation; }
    // The outline at the button's present size (the ellipse and rounded rectangle as polygons).
    QPolygonF outline() const;

    // The block arrow pointing right through (0, h/4), (w/2, h/4), (w/2, 0), (w, h/2),
    // (w/2, h), (w/2, 3h/4), (0, 3h/4): the outline of the wizard's Next buttons.
    static QPolygonF rightArrowOutline(const QSizeF &size);

    // The face colour; the bevel's light and dark shades are derived from it.
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    QColor shadeLight() const;
    QColor shadeDark() const;
    // The lightest edge of the bevel (the 3-D light); invalid: derived from the face.
    void setLightShadeColor(const QColor &color);
    QColor lightShadeColor() const;

    void setCaptionColor(const QColor &color);
    QColor captionColor() const { return m_captionColor; }
    void setCaptionHighlightColor(const QColor &color);
    QColor captionHighlightColor() const { return m_captionHighlight; }
    void setCaptionShadeColor(const QColor &color);
    QColor captionShadeColor() const { return m_captionShade; }
    void setCaptionOutlineColor(const QColor &color);
    QColor captionOutlineColor() const { return m_captionOutline; }
    void setCaptionOutlined(bool on);
    bool captionOutlined() const { return m_captionOutlined; }
    // 0 or 90 (the caption reads from bottom to top).
    void setCaptionAngle(int degrees);
    int captionAngle() const { return m_captionAngle; }

    QSize sizeHint() const override;

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QPolygonF shapeOutline(const QSizeF &size) const;
    void drawCaption(QPainter &painter, const QRectF &area) const;

    Shape m_shape = Shape::RoundRect;
    Orientation m_orientation = Orientation::Normal;
    OutlineFunction m_customOutline;
    QColor m_color;
    QColor m_lightShade;
    QColor m_captionColor;
    QColor m_captionHighlight;
    QColor m_captionShade;
    QColor m_captionOutline;
    bool m_captionOutlined = false;
    int m_captionAngle = 0;
};

} // namespace vandrel
