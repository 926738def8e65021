// The shape button: its outlines, clicks only inside the shape, the shades derived from
// the face, and the enter and leave signals.
#include "widgets/ShapeButton.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

using vandrel::ShapeButton;

// Registering both enums with the meta-type system lets them be stored in the QTest data columns
// below and read back by QFETCH.
Q_DECLARE_METATYPE(ShapeButton::Shape)
Q_DECLARE_METATYPE(ShapeButton::Orientation)

class TestShapeButton : public QObject {
    Q_OBJECT
private slots:
    void nextArrowOutline()
    {
        const QPolygonF arrow = ShapeButton::rightArrowOutline(QSizeF(52, 40));
        // The shaft runs from y 10 to 30, the middle half of the height 40, and the head starts at
        // x 26, half the width 52. The last point repeats the first, so the polygon is closed.
        const QPolygonF expected({{0, 10}, {26, 10}, {26, 0}, {52, 20}, {26, 40}, {26, 30}, {0, 30}, {0, 10}});
        QCOMPARE(arrow, expected);
    }

    // Where a press counts as a click, for each shape: inside the drawn shape only.
    void clicksInsideTheShape_data()
    {
        // The column names must match the names given to QFETCH in clicksInsideTheShape, which
        // runs once for each row added here.
        QTest::addColumn<ShapeButton::Shape>("shape");
        QTest::addColumn<ShapeButton::Orientation>("orientation");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("clicks");
        using S = ShapeButton::Shape;
        using O = ShapeButton::Orientation;
        // A 60 by 40 button.
        QTest::newRow("rectangle corner") << S::Rectangle << O::Normal << QPoint(1, 1) << true;
        // For the ellipse inscribed in 60 by 40, centred at (30, 20) with radii 30 and 20, the
        // point (2, 2) gives (28/30)² + (18/20)² ≈ 0.87 + 0.81 = 1.68 > 1, so it lies outside. The
        // centre gives 0, so it lies inside.
        QTest::newRow("ellipse corner") << S::Ellipse << O::Normal << QPoint(2, 2) << false;
        QTest::newRow("ellipse centre") << S::Ellipse << O::Normal << QPoint(30, 20) << true;
        QTest::newRow("right arrow tip") << S::ArrowRight << O::Normal << QPoint(57, 20) << true;
        QTest::newRow("right arrow tail corner") << S::ArrowRight << O::Normal << QPoint(2, 2) << false;
        // With the Down orientation, the row expects the right arrow's tip near the left edge, and
        // the top right corner to fall outside the shape.
        QTest::newRow("right arrow, down orientation: tip at the left") << S::ArrowRight << O::Down << QPoint(3, 20) << true;
        QTest::newRow("right arrow, down orientation: right corner") << S::ArrowRight << O::Down << QPoint(58, 2) << false;
        QTest::newRow("left arrow tip") << S::ArrowLeft << O::Normal << QPoint(3, 20) << true;
        QTest::newRow("up arrow top corner") << S::ArrowUp << O::Normal << QPoint(2, 2) << false;
        QTest::newRow("up arrow tip") << S::ArrowUp << O::Normal << QPoint(30, 2) << true;
        QTest::newRow("down arrow tip") << S::ArrowDown << O::Normal << QPoint(30, 37) << true;
        QTest::newRow("down arrow bottom corner") << S::ArrowDown << O::Normal << QPoint(2, 37) << false;
    }
    // The spy counts clicked signals. A press outside the shape must emit none, so the expected
    // count is 1 or 0.
    void clicksInsideTheShape()
    {
        QFETCH(ShapeButton::Shape, shape);
        QFETCH(ShapeButton::Orientation, orientation);
        QFETCH(QPoint, at);
        QFETCH(bool, clicks);
        ShapeButton button;
        button.setShape(shape);
        button.setOrientation(orientation);
        button.resize(60, 40);
        button.show();
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, at);
        QCOMPARE(clicked.size(), clicks ? 1 : 0);
    }

    // The custom outline is a function from size to polygon, so outline() has to equal the
    // function's result at the size the button has now, 51 by 51.
    void customOutline()
    {
        ShapeButton button;
        button.setCustomOutline(&ShapeButton::rightArrowOutline);
        QCOMPARE(button.shape(), ShapeButton::Shape::Custom);
        button.resize(51, 51);
        QCOMPARE(button.outline(), ShapeButton::rightArrowOutline(QSizeF(51, 51)));
    }

    // Blue (0, 0, 255) is a face with a clear hue, so the test can check that the dark shade keeps
    // the hue and changes only the lightness.
    void shadesFollowTheFace()
    {
        ShapeButton button;
        button.setColor(QColor(0, 0, 255));
        QCOMPARE(button.color(), QColor(0, 0, 255));
        QVERIFY(button.shadeLight().lightness() > button.color().lightness());
        QVERIFY(button.shadeDark().lightness() < button.color().lightness());
        QCOMPARE(button.shadeDark().hue(), button.color().hue());
        // Until the light shade is set, it reads back as the derived shade. Once set, it stays
        // white even after the face changes to gray.
        QCOMPARE(button.lightShadeColor(), button.shadeLight()); // derived until set
        button.setLightShadeColor(Qt::white);
        QCOMPARE(button.lightShadeColor(), QColor(Qt::white));
        button.setColor(Qt::gray);
        QCOMPARE(button.lightShadeColor(), QColor(Qt::white));
    }

    // The enter event is sent directly, with local, scene and global positions inside the 40 by 20
    // button. Exactly one mouseEntered and no mouseLeft must follow, and then a plain Leave event
    // gives one mouseLeft.
    void enterAndLeave()
    {
        ShapeButton button;
        button.resize(40, 20);
        button.show();
        QSignalSpy entered(&button, &ShapeButton::mouseEntered);
        QSignalSpy left(&button, &ShapeButton::mouseLeft);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(entered.size(), 1);
        QCOMPARE(left.size(), 0);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(left.size(), 1);
    }

    // Painting every shape with a glyph, two caption lines and a turned caption.
    void paintsEveryShape()
    {
        // The shapes listed here are painted into an offscreen grab, with no show(), and each
        // image only has to be non-null.
        for (auto shape : {ShapeButton::Shape::Rectangle, ShapeButton::Shape::RoundRect, ShapeButton::Shape::Ellipse,
                           ShapeButton::Shape::ArrowLeft, ShapeButton::Shape::ArrowUp, ShapeButton::Shape::Custom}) {
            ShapeButton button;
            button.setShape(shape);
            // The newline splits the caption into two lines. The ArrowUp button is also given a 90
            // degree caption angle.
            button.setText(QStringLiteral("Remove \nAll"));
            button.setCaptionOutlined(true);
            button.setCaptionAngle(shape == ShapeButton::Shape::ArrowUp ? 90 : 0);
            button.resize(70, 50);
            const QImage image = button.grab().toImage();
            QVERIFY(!image.isNull());
        }
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, feeding each _data slot's
// rows to the slot of the same name.
QTEST_MAIN(TestShapeButton)
#include "test_shape_button.moc"
