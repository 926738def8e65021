/*
 * Exercises the data grid and its item model against a demo database. Each slot opens a Demo data
 * set and binds a DataSetModel to it, either directly or through a DataGrid. The slots then check
 * row fetching in buffers of 25, row and highlight colours, column widths, query-by-example, cell
 * editing and the current record the grid and data set share. init installs a fresh
 * RecordingMessageService before every slot and cleanup removes it, so a slot can inspect
 * m_messages. The QTRY_ checks wait for work that the view or model finishes on a later event-loop
 * turn.
 */
#include "DemoFolder.h"

#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataSetModel.h"

#include "widgets/Colors.h"
#include "widgets/Messages.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <thread>

using namespace vandrel;

namespace {
// Loads the whole result: each fetchMore appends one buffer, and the loop stops only once
// canFetchMore reports nothing left.
void fetchEverything(DataSetModel &model)
{
    while (model.canFetchMore({}))
        model.fetchMore({});
}

// Reads the colour actually painted in a cell by grabbing the viewport as an image. The
// coordinates come from the view's own row and column positions, so the row must be on screen.
QColor pixelOfCell(DataGrid &grid, int row, int column)
{
    const QImage image = grid.viewport()->grab().toImage();
    // Right part of the cell, clear of the left-aligned text, the grid line and the
    // focus frame.
    const int x = grid.columnViewportPosition(column) + grid.columnWidth(column) * 3 / 4;
    const int y = grid.rowViewportPosition(row) + grid.rowHeight(row) / 2;
    return image.pixelColor(x, y);
}
} // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    // Runs before each slot: resetting the service keeps messages from an earlier slot out of
    // m_messages.shown. The service is registered by address, which stays valid because m_messages
    // is a member of the test object.
    void init()
    {
        m_messages = RecordingMessageService();
        setMessageService(&m_messages);
    }
    // Unregisters after each slot, so the global setting no longer points at this test's service.
    void cleanup() { setMessageService(nullptr); }

    // The model starts with one buffer of 25 rows, and each fetchMore appends the next 25 (25, 50,
    // 75, 100) with one rowsInserted per buffer. The default Demo holds 100 items, so the later
    // fetches that find the end add no rows and emit no insertion.
    void modelFetchesOneBufferAtATime()
    {
        Demo demo;
        QVERIFY(demo.folder.isValid());
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(NameColumn, Qt::Horizontal).toString(), QString("NAME"));
        QCOMPARE(model.rowCount(), 25);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        for (int expected : {50, 75, 100}) {
            QVERIFY(model.canFetchMore({}));
            model.fetchMore({});
            QCOMPARE(model.rowCount(), expected);
        }
        // The data set learns that the result has ended only by asking once more.
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 100);
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(model.data(model.index(99, NameColumn)).toString(), QString("Item 100"));
        // A cell's display text is the data set's own text for that field, so the price matches
        // DataSet::text exactly.
        QCOMPARE(model.data(model.index(0, PriceColumn)).toString(), demo.dataSet.text(0, PriceColumn));
    }

    void viewFetchesOnlyWhatItScrollsTo()
    {
        // With 1000 rows, each scroll to the bottom pulls in exactly one more buffer. A
        // recordCount of 75 shows the data set read no further than the view asked.
        Demo demo(1000);
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        QVERIFY(showGrid(grid));
        QCOMPARE(grid.model()->rowCount(), 25); // a screenful needs no more
        grid.scrollToBottom();
        // The fetch happens as the view reacts to the scroll, so the count is polled.
        QTRY_COMPARE(grid.model()->rowCount(), 50);
        grid.scrollToBottom();
        QTRY_COMPARE(grid.model()->rowCount(), 75);
        QCOMPARE(demo.dataSet.recordCount(), 75);
    }

    // The model's shape follows the data set's state: closed gives 0 rows and 0 columns, opening
    // fills the first buffer, and binding another data set stops the first from driving the model.
    void modelFollowsOpenCloseAndRebinding()
    {
        Demo demo;
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        demo.open();
        QCOMPARE(model.rowCount(), 25);
        demo.dataSet.close();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);

        // A second data set on the same session with a three-row result of one ID column.
        vdb::DataSet other;
        other.setSession(&demo.session);
        other.setSqlText("select ID from DEMO.ITEMS where ID <= 3");
        other.open();
        model.setDataSet(&other);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 1);
        demo.open(); // the old data set no longer drives the model
        QCOMPARE(model.rowCount(), 3);
    }

    // Opening from another thread reaches the model only through the event loop: the worker has
    // finished and joined, yet the model stays empty until QTRY_COMPARE spins the loop.
    void openInAWorkerThreadReachesTheModelQueued()
    {
        Demo demo;
        demo.dataSet.setSqlText(ItemsQuery);
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        // Marked thread-safe before the worker uses the session.
        demo.session.setThreadSafe(true);
        std::thread worker([&] { demo.dataSet.open(); });
        worker.join();
        QCOMPARE(model.rowCount(), 0); // nothing arrives until the window's loop runs
        QTRY_COMPARE(model.rowCount(), 25);
        QCOMPARE(model.columnCount(), 4);
    }

    // Row colours alternate by position on screen, not by record. With record 0 at the top, record
    // 1 is yellow and record 2 white; after scrolling one row, record 1 is the first visible row
    // and the pattern swaps.
    void rowColoursFollowTheScreen()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        QVERIFY(showGrid(grid));
        // Both row colours are stored as BGR values and converted for comparison with QColor.
        const QColor white = colorFromBgr(DataGrid::EvenRowColor);
        const QColor yellow = colorFromBgr(DataGrid::OddRowColor);
        QCOMPARE(yellow, QColor(255, 255, 192));
        QAbstractItemModel *model = grid.model();
        QCOMPARE(grid.cellColors(model->index(1, NameColumn), false).background, yellow);
        QCOMPARE(pixelOfCell(grid, 1, NameColumn), yellow);
        QCOMPARE(pixelOfCell(grid, 2, NameColumn), white);

        // Scrolling by one step emits topRowChanged once, carrying the new top row, 1.
        QSignalSpy topRow(&grid, &DataGrid::topRowChanged);
        grid.verticalScrollBar()->setValue(1);
        QCOMPARE(topRow.size(), 1);
        QCOMPARE(topRow.first().first().toInt(), 1);
        // The record that was yellow is now the first row on screen: white.
        QCOMPARE(grid.cellColors(model->index(1, NameColumn), false).background, white);
        QCOMPARE(grid.cellColors(model->index(2, NameColumn), false).background, yellow);
        // cellColors answers at once, but the repaint comes on a later turn, hence the polled
        // pixel.
        QTRY_COMPARE(pixelOfCell(grid, 1, NameColumn), white);
        QCOMPARE(pixelOfCell(grid, 2, NameColumn), yellow);
    }

    void highlightedCellColours()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        QVERIFY(showGrid(grid));
        const QModelIndex cell = grid.model()->index(3, NameColumn);
        grid.setCurrentIndex(cell);
        // The highlight flag asks for the current-cell colours; the painted pixel is checked as
        // well as the returned pair.
        const DataGrid::CellColors colors = grid.cellColors(cell, true);
        QCOMPARE(colors.background, QColor(0, 0, 255)); // $FF0000
        QCOMPARE(colors.foreground, QColor(0, 255, 192)); // $C0FF00
        QTRY_COMPARE(pixelOfCell(grid, 3, NameColumn), QColor(0, 0, 255));
        grid.clearFocus(); // the highlight stays without the focus
        QTRY_COMPARE(pixelOfCell(grid, 3, NameColumn), QColor(0, 0, 255));
    }

    void fontColourForQueryMode()
    {
        DataGrid grid;
        QCOMPARE(grid.fontColor(), colorFromBgr(ColorWindowText));
        grid.setFontColor(colorFromBgr(255));
        // colorFromBgr takes blue in the high byte, so 255 lands in the red channel.
        QCOMPARE(grid.cellColors(QModelIndex(), false).foreground, QColor(255, 0, 0));
        // An invalid QColor brings the font colour back to the default window-text colour.
        grid.setFontColor(QColor());
        QCOMPARE(grid.fontColor(), colorFromBgr(ColorWindowText));
    }

    // Field display widths, in characters, become column widths in pixels through
    // pixelsForCharacters, and an invisible field becomes a hidden column. OWNER has 5 characters,
    // so 5 + 2 = 7; OBJECT_NAME has 11, so 13.
    void displayWidthsSizeTheColumns()
    {
        Demo demo;
        demo.dataSet.setSqlText("select OWNER, OBJECT_NAME, NAME from DEMO.ITEMS");
        demo.dataSet.open();
        // As a completion handler does: each column as wide as its name plus two.
        for (int column = 0; column < demo.dataSet.fieldCount(); ++column)
            demo.dataSet.fieldDef(column).displayWidth = int(demo.dataSet.fieldDef(column).name.size()) + 2;
        demo.dataSet.fieldDef(2).visible = false;
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        DataSetModel *model = grid.dataSetModel();
        QCOMPARE(model->displayWidth(0), 7);
        QCOMPARE(model->displayWidth(1), 13);
        QCOMPARE(grid.columnWidth(0), grid.pixelsForCharacters(7));
        QCOMPARE(grid.columnWidth(1), grid.pixelsForCharacters(13));
        QVERIFY(grid.isColumnHidden(2));
        // A width changed through the model resizes the grid's column at once, without rebinding.
        model->setDisplayWidth(1, 35);
        QCOMPARE(grid.columnWidth(1), grid.pixelsForCharacters(35));

        // Zero means no width is set. The model's own choice is checked only to lie between the
        // name plus two (7) and 40.
        demo.dataSet.fieldDef(0).displayWidth = 0; // no width set: the model picks one
        QVERIFY(model->displayWidth(0) >= 7);
        QVERIFY(model->displayWidth(0) <= 40);
    }

    // Header clicks emit titleButtonClicked with the section's column only while title buttons are
    // on. The click after setTitleButtons(false) leaves the count at 1.
    void titleButtonsIndicatorAndRowSelect()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        QVERIFY(showGrid(grid));
        QSignalSpy titles(&grid, &DataGrid::titleButtonClicked);
        QHeaderView *header = grid.horizontalHeader();
        // A point 5 pixels inside the NAME section's left edge, halfway down the header.
        const QPoint onName(header->sectionViewportPosition(NameColumn) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onName);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.first().first().toInt(), NameColumn);
        grid.setTitleButtons(false);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onName);
        QCOMPARE(titles.size(), 1);

        QSignalSpy indicator(&grid, &DataGrid::indicatorButtonClicked);
        // Checked for a real width first, so the click below lands on a laid-out button.
        QVERIFY(grid.indicatorButton()->geometry().width() > 0);
        QTest::mouseClick(grid.indicatorButton(), Qt::LeftButton);
        QCOMPARE(indicator.size(), 1);

        // Twice toggled returns to cell selection.
        grid.setRowSelect(true);
        // In row-select mode, setting the current cell selects the whole row: one index per
        // column.
        grid.setCurrentIndex(grid.model()->index(4, NameColumn));
        QCOMPARE(grid.selectionModel()->selectedIndexes().size(), grid.model()->columnCount());
        grid.setRowSelect(false);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectItems);
        grid.setCurrentIndex(grid.model()->index(5, NameColumn));
        QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 1);
    }

    // The grid and the data set share one current record. Row 6 on the grid sets recNo 6; moving
    // the data set by 10 puts the grid on row 16; last fetches all 100 rows and lands the grid on
    // row 99.
    void gridAndDataSetShareTheCurrentRecord()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        QVERIFY(showGrid(grid));
        grid.setCurrentIndex(grid.model()->index(6, NameColumn));
        QCOMPARE(demo.dataSet.recNo(), 6);
        demo.dataSet.moveBy(10);
        QCOMPARE(grid.currentIndex().row(), 16);
        demo.dataSet.last(); // fetches the rest: the grid learns of the rows and follows
        QCOMPARE(grid.model()->rowCount(), 100);
        QCOMPARE(grid.currentIndex().row(), 99);
    }

    // In query mode the model shows one empty, editable row. Text set there is stored as the data
    // set's query value for that field, and executeQuery runs the query and leaves query mode.
    void queryByExample()
    {
        Demo demo;
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        model.setQueryMode(true);
        QVERIFY(model.queryMode());
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, NameColumn)).toString(), QString());
        QVERIFY(model.flags(model.index(0, NameColumn)) & Qt::ItemIsEditable);
        QVERIFY(model.setData(model.index(0, NameColumn), "Item 1%"));
        QCOMPARE(demo.dataSet.queryValue(NameColumn), QString("Item 1%"));
        QCOMPARE(model.data(model.index(0, NameColumn)).toString(), QString("Item 1%"));

        model.executeQuery();
        QVERIFY(!model.queryMode());
        // The new result also arrives in buffers, so it is drained before counting.
        fetchEverything(model);
        QCOMPARE(model.rowCount(), 12); // Item 1, Item 10 to 19, Item 100
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY(model.data(model.index(row, NameColumn)).toString().startsWith("Item 1"));
    }

    // Leaving query mode without executing keeps the open result's 25 rows. executeQuery outside
    // query mode then throws vdb::DatabaseError.
    void leavingQueryModeKeepsTheResult()
    {
        Demo demo;
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        model.setQueryMode(true);
        model.setQueryMode(false);
        QCOMPARE(model.rowCount(), 25);
        QVERIFY_THROWS_EXCEPTION(vdb::DatabaseError, model.executeQuery());
    }

    // setData posts each edit at once and leaves the data set in Browse. A value PRICE cannot take
    // makes setData return false and reaches the error handler with a message naming both the
    // value and the field, still in Browse. After reopening, the rename is still there and model
    // and data set agree on the price.
    void cellEditsArePosted()
    {
        Demo demo;
        demo.open();
        QVERIFY(demo.dataSet.canModify());
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        QStringList errors;
        // Collects each error's text for the checks below.
        model.setErrorHandler([&](const std::exception &error) { errors << QString::fromLocal8Bit(error.what()); });
        QVERIFY(model.setData(model.index(2, NameColumn), "Renamed"));
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);
        QCOMPARE(model.data(model.index(2, NameColumn)).toString(), QString("Renamed"));

        QVERIFY(!model.setData(model.index(2, PriceColumn), "abc"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("abc") && errors[0].contains("PRICE"), qPrintable(errors[0]));
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);

        demo.open();
        QCOMPARE(model.data(model.index(2, NameColumn)).toString(), QString("Renamed"));
        QCOMPARE(model.data(model.index(2, PriceColumn)).toString(), demo.dataSet.text(2, PriceColumn));
    }

    // Typing into the cell's editor and pressing Return commits through the model and posts
    // without any message. The reopened data set then reads the new name.
    void typingIntoTheGridPostsTheCell()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        QVERIFY(showGrid(grid));
        const QModelIndex cell = grid.model()->index(5, NameColumn);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // The editor is a QLineEdit child of the viewport; selectAll makes the typed text replace
        // the old name.
        auto *editor = grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Typed in");
        QTest::keyClick(editor, Qt::Key_Return); // the view commits on its next turn
        QTRY_COMPARE(grid.model()->data(cell).toString(), QString("Typed in"));
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);
        QVERIFY(m_messages.shown.isEmpty());
        demo.open();
        QCOMPARE(demo.dataSet.text(5, NameColumn), QString("Typed in"));
    }

    // A number the grid shows rounded or with an exponent: Enter on it unchanged writes
    // nothing, and an edit starts from the value the database holds (compared exactly,
    // as another session reads it back).
    void numberEditStartsFromTheStoredValue_data()
    {
        QTest::addColumn<QString>("stored"); // an expression the database computes
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("editText");
        QTest::newRow("0.1 + 0.2") << "0.1 + 0.2" << "0.3" << "0.30000000000000004";
        // The grid shows 15 threes after the point, while the editor offers 16.
        QTest::newRow("seventeen digits") << "1 / 3.0" << "0.333333333333333" << "0.3333333333333333";
        // Shown with an exponent, but edited in plain decimal to 30 places.
        QTest::newRow("tiny") << "1e-30" << "1e-30" << "0.000000000000000000000000000001";
    }
    // Stores a computed price for ID 3, checks the grid's rounded display, then edits the cell
    // twice. Return on unchanged text must leave the stored double exactly equal. Replacing the
    // last digit with 9 must store exactly the double the edited text parses to, as a second
    // session reads it.
    void numberEditStartsFromTheStoredValue()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, editText);
        Demo demo;
        demo.session.execute(QStringLiteral("update DEMO.ITEMS set PRICE = %1 where ID = 3").arg(stored));
        demo.session.commit();
        // Ordered by ID so row 2 holds the item with ID 3 updated above.
        demo.open(ItemsQuery + QStringLiteral(" order by ID"));
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        QVERIFY(showGrid(grid));
        const QModelIndex cell = grid.model()->index(2, PriceColumn);
        QCOMPARE(cell.data().toString(), shown);

        // A separate session reads the committed value, so the checks see the database rather than
        // the grid's data set.
        vdb::Session other;
        other.setLogon({QStringLiteral("DEMO"), QStringLiteral("demo"), demo.folder.path()});
        other.connect();
        const auto storedPrice = [&] {
            vdb::DataSet check;
            check.setSession(&other);
            check.setSqlText(QStringLiteral("select PRICE from DEMO.ITEMS where ID = 3"));
            check.open();
            return check.value(0, 0).toDouble();
        };
        const double before = storedPrice();
        // Opens the cell's editor, changes its last digit to `last` (none: leaves it), and
        // presses Enter.
        const auto editCell = [&](QChar last) {
            grid.setCurrentIndex(cell);
            grid.edit(cell);
            auto *editor = grid.viewport()->findChild<QLineEdit *>();
            QVERIFY(editor);
            QCOMPARE(editor->text(), editText);
            if (!last.isNull()) {
                editor->end(false);
                QTest::keyClick(editor, Qt::Key_Backspace);
                QTest::keyClicks(editor, QString(last));
            }
            QTest::keyClick(editor, Qt::Key_Return);
            // The editor disappearing marks the commit as finished.
            QTRY_VERIFY(!grid.viewport()->findChild<QLineEdit *>());
            // On failure prints the first message's text; value(0) yields an empty entry when the
            // list is empty.
            QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.shown.value(0).text));
        };
        editCell(QChar());
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);
        QVERIFY2(storedPrice() == before, qPrintable(QString::number(storedPrice(), 'g', 17)));

        editCell(u'9');
        const double edited = (editText.chopped(1) + u'9').toDouble();
        QVERIFY(edited != before);
        QVERIFY2(storedPrice() == edited, qPrintable(QString::number(storedPrice(), 'g', 17)));
    }

    // A read-only data set gives non-editable cells: flags lack ItemIsEditable and setData is
    // refused.
    void readOnlyCellsAreNotEditable()
    {
        Demo demo;
        demo.dataSet.setReadOnly(true);
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        QVERIFY(!(model.flags(model.index(0, NameColumn)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, NameColumn), "x"));
    }

private:
    // Reset in init and registered as the message service for each slot.
    RecordingMessageService m_messages;
};

// Creates the application object the widget tests need and runs each private slot in turn.
QTEST_MAIN(TestGrid)
#include "test_grid.moc"
