// The wait cursor of a scope: on while the scope lasts, the cursors before it back after,
// however the scope ends, and nested scopes unwinding in order.
#include "widgets/WaitCursor.h"

#include <QGuiApplication>
#include <QTest>

#include <stdexcept>

using vandrel::WaitCursor;
using Shapes = QList<Qt::CursorShape>;

namespace {

// The application's override cursors, bottom to top (empty when none is set), left as
// they were.
Shapes overrideStack()
{
    Shapes shapes;
    while (const QCursor *cursor = QGuiApplication::overrideCursor()) {
        shapes.prepend(cursor->shape());
        QGuiApplication::restoreOverrideCursor();
    }
    for (Qt::CursorShape shape : shapes)
        QGuiApplication::setOverrideCursor(shape);
    return shapes;
}

void pushCursors(const Shapes &shapes)
{
    for (Qt::CursorShape shape : shapes)
        QGuiApplication::setOverrideCursor(shape);
}

} // namespace

class TestWaitCursor : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // A failing case leaves no cursor behind for the next one.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // The scope ends normally or by an exception, over no override cursor or over one of
    // the program's own; what showed before shows again after.
    void onForTheScope_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::addColumn<Shapes>("before");
        QTest::newRow("normal end") << false << Shapes{};
        QTest::newRow("exception") << true << Shapes{};
        QTest::newRow("normal end over a hand cursor") << false << Shapes{Qt::PointingHandCursor};
        QTest::newRow("exception over a hand cursor") << true << Shapes{Qt::PointingHandCursor};
    }
    void onForTheScope()
    {
        QFETCH(bool, throws);
        QFETCH(Shapes, before);
        pushCursors(before);
        bool caught = false;
        try {
            const WaitCursor waiting;
            QCOMPARE(overrideStack(), before + Shapes{Qt::WaitCursor});
            if (throws)
                throw std::runtime_error("the work failed");
        } catch (const std::runtime_error &) {
            caught = true;
        }
        QCOMPARE(caught, throws);
        QCOMPARE(overrideStack(), before);
    }

    // A scope inside a scope (a load started while another one runs): the inner end
    // leaves the outer wait cursor on, the outer end restores the cursor from before
    // both. An exception from the inner scope unwinds both.
    void nestedScopesRestoreInOrder_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("normal end") << false;
        QTest::newRow("exception from the inner scope") << true;
    }
    void nestedScopesRestoreInOrder()
    {
        QFETCH(bool, throws);
        pushCursors({Qt::IBeamCursor});
        bool caught = false;
        try {
            const WaitCursor outer;
            QCOMPARE(overrideStack(), (Shapes{Qt::IBeamCursor, Qt::WaitCursor}));
            {
                const WaitCursor inner;
                QCOMPARE(overrideStack(), (Shapes{Qt::IBeamCursor, Qt::WaitCursor, Qt::WaitCursor}));
                if (throws)
                    throw std::runtime_error("the inner work failed");
            }
            QCOMPARE(overrideStack(), (Shapes{Qt::IBeamCursor, Qt::WaitCursor}));
        } catch (const std::runtime_error &) {
            caught = true;
        }
        QCOMPARE(caught, throws);
        QCOMPARE(overrideStack(), Shapes{Qt::IBeamCursor});
    }
};

QTEST_MAIN(TestWaitCursor)
#include "test_wait_cursor.moc"
