/*
 * Exercises the data navigator, grid, locate dialog and search dialog against demo data; each test
 * that needs data builds its own Demo and points the widgets at its dataSet. A
 * RecordingMessageService is installed before each test and removed after it. Confirmation prompts
 * therefore take queued replies, and shown messages can be counted. Tests drive the navigator
 * through run() or an action's trigger(), then read the data set's position or state. They reopen
 * the demo when they must see what was stored rather than what is still buffered.
 */
#include "DemoFolder.h"

#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/LocateDialog.h"
#include "dbwidgets/NavigatorImages.h"
#include "dbwidgets/SearchDialog.h"

#include "widgets/Messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

using namespace vandrel;

namespace {
// Collects the names of the enabled actions in allNavigatorButtons() order. A button the navigator
// does not hold returns a null action and is skipped, so a missing button counts the same as a
// disabled one.
QStringList enabledButtons(const DataNavigator &navigator)
{
    QStringList names;
    for (NavigatorButton button : allNavigatorButtons())
        if (QAction *action = navigator.button(button); action && action->isEnabled())
            names << navigatorButtonName(button);
    return names;
}
} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh recorder per test keeps one test's queued replies and recorded messages from
        // leaking into the next.
        m_messages = RecordingMessageService();
        setMessageService(&m_messages);
    }
    // Detaches the recorder before the member is reused, so no global pointer is left aimed at
    // stale state.
    void cleanup() { setMessageService(nullptr); }

    void insertThroughTheNavigatorAndTheGrid()
    {
        Demo demo(10);
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        DataNavigator navigator;
        navigator.setDataSet(&demo.dataSet);
        // The grid's model is read directly so row positions can be checked apart from what the
        // grid paints.
        QAbstractItemModel *model = grid.model();
        // With record 2 current, the insert places the new row at index 2 and the old row 2 ("Item
        // 3") moves down to index 3. The checks below trace exactly this shift.
        demo.dataSet.setRecNo(2);
        navigator.run(NavigatorButton::Insert);
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Insert);
        QCOMPARE(model->rowCount(), 11); // the new record stands at the current position
        QCOMPARE(grid.currentIndex().row(), 2);
        QVERIFY(model->data(model->index(2, NameColumn)).toString().isEmpty());
        QCOMPARE(model->data(model->index(3, NameColumn)).toString(), QString("Item 3"));
        QVERIFY(navigator.button(NavigatorButton::Post)->isEnabled());
        // Moving away is blocked while an insert is pending.
        QVERIFY(!navigator.button(NavigatorButton::Next)->isEnabled());

        // Writing through the model fills the pending record's fields but does not post it.
        QVERIFY(model->setData(model->index(2, IdColumn), "11"));
        QVERIFY(model->setData(model->index(2, NameColumn), "New item"));
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Insert); // kept until Post
        navigator.run(NavigatorButton::Post);
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);
        // Reopening reads back what Post stored, not the buffer the grid still shows.
        demo.open();
        QVERIFY(demo.dataSet.locate("NAME", "New item"));
        QCOMPARE(demo.dataSet.text("ID"), QString("11"));

        // A cancelled insert takes its row away again.
        QCOMPARE(model->rowCount(), 11);
        navigator.run(NavigatorButton::Insert);
        QCOMPARE(model->rowCount(), 12);
        navigator.run(NavigatorButton::Cancel);
        QCOMPARE(model->rowCount(), 11);
        // After Cancel, row 2 must again show the data set's own row 2, not a leftover blank.
        QCOMPARE(model->data(model->index(2, NameColumn)).toString(), demo.dataSet.text(2, NameColumn));
    }

    void navigatorButtonStates_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("enabled");
        // Buttons enabled whenever an open, browsable data set exists. Each row below adds the
        // movement and editing buttons that fit its position and mode.
        const QStringList browsing = {"Refresh", "SaveBookmark", "LocateDialog", "SearchDialog", "RecordViewDialog"};
        QTest::newRow("no data set") << "none" << QStringList();
        QTest::newRow("closed") << "closed" << QStringList();
        // At record 0, First, Prior and PriorPage have nowhere to go, so only the forward moves
        // are listed.
        QTest::newRow("first record")
            << "first" << QStringList({"Next", "NextPage", "Last", "Insert", "Delete", "Edit"}) + browsing;
        QTest::newRow("last record")
            << "last" << QStringList({"First", "PriorPage", "Prior", "Insert", "Delete", "Edit"}) + browsing;
        // While editing, only Post and Cancel and the record view stay usable; even Refresh and
        // the dialogs are off.
        QTest::newRow("editing") << "editing" << QStringList({"Post", "Cancel", "RecordViewDialog"});
        // Read-only drops Insert, Delete and Edit but keeps forward movement, since the data set
        // opens on the first record.
        QTest::newRow("read-only") << "read-only" << QStringList({"Next", "NextPage", "Last"}) + browsing;
        // An empty result still allows Insert and Refresh but gives nothing to move through, edit
        // or delete.
        QTest::newRow("empty result") << "empty" << QStringList({"Insert", "Refresh", "RecordViewDialog"});
        QTest::newRow("query by example") << "query" << QStringList();
    }
    void navigatorButtonStates()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, enabled);
        Demo demo;
        DataNavigator navigator;
        // The "none" case never attaches a data set, so every action must be disabled without one.
        if (situation != "none")
            navigator.setDataSet(&demo.dataSet);
        if (situation == "read-only")
            demo.dataSet.setReadOnly(true);
        // The "empty" case opens a query whose condition matches no row. The "closed" case
        // attaches the data set but never opens it.
        if (situation == "empty")
            demo.open(ItemsQuery + " where 1 = 0");
        else if (situation != "none" && situation != "closed")
            demo.open();
        if (situation == "last")
            demo.dataSet.last();
        if (situation == "editing")
            demo.dataSet.edit();
        if (situation == "query")
            demo.dataSet.setQueryByExample(true);
        // Updated explicitly so the check does not depend on when the navigator reacts to the data
        // set's changes.
        navigator.updateButtons();
        QStringList actual = enabledButtons(navigator);
        // Both lists are sorted, so only the set of enabled buttons is compared, not their order.
        actual.sort();
        enabled.sort();
        QCOMPARE(actual, enabled);
    }

    void navigatorActionsMoveTheDataSet()
    {
        Demo demo;
        demo.open();
        DataNavigator navigator;
        navigator.setDataSet(&demo.dataSet);
        QSignalSpy clicked(&navigator, &DataNavigator::buttonClicked);
        // Triggering the action directly must both move the data set and emit buttonClicked once.
        // NextPage moves 10 records here: 0 to 10.
        navigator.button(NavigatorButton::NextPage)->trigger();
        QCOMPARE(demo.dataSet.recNo(), 10);
        QCOMPARE(clicked.size(), 1);
        navigator.run(NavigatorButton::Next);
        QCOMPARE(demo.dataSet.recNo(), 11);
        // The bookmark holds record 11. PriorPage then goes 11 to 1, Prior goes 1 to 0, and
        // RestoreBookmark must return to 11.
        navigator.run(NavigatorButton::SaveBookmark);
        navigator.run(NavigatorButton::PriorPage);
        QCOMPARE(demo.dataSet.recNo(), 1);
        navigator.run(NavigatorButton::Prior);
        QCOMPARE(demo.dataSet.recNo(), 0);
        QVERIFY(!navigator.button(NavigatorButton::Prior)->isEnabled());
        navigator.run(NavigatorButton::RestoreBookmark);
        QCOMPARE(demo.dataSet.recNo(), 11);
        navigator.run(NavigatorButton::Last);
        // Last lands on 99, so the demo holds 100 records.
        QCOMPARE(demo.dataSet.recNo(), 99);
        navigator.run(NavigatorButton::First);
        QCOMPARE(demo.dataSet.recNo(), 0);

        // Movement buttons repeat while held: a 500 ms delay, then a step every 100 ms. Delete
        // must not repeat, so holding it cannot delete a run of records.
        QToolButton *next = navigator.toolButton(navigator.button(NavigatorButton::Next));
        QVERIFY(next->autoRepeat());
        QCOMPARE(next->autoRepeatDelay(), 500);
        QCOMPARE(next->autoRepeatInterval(), 100);
        QVERIFY(!navigator.toolButton(navigator.button(NavigatorButton::Delete))->autoRepeat());
    }

    void navigatorDeleteAsksFirst()
    {
        Demo demo;
        demo.open();
        DataNavigator navigator;
        navigator.setDataSet(&demo.dataSet);
        demo.dataSet.setRecNo(4);
        // The queued reply answers the confirmation. Cancel must leave record 4 ("Item 5") in
        // place, and exactly one prompt must be shown.
        m_messages.replies = {QMessageBox::Cancel};
        navigator.run(NavigatorButton::Delete);
        QCOMPARE(m_messages.shown.size(), 1);
        demo.open();
        QCOMPARE(demo.dataSet.text(4, NameColumn), QString("Item 5"));

        demo.dataSet.setRecNo(4);
        // With Ok the record is deleted, so after reopening the next record, "Item 6", takes index
        // 4.
        m_messages.replies = {QMessageBox::Ok};
        navigator.run(NavigatorButton::Delete);
        demo.open();
        QCOMPARE(demo.dataSet.text(4, NameColumn), QString("Item 6"));
    }

    void navigatorLayoutPerHost()
    {
        // The workbench's button row: standard and custom buttons mixed, in its order.
        DataNavigator navigator(QList<NavigatorButton>{});
        // The navigator is built with no buttons, and actions() must list them in the order they
        // were added, custom ones included.
        for (NavigatorButton button : {NavigatorButton::First, NavigatorButton::PriorPage, NavigatorButton::Prior,
                                       NavigatorButton::Next, NavigatorButton::NextPage, NavigatorButton::Last})
            navigator.addButton(button);
        NavigatorCustomButton *recordView =
            navigator.addCustomButton("wwDBNavRecordViewBtn", "Toggle Form View", NavigatorImage::RecordViewOff);
        navigator.addCustomButton("wwNavEnterQueryBtn", "Enter/Cancel Query", NavigatorImage::EnterQueryOff);
        navigator.addButton(NavigatorButton::Insert);
        QStringList names;
        for (QAction *action : navigator.actions())
            names << action->objectName();
        QCOMPARE(names, QStringList({"First", "PriorPage", "Prior", "Next", "NextPage", "Last", "wwDBNavRecordViewBtn",
                                     "wwNavEnterQueryBtn", "Insert"}));
        // Standard buttons get their hints from the navigator itself; custom ones keep the hint
        // the host passed.
        QCOMPARE(navigator.button(NavigatorButton::PriorPage)->toolTip(), QString("Move backward 10 records"));
        QCOMPARE(navigator.button(NavigatorButton::Insert)->toolTip(), QString("Insert new record"));
        QCOMPARE(navigator.customButton("wwDBNavRecordViewBtn"), recordView);
        QCOMPARE(recordView->toolTip(), QString("Toggle Form View"));
        // Refresh was never added, so button() returns null for it.
        QVERIFY(!navigator.button(NavigatorButton::Refresh));

        // Custom buttons belong to the host: the navigator leaves their state alone.
        recordView->setEnabled(true);
        recordView->setButtonImage(NavigatorImage::RecordView);
        // updateButtons() leaves custom buttons alone. The host's enabled state and image must
        // survive it.
        navigator.updateButtons();
        QVERIFY(recordView->isEnabled());
        QCOMPARE(recordView->buttonImage(), NavigatorImage::RecordView);

        // A host hint replaces the standard hint of that button.
        navigator.setButtonHint(NavigatorButton::Insert, "Insert Query");
        QCOMPARE(navigator.button(NavigatorButton::Insert)->toolTip(), QString("Insert Query"));
    }

    void navigatorImagesCoverTheHostIndexes()
    {
        // Every listed host index must have a picture that renders at 16x16. The index is printed
        // when one is missing.
        for (int index : {5, 6, 8, 9, 10, 11, 20, 21, 48, 49, 50, 51, 52, 53}) {
            QVERIFY2(hasNavigatorImage(index), qPrintable(QString::number(index)));
            QVERIFY(!navigatorImage(index).pixmap(16, 16).isNull());
        }
        // Each standard button's image index must also resolve.
        for (NavigatorButton button : allNavigatorButtons())
            QVERIFY(hasNavigatorImage(navigatorButtonImage(button)));
        // An enabled picture and its disabled twin differ.
        QVERIFY(navigatorImage(51).pixmap(16).toImage() != navigatorImage(50).pixmap(16).toImage());
        // An unknown index reports no image, yet navigatorImage() still returns a drawable face.
        QVERIFY(!hasNavigatorImage(999));
        QVERIFY(!navigatorImage(999).isNull()); // still a button face
    }

    void locateDialog()
    {
        Demo demo;
        demo.open();
        LocateDialog dialog(&demo.dataSet);
        // The dialog's widgets are found by object name and filled in the way a user would fill
        // them.
        dialog.findChild<QComboBox *>("fieldCombo")->setCurrentText("NAME");
        dialog.findChild<QLineEdit *>("valueEdit")->setText("item 42");
        // "item 42" matches "Item 42" at zero-based record 41.
        QVERIFY(dialog.locateFirst()); // exact, without regard to case
        QCOMPARE(demo.dataSet.recNo(), 41);

        dialog.findChild<QComboBox *>("matchCombo")->setCurrentIndex(2); // anywhere
        // Matching anywhere, "m 7" first finds "Item 7" at record 6. The next hit is "Item 70" at
        // 69, since no name between them contains "m 7".
        dialog.findChild<QLineEdit *>("valueEdit")->setText("m 7");
        QVERIFY(dialog.locateFirst());
        QCOMPARE(demo.dataSet.recNo(), 6);
        QVERIFY(dialog.locateNext());
        QCOMPARE(demo.dataSet.recNo(), 69);
        QVERIFY(m_messages.shown.isEmpty());

        dialog.findChild<QLineEdit *>("valueEdit")->setText("nothing like it");
        // A failed locate keeps the current record at 69 and reports the miss through exactly one
        // message.
        QVERIFY(!dialog.locateFirst());
        QCOMPARE(demo.dataSet.recNo(), 69);
        QCOMPARE(m_messages.shown.size(), 1);
    }

    void searchDialogFindsAsYouType()
    {
        Demo demo;
        demo.open();
        SearchDialog dialog(&demo.dataSet);
        dialog.setField(NameColumn);
        // Typing moves at once to the first name starting with "item 5": "Item 5" at record 4.
        // searchNext() then reaches "Item 50" at 49.
        dialog.setSearchText("item 5");
        QCOMPARE(demo.dataSet.recNo(), 4);
        QVERIFY(dialog.searchNext());
        QCOMPARE(demo.dataSet.recNo(), 49); // Item 50, fetched on the way
        dialog.setSearchText("item 99");
        QCOMPARE(demo.dataSet.recNo(), 98);
        // No name after "Item 99" matches, so searchNext() fails and shows one message.
        QVERIFY(!dialog.searchNext());
        QCOMPARE(m_messages.shown.size(), 1);
        dialog.setSearchText("zzz"); // typing a miss shows no message box
        QCOMPARE(m_messages.shown.size(), 1);
    }

private:
    RecordingMessageService m_messages;
};

QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"
