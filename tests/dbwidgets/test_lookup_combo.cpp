// The lookup combo over a data set: its list follows the data set's opening and closing,
// a choice in the drop-down moves the data set, the text stays the user's, and typed
// text is upper-cased only where the box asks for it.
#include "DemoFolder.h"

#include "dbwidgets/LookupCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using vandrel::LookupCombo;

namespace {
const QString NamesQuery = QStringLiteral("select ID, NAME from DEMO.ITEMS order by ID");

// A shown box over the rows' names, typed text kept as typed.
struct NamesBox {
    explicit NamesBox(int rows) : demo(rows)
    {
        demo.open(NamesQuery);
        combo.setUpperCase(false);
        combo.setLookupTable(&demo.dataSet, QStringLiteral("NAME"));
        combo.show();
    }
    Demo demo;
    LookupCombo combo;
};

// Opens the drop-down, moves to the row with the keyboard and presses Enter; then lets
// the queued close-up run.
void chooseRow(LookupCombo &combo, int row)
{
    combo.setFocus();
    combo.showPopup();
    QAbstractItemView *list = combo.view();
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!combo.isDroppedDown());
    QCoreApplication::processEvents();
}
} // namespace

class TestLookupCombo : public QObject {
    Q_OBJECT
private slots:
    void listFollowsTheDataSet()
    {
        Demo demo(60); // more rows than one fetch of 25
        LookupCombo combo;
        combo.setUpperCase(false);
        combo.setLookupTable(&demo.dataSet, QStringLiteral("NAME"));
        QCOMPARE(combo.count(), 0);
        demo.open(NamesQuery);
        QCOMPARE(combo.count(), 60);
        QCOMPARE(combo.itemText(59), QStringLiteral("Item 60"));
        QVERIFY(combo.currentText().isEmpty()); // opening chooses nothing

        combo.setEditText(QStringLiteral("my text"));
        demo.dataSet.close();
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.currentText(), QStringLiteral("my text"));
        demo.dataSet.open();
        QCOMPARE(combo.count(), 60);
        QCOMPARE(combo.currentText(), QStringLiteral("my text"));
        QVERIFY(!combo.isModified());

        combo.setLookupTable(nullptr, QString());
        QCOMPARE(combo.count(), 0);
        demo.dataSet.close();
        demo.dataSet.open(); // no longer followed
        QCOMPARE(combo.count(), 0);
    }

    void choiceMovesTheDataSetBeforeItIsTold()
    {
        NamesBox box(30);
        Demo &demo = box.demo;
        LookupCombo &combo = box.combo;
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        int rowWhenChosen = -1;
        connect(&combo, &LookupCombo::chosen, this, [&] { rowWhenChosen = demo.dataSet.recNo(); });
        QSignalSpy closedUp(&combo, &LookupCombo::closedUp);
        chooseRow(combo, 27); // beyond the first fetch
        QCOMPARE(rowWhenChosen, 27);
        QCOMPARE(demo.dataSet.recNo(), 27);
        QCOMPARE(demo.dataSet.text(QStringLiteral("ID")), QStringLiteral("28"));
        QCOMPARE(combo.currentText(), QStringLiteral("Item 28"));
        QCOMPARE(closedUp.size(), 1);
        QCOMPARE(closedUp.first().first().toBool(), true);
    }

    void displayTextAndCloseWith()
    {
        NamesBox box(10);
        Demo &demo = box.demo;
        LookupCombo &combo = box.combo;
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QSignalSpy edited(&combo, &LookupCombo::edited);
        QSignalSpy closedUp(&combo, &LookupCombo::closedUp);

        // The set-value of the lookup field: shown, not chosen.
        combo.setDisplayText(QStringLiteral("Item 4"));
        QCOMPARE(combo.currentText(), QStringLiteral("Item 4"));
        QCOMPARE(combo.currentIndex(), 3);
        QCOMPARE(demo.dataSet.recNo(), 0);
        QVERIFY(!combo.isModified());
        QVERIFY(edited.isEmpty());

        // Closing the open list with a row: the data set moves, the close-up is unmodified.
        combo.showPopup();
        QTRY_VERIFY(combo.isDroppedDown());
        combo.closeWith(6);
        QCOMPARE(demo.dataSet.recNo(), 6);
        QTRY_COMPARE(closedUp.size(), 1);
        QCOMPARE(closedUp.first().first().toBool(), false);
        QCOMPARE(combo.currentText(), QStringLiteral("Item 7"));
    }

    void typedCase_data()
    {
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("dictionary names") << true << "po_headers" << "PO_HEADERS";
        QTest::newRow("business terms") << false << "Purchase Order" << "Purchase Order";
        QTest::newRow("upper case back on") << true << "Mixed" << "MIXED";
    }

    void typedCase()
    {
        QFETCH(bool, upperCase);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        LookupCombo combo;
        combo.setUpperCase(false);
        combo.setUpperCase(upperCase); // switching back and forth leaves one rule
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.setFocus();
        QSignalSpy edited(&combo, &LookupCombo::edited);
        QTest::keyClicks(&combo, typed);
        QCOMPARE(combo.currentText(), shown);
        QVERIFY(combo.isModified());
        QCOMPARE(edited.size(), typed.size());
    }

    void keyReleaseIsTold()
    {
        LookupCombo combo;
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QSignalSpy released(&combo, &LookupCombo::keyReleased);
        QTest::keyRelease(&combo, Qt::Key_P);
        QCOMPARE(released.size(), 1);
        QCOMPARE(released.first().first().toInt(), int(Qt::Key_P));
    }
};

QTEST_MAIN(TestLookupCombo)
#include "test_lookup_combo.moc"
