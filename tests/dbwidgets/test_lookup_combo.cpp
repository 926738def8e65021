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

    // A term stored with a combining accent looks the same in the list as one typed with
    // the accented letter: typing either form finds it (the list shows it, Enter takes
    // it), whatever the case, and so does the box's text naming it.
    void typedAccentsFindEitherForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("term");
        QTest::newRow("stored combining, typed precomposed") << QStringLiteral("Zoë") << QStringLiteral("Zoe\u0308 Account");
        QTest::newRow("stored precomposed, typed combining")
            << QStringLiteral("Cafe\u0301") << QStringLiteral("Café Supplier");
        QTest::newRow("other case") << QStringLiteral("ZOË A") << QStringLiteral("Zoe\u0308 Account");
        QTest::newRow("two marks on a letter") << QStringLiteral("Nguyễn") << QStringLiteral("Nguye\u0302\u0303n Hai");
    }
    void typedAccentsFindEitherForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, term);
        Demo demo(8);
        demo.open(QStringLiteral("select ID, NAME from DEMO.ITEMS union all select 100, '%1' from SYS.DUAL order by 1")
                      .arg(term));
        LookupCombo combo;
        combo.setUpperCase(false);
        combo.useIncrementalMatching();
        combo.setLookupTable(&demo.dataSet, QStringLiteral("NAME"));
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QCOMPARE(combo.itemText(8), term);
        QSignalSpy chosen(&combo, &LookupCombo::chosen);

        combo.setFocus();
        combo.showPopup();
        QTRY_VERIFY(combo.isDroppedDown());
        for (const QChar c : typed) // as a keyboard with accents, or a dead key's mark, types them
            QTest::sendKeyEvent(QTest::Click, combo.view(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QCOMPARE(combo.currentText(), typed);
        QCOMPARE(combo.view()->currentIndex().row(), 8);
        QTest::keyClick(combo.view(), Qt::Key_Return);
        QTRY_VERIFY(!combo.isDroppedDown());
        QCOMPARE(demo.dataSet.recNo(), 8);
        QCOMPARE(chosen.size(), 1);

        demo.dataSet.setRecNo(0);
        combo.setEditText(term.startsWith(typed, Qt::CaseInsensitive) ? term : term.normalized(QString::NormalizationForm_D));
        QVERIFY(combo.locateText());
        QCOMPARE(demo.dataSet.recNo(), 8);
        combo.setDisplayText(term.normalized(QString::NormalizationForm_C));
        QCOMPARE(combo.currentIndex(), 8);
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
