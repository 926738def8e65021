/*
 * Exercises the data-aware widgets against a real demo database. Each test builds a fresh Demo,
 * usually opens ItemsQuery, and binds a DataSetModel, DataGrid, RecordView, DataNavigator or
 * dialog to the data set. The checks follow data both ways. Model row counts grow one fetch buffer
 * at a time, and grid and record view follow the data set's current record. Edits go through the
 * model into the data set and are posted and committed, so reopening shows them. Before each test,
 * init installs a RecordingMessageService so message boxes are recorded and answered from its
 * replies; cleanup removes it.
 */
#include "DemoFolder.h"

#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/LocateDialog.h"
#include "dbwidgets/NavigatorImages.h"
#include "dbwidgets/RecordView.h"
#include "dbwidgets/SearchDialog.h"

#include "core/Colors.h"
#include "core/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <thread>

using namespace vandrel;

namespace {
// Column 0 is ROWID, so the ID, NAME and PRICE columns of ITEMS sit at model columns 1 to 3.
const QString ItemsQuery = QStringLiteral("select ROWID, ID, NAME, PRICE from DEMO.ITEMS");
constexpr int IdColumn = 1;
constexpr int NameColumn = 2;
constexpr int PriceColumn = 3;

// A session on a fresh demo folder and a data set on it with a fetch buffer of 25 rows.
struct Demo {
    // Logs on as DEMO with the folder path as the database alias. Commit on post is why a reopened
    // data set shows edits made through the model.
    explicit Demo(int rows = 100) : folder(rows)
    {
        session.setLogon({QStringLiteral("DEMO"), QStringLiteral("demo"), folder.path()});
        session.connect();
        dataSet.setSession(&session);
        dataSet.setFetchBuffer(25);
        dataSet.setCommitOnPost(true);
    }
    void open(const QString &sql = ItemsQuery)
    {
        dataSet.close();
        dataSet.setSqlText(sql);
        dataSet.open();
    }
    DemoFolder folder;
    vdb::Session session;
    vdb::DataSet dataSet;
};

// Keeps asking until the model reports no more rows. The last request is the one that tells the
// data set its result has ended.
void fetchEverything(DataSetModel &model)
{
    while (model.canFetchMore({}))
        model.fetchMore({});
}

// Grabs the whole viewport and samples one pixel. A column at x 200 that is 100 px wide is sampled
// at x 275, halfway down the row.
QColor pixelOfCell(DataGrid &grid, int row, int column)
{
    const QImage image = grid.viewport()->grab().toImage();
    // Right part of the cell, clear of the left-aligned text, the grid line and the
    // focus frame.
    const int x = grid.columnViewportPosition(column) + grid.columnWidth(column) * 3 / 4;
    const int y = grid.rowViewportPosition(row) + grid.rowHeight(row) / 2;
    return image.pixelColor(x, y);
}

// button returns null for buttons this navigator does not carry, so only buttons that are present
// and enabled are named.
QStringList enabledButtons(const DataNavigator &navigator)
{
    QStringList names;
    for (NavigatorButton button : allNavigatorButtons())
        if (QAction *action = navigator.button(button); action && action->isEnabled())
            names << navigatorButtonName(button);
    return names;
}

// Shows the grid at 900 by 300 pixels, and records a test failure if the window is never exposed.
void showGrid(DataGrid &grid)
{
    grid.resize(900, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}
} // namespace

class TestDbWidgets : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh service per test, so the shown list and replies start empty.
        m_messages = RecordingMessageService();
        setMessageService(&m_messages);
    }
    void cleanup() { setMessageService(nullptr); }

    void modelFetchesOneBufferAtATime()
    {
        Demo demo;
        QVERIFY(demo.folder.isValid());
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(NameColumn, Qt::Horizontal).toString(), QString("NAME"));
        // Opening fetches only the first buffer of 25 rows.
        QCOMPARE(model.rowCount(), 25);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Each fetchMore adds exactly one buffer of 25 rows.
        for (int expected : {50, 75, 100}) {
            QVERIFY(model.canFetchMore({}));
            model.fetchMore({});
            QCOMPARE(model.rowCount(), expected);
        }
        // The data set learns that the result has ended only by asking once more.
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 100);
        // Only the three fetches that added rows emit rowsInserted; the final call that finds the
        // end adds nothing.
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(model.data(model.index(99, NameColumn)).toString(), QString("Item 100"));
        // The model shows the same text the data set formats for the cell.
        QCOMPARE(model.data(model.index(0, PriceColumn)).toString(), demo.dataSet.text(0, PriceColumn));
    }

    void viewFetchesOnlyWhatItScrollsTo()
    {
        // With 1000 rows, the bottom of the first 25 is not the end of the result.
        Demo demo(1000);
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        showGrid(grid);
        QCOMPARE(grid.model()->rowCount(), 25); // a screenful needs no more
        // Reaching the bottom makes the view ask for one more buffer; QTRY lets the event loop
        // deliver that request.
        grid.scrollToBottom();
        QTRY_COMPARE(grid.model()->rowCount(), 50);
        grid.scrollToBottom();
        QTRY_COMPARE(grid.model()->rowCount(), 75);
        // The data set itself holds only the 75 rows the view scrolled to.
        QCOMPARE(demo.dataSet.recordCount(), 75);
    }

    void modelFollowsOpenCloseAndRebinding()
    {
        Demo demo;
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        // Bound to a closed data set, the model has neither rows nor columns.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        demo.open();
        QCOMPARE(model.rowCount(), 25);
        demo.dataSet.close();
        // Closing the data set empties the model again.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);

        vdb::DataSet other;
        other.setSession(&demo.session);
        other.setSqlText("select ID from DEMO.ITEMS where ID <= 3");
        other.open();
        // Rebinding detaches the model from the first data set.
        model.setDataSet(&other);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 1);
        demo.open(); // the old data set no longer drives the model
        QCOMPARE(model.rowCount(), 3);
    }

    void openInAWorkerThreadReachesTheModelQueued()
    {
        Demo demo;
        demo.dataSet.setSqlText(ItemsQuery);
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        // The session is made thread-safe before any call on it from another thread.
        demo.session.setThreadSafe(true);
        // open runs on the worker, so the model's notifications must cross threads queued.
        std::thread worker([&] { demo.dataSet.open(); });
        worker.join();
        QCOMPARE(model.rowCount(), 0); // nothing arrives until the window's loop runs
        // QTRY spins the event loop, which delivers the queued reset.
        QTRY_COMPARE(model.rowCount(), 25);
        QCOMPARE(model.columnCount(), 4);
    }

    void rowColoursFollowTheScreen()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        showGrid(grid);
        // Colours are stored as BGR values; colorFromBgr turns them into QColor.
        const QColor white = colorFromBgr(DataGrid::EvenRowColor);
        const QColor yellow = colorFromBgr(DataGrid::OddRowColor);
        QCOMPARE(yellow, QColor(255, 255, 192));
        QAbstractItemModel *model = grid.model();
        // Record 1 is the second row on screen, so it gets the odd-row colour.
        QCOMPARE(grid.cellColors(model->index(1, NameColumn), false).background, yellow);
        QCOMPARE(pixelOfCell(grid, 1, NameColumn), yellow);
        QCOMPARE(pixelOfCell(grid, 2, NameColumn), white);

        QSignalSpy topRow(&grid, &DataGrid::topRowChanged);
        // Scrolling down one row makes record 1 the top row on screen.
        grid.verticalScrollBar()->setValue(1);
        QCOMPARE(topRow.size(), 1);
        QCOMPARE(topRow.first().first().toInt(), 1);
        // The record that was yellow is now the first row on screen: white.
        QCOMPARE(grid.cellColors(model->index(1, NameColumn), false).background, white);
        // Colours follow the screen row rather than the record. Record 2 is now screen row 1, so
        // it is yellow.
        QCOMPARE(grid.cellColors(model->index(2, NameColumn), false).background, yellow);
        // The repaint happens later, so the pixel is polled.
        QTRY_COMPARE(pixelOfCell(grid, 1, NameColumn), white);
        QCOMPARE(pixelOfCell(grid, 2, NameColumn), yellow);
    }

    void highlightedCellColours()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        showGrid(grid);
        const QModelIndex cell = grid.model()->index(3, NameColumn);
        grid.setCurrentIndex(cell);
        // The second argument asks for the highlighted colours of the current cell.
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
        // The value 255 must come out as pure red in QColor terms, QColor(255, 0, 0).
        grid.setFontColor(colorFromBgr(255));
        QCOMPARE(grid.cellColors(QModelIndex(), false).foreground, QColor(255, 0, 0));
        // An invalid QColor restores the default window-text colour.
        grid.setFontColor(QColor());
        QCOMPARE(grid.fontColor(), colorFromBgr(ColorWindowText));
    }

    void displayWidthsSizeTheColumns()
    {
        Demo demo;
        demo.dataSet.setSqlText("select OWNER, OBJECT_NAME, NAME from DEMO.ITEMS");
        demo.dataSet.open();
        // As a completion handler does: each column as wide as its name plus two.
        for (int column = 0; column < demo.dataSet.fieldCount(); ++column)
            demo.dataSet.fieldDef(column).displayWidth = int(demo.dataSet.fieldDef(column).name.size()) + 2;
        // The NAME field is hidden, so the grid hides column 2.
        demo.dataSet.fieldDef(2).visible = false;
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        DataSetModel *model = grid.dataSetModel();
        // OWNER has 5 letters plus 2, giving 7; OBJECT_NAME has 11 plus 2, giving 13.
        QCOMPARE(model->displayWidth(0), 7);
        QCOMPARE(model->displayWidth(1), 13);
        // The grid turns character widths into pixels with its own font metrics.
        QCOMPARE(grid.columnWidth(0), grid.pixelsForCharacters(7));
        QCOMPARE(grid.columnWidth(1), grid.pixelsForCharacters(13));
        QVERIFY(grid.isColumnHidden(2));
        // A width set through the model resizes the grid's column at once.
        model->setDisplayWidth(1, 35);
        QCOMPARE(grid.columnWidth(1), grid.pixelsForCharacters(35));

        demo.dataSet.fieldDef(0).displayWidth = 0; // no width set: the model picks one
        // The width the model picks for OWNER lies between 7 and 40 characters.
        QVERIFY(model->displayWidth(0) >= 7);
        QVERIFY(model->displayWidth(0) <= 40);
    }

    void titleButtonsIndicatorAndRowSelect()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        showGrid(grid);
        QSignalSpy titles(&grid, &DataGrid::titleButtonClicked);
        QHeaderView *header = grid.horizontalHeader();
        // Clicks 5 px inside the NAME header section.
        const QPoint onName(header->sectionViewportPosition(NameColumn) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onName);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.first().first().toInt(), NameColumn);
        // With title buttons off, header clicks emit no titleButtonClicked.
        grid.setTitleButtons(false);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onName);
        QCOMPARE(titles.size(), 1);

        QSignalSpy indicator(&grid, &DataGrid::indicatorButtonClicked);
        // The indicator button must have a visible width before it can be clicked.
        QVERIFY(grid.indicatorButton()->geometry().width() > 0);
        QTest::mouseClick(grid.indicatorButton(), Qt::LeftButton);
        QCOMPARE(indicator.size(), 1);

        // Twice toggled returns to cell selection.
        grid.setRowSelect(true);
        grid.setCurrentIndex(grid.model()->index(4, NameColumn));
        // In row select, choosing one cell selects every column of that row.
        QCOMPARE(grid.selectionModel()->selectedIndexes().size(), grid.model()->columnCount());
        grid.setRowSelect(false);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectItems);
        grid.setCurrentIndex(grid.model()->index(5, NameColumn));
        // Back in cell selection, only the chosen cell is selected.
        QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 1);
    }

    void gridAndDataSetShareTheCurrentRecord()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        showGrid(grid);
        grid.setCurrentIndex(grid.model()->index(6, NameColumn));
        // Moving the grid's current cell moves the data set to the same record.
        QCOMPARE(demo.dataSet.recNo(), 6);
        demo.dataSet.moveBy(10);
        // Moving the data set by 10 from record 6 moves the grid's current row to 16.
        QCOMPARE(grid.currentIndex().row(), 16);
        demo.dataSet.last(); // fetches the rest: the grid learns of the rows and follows
        QCOMPARE(grid.model()->rowCount(), 100);
        QCOMPARE(grid.currentIndex().row(), 99);
    }

    void queryByExample()
    {
        Demo demo;
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        // Query mode replaces the rows with a single empty, editable row for entering conditions.
        model.setQueryMode(true);
        QVERIFY(model.queryMode());
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, NameColumn)).toString(), QString());
        QVERIFY(model.flags(model.index(0, NameColumn)) & Qt::ItemIsEditable);
        // A value typed into the query row becomes the data set's query value; % is a wildcard
        // here.
        QVERIFY(model.setData(model.index(0, NameColumn), "Item 1%"));
        QCOMPARE(demo.dataSet.queryValue(NameColumn), QString("Item 1%"));
        QCOMPARE(model.data(model.index(0, NameColumn)).toString(), QString("Item 1%"));

        // Running the query also leaves query mode.
        model.executeQuery();
        QVERIFY(!model.queryMode());
        fetchEverything(model);
        QCOMPARE(model.rowCount(), 12); // Item 1, Item 10 to 19, Item 100
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY(model.data(model.index(row, NameColumn)).toString().startsWith("Item 1"));
    }

    void leavingQueryModeKeepsTheResult()
    {
        Demo demo;
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        // Entering query mode and leaving it without running the query keeps the 25 rows already
        // fetched.
        model.setQueryMode(true);
        model.setQueryMode(false);
        QCOMPARE(model.rowCount(), 25);
        // executeQuery outside query mode throws.
        QVERIFY_THROWS_EXCEPTION(vdb::DatabaseError, model.executeQuery());
    }

    void cellEditsArePosted()
    {
        Demo demo;
        demo.open();
        QVERIFY(demo.dataSet.canModify());
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        QStringList errors;
        // The handler collects errors the model reports while posting, instead of letting them
        // escape setData.
        model.setErrorHandler([&](const std::exception &error) { errors << QString::fromLocal8Bit(error.what()); });
        QVERIFY(model.setData(model.index(2, NameColumn), "Renamed"));
        // setData posts at once, so the data set is back in Browse.
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);
        QCOMPARE(model.data(model.index(2, NameColumn)).toString(), QString("Renamed"));

        // "abc" is not a number for PRICE. setData returns false, one error naming both the value
        // and the field is reported, and the edit is dropped.
        QVERIFY(!model.setData(model.index(2, PriceColumn), "abc"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("abc") && errors[0].contains("PRICE"), qPrintable(errors[0]));
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);

        // Reopening reads from the database again: the rename was committed and the price was left
        // as it was.
        demo.open();
        QCOMPARE(model.data(model.index(2, NameColumn)).toString(), QString("Renamed"));
        QCOMPARE(model.data(model.index(2, PriceColumn)).toString(), demo.dataSet.text(2, PriceColumn));
    }

    void typingIntoTheGridPostsTheCell()
    {
        Demo demo;
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        showGrid(grid);
        const QModelIndex cell = grid.model()->index(5, NameColumn);
        grid.setCurrentIndex(cell);
        // edit opens a line editor inside the viewport, which findChild then locates.
        grid.edit(cell);
        auto *editor = grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Typed in");
        QTest::keyClick(editor, Qt::Key_Return); // the view commits on its next turn
        QTRY_COMPARE(grid.model()->data(cell).toString(), QString("Typed in"));
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);
        // A successful post shows no message box.
        QVERIFY(m_messages.shown.isEmpty());
        demo.open();
        // The reopened data set reads the typed text back from the database.
        QCOMPARE(demo.dataSet.text(5, NameColumn), QString("Typed in"));
    }

    void insertThroughTheNavigatorAndTheGrid()
    {
        // Ten rows fit in one buffer, so the row counts below are exact.
        Demo demo(10);
        demo.open();
        DataGrid grid;
        grid.setDataSet(&demo.dataSet);
        DataNavigator navigator;
        navigator.setDataSet(&demo.dataSet);
        QAbstractItemModel *model = grid.model();
        demo.dataSet.setRecNo(2);
        // Insert opens a new record at the current position, record 2.
        navigator.run(NavigatorButton::Insert);
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Insert);
        QCOMPARE(model->rowCount(), 11); // the new record stands at the current position
        QCOMPARE(grid.currentIndex().row(), 2);
        QVERIFY(model->data(model->index(2, NameColumn)).toString().isEmpty());
        // The record that was at row 2, Item 3, moves down to row 3.
        QCOMPARE(model->data(model->index(3, NameColumn)).toString(), QString("Item 3"));
        QVERIFY(navigator.button(NavigatorButton::Post)->isEnabled());
        // Moving on is blocked while the insert is open.
        QVERIFY(!navigator.button(NavigatorButton::Next)->isEnabled());

        QVERIFY(model->setData(model->index(2, IdColumn), "11"));
        QVERIFY(model->setData(model->index(2, NameColumn), "New item"));
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Insert); // kept until Post
        navigator.run(NavigatorButton::Post);
        QCOMPARE(demo.dataSet.state(), vdb::DataSet::State::Browse);
        demo.open();
        // After reopening, locate finds the posted record and its ID is 11.
        QVERIFY(demo.dataSet.locate("NAME", "New item"));
        QCOMPARE(demo.dataSet.text("ID"), QString("11"));

        // A cancelled insert takes its row away again.
        QCOMPARE(model->rowCount(), 11);
        navigator.run(NavigatorButton::Insert);
        QCOMPARE(model->rowCount(), 12);
        navigator.run(NavigatorButton::Cancel);
        QCOMPARE(model->rowCount(), 11);
        // After the cancel, row 2 shows the data set's record again, not an empty row.
        QCOMPARE(model->data(model->index(2, NameColumn)).toString(), demo.dataSet.text(2, NameColumn));
    }

    void readOnlyCellsAreNotEditable()
    {
        Demo demo;
        demo.dataSet.setReadOnly(true);
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        // A read-only data set makes every cell non-editable, and setData refuses changes.
        QVERIFY(!(model.flags(model.index(0, NameColumn)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, NameColumn), "x"));
    }

    void recordViewLayouts()
    {
        Demo demo;
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        RecordView view;
        view.setModel(&model);
        view.resize(800, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A new record view starts in the vertical layout, with its action checked.
        QCOMPARE(view.layoutStyle(), RecordView::LayoutStyle::Vertical);
        QVERIFY(view.verticalLayoutAction()->isChecked());
        QCOMPARE(view.labelFor(NameColumn)->text(), QString("NAME"));
        QCOMPARE(view.editorFor(NameColumn)->text(), QString("Item 1"));

        // Editor corners in the view's coordinates, one for each of the four columns.
        auto positions = [&] {
            QList<QPoint> points;
            for (int column = 0; column < 4; ++column)
                points << view.editorFor(column)->mapTo(&view, QPoint(0, 0));
            return points;
        };
        QList<QPoint> at = positions();
        for (int column = 1; column < 4; ++column) {
            QCOMPARE(at[column].x(), at[0].x()); // one field per line
            QVERIFY(at[column].y() > at[column - 1].y());
        }

        // Triggering the action switches the layout; the relayout is polled for below.
        view.horizontalLayoutAction()->trigger();
        QCOMPARE(view.layoutStyle(), RecordView::LayoutStyle::Horizontal);
        QVERIFY(view.horizontalLayoutAction()->isChecked());
        QTRY_VERIFY(positions()[1].x() > positions()[0].x());
        at = positions();
        for (int column = 1; column < 4; ++column) {
            QCOMPARE(at[column].y(), at[0].y()); // side by side
            QVERIFY(at[column].x() > at[column - 1].x());
        }

        // Record numbers count from 0, so record 41 is Item 42.
        demo.dataSet.setRecNo(41);
        QCOMPARE(view.editorFor(NameColumn)->text(), QString("Item 42"));
        // The font colour reaches the text colour of each editor's palette.
        view.setFontColor(QColor(255, 0, 0));
        QCOMPARE(view.editorFor(NameColumn)->palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    void windowTearDownWithAViewOnTheGridsModel()
    {
        Demo demo;
        demo.open();
        auto window = std::make_unique<QWidget>();
        auto *grid = new DataGrid(window.get());
        grid->setDataSet(&demo.dataSet);
        auto *view = new RecordView(window.get()); // created after the grid: outlives its model
        view->setModel(grid->dataSetModel());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Deleting the window deletes the grid, its model and the view with it.
        window.reset();
        demo.dataSet.next(); // nothing is left listening
    }

    void recordViewEditsQueryValues()
    {
        Demo demo;
        demo.open();
        DataSetModel model;
        model.setDataSet(&demo.dataSet);
        RecordView view;
        view.setModel(&model);
        // Query mode is switched on after binding; the view's editors follow it, becoming empty
        // and writable.
        model.setQueryMode(true);
        QLineEdit *name = view.editorFor(NameColumn);
        QVERIFY(name);
        QVERIFY(!name->isReadOnly());
        QCOMPARE(name->text(), QString());
        name->setText("Item 2_");
        // Marking the editor modified and emitting editingFinished acts as if the user typed and
        // left the field.
        name->setModified(true);
        emit name->editingFinished();
        QCOMPARE(demo.dataSet.queryValue(NameColumn), QString("Item 2_"));
    }

    void navigatorButtonStates_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("enabled");
        // These buttons are enabled whenever an open, non-empty data set is browsed, wherever the
        // current record is.
        const QStringList browsing = {"Refresh", "SaveBookmark", "LocateDialog", "SearchDialog", "RecordViewDialog"};
        QTest::newRow("no data set") << "none" << QStringList();
        QTest::newRow("closed") << "closed" << QStringList();
        // On the first record, First, PriorPage and Prior stay disabled.
        QTest::newRow("first record")
            << "first" << QStringList({"Next", "NextPage", "Last", "Insert", "Delete", "Edit"}) + browsing;
        QTest::newRow("last record")
            << "last" << QStringList({"First", "PriorPage", "Prior", "Insert", "Delete", "Edit"}) + browsing;
        // While editing, only Post, Cancel and RecordViewDialog remain enabled.
        QTest::newRow("editing") << "editing" << QStringList({"Post", "Cancel", "RecordViewDialog"});
        // A read-only data set drops Insert, Delete and Edit.
        QTest::newRow("read-only") << "read-only" << QStringList({"Next", "NextPage", "Last"}) + browsing;
        // An empty result leaves nothing to move to, edit or delete.
        QTest::newRow("empty result") << "empty" << QStringList({"Insert", "Refresh", "RecordViewDialog"});
        QTest::newRow("query by example") << "query" << QStringList();
    }
    void navigatorButtonStates()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, enabled);
        Demo demo;
        DataNavigator navigator;
        // In the "none" case the navigator is never bound to a data set.
        if (situation != "none")
            navigator.setDataSet(&demo.dataSet);
        // Read-only is set before the open below.
        if (situation == "read-only")
            demo.dataSet.setReadOnly(true);
        // The condition 1 = 0 opens the same columns with no rows.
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
        // Buttons are updated explicitly before reading their states.
        navigator.updateButtons();
        QStringList actual = enabledButtons(navigator);
        // Both lists are sorted, because enabledButtons returns them in button order.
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
        // NextPage moves 10 records; triggering the action also emits buttonClicked.
        navigator.button(NavigatorButton::NextPage)->trigger();
        QCOMPARE(demo.dataSet.recNo(), 10);
        QCOMPARE(clicked.size(), 1);
        navigator.run(NavigatorButton::Next);
        QCOMPARE(demo.dataSet.recNo(), 11);
        // The bookmark is saved at record 11.
        navigator.run(NavigatorButton::SaveBookmark);
        // PriorPage from record 11 lands on 1, and Prior then reaches 0, where Prior is disabled.
        navigator.run(NavigatorButton::PriorPage);
        QCOMPARE(demo.dataSet.recNo(), 1);
        navigator.run(NavigatorButton::Prior);
        QCOMPARE(demo.dataSet.recNo(), 0);
        QVERIFY(!navigator.button(NavigatorButton::Prior)->isEnabled());
        navigator.run(NavigatorButton::RestoreBookmark);
        QCOMPARE(demo.dataSet.recNo(), 11);
        navigator.run(NavigatorButton::Last);
        // Last fetches the rest of the result and lands on record 99.
        QCOMPARE(demo.dataSet.recNo(), 99);
        navigator.run(NavigatorButton::First);
        QCOMPARE(demo.dataSet.recNo(), 0);

        QToolButton *next = navigator.toolButton(navigator.button(NavigatorButton::Next));
        // Next repeats while held, starting after 500 ms and then every 100 ms; Delete never
        // repeats.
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
        // The recorded service answers the confirmation with Cancel, so nothing is deleted.
        m_messages.replies = {QMessageBox::Cancel};
        navigator.run(NavigatorButton::Delete);
        QCOMPARE(m_messages.shown.size(), 1);
        demo.open();
        // After reopening, record 4 is still Item 5.
        QCOMPARE(demo.dataSet.text(4, NameColumn), QString("Item 5"));

        demo.dataSet.setRecNo(4);
        // An Ok reply deletes Item 5, so after reopening record 4 is Item 6.
        m_messages.replies = {QMessageBox::Ok};
        navigator.run(NavigatorButton::Delete);
        demo.open();
        QCOMPARE(demo.dataSet.text(4, NameColumn), QString("Item 6"));
    }

    void navigatorLayoutPerHost()
    {
        // The workbench's button row: standard and custom buttons mixed, in its order.
        DataNavigator navigator(QList<NavigatorButton>{});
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
        QCOMPARE(navigator.button(NavigatorButton::PriorPage)->toolTip(), QString("Move backward 10 records"));
        QCOMPARE(navigator.button(NavigatorButton::Insert)->toolTip(), QString("Insert new record"));
        QCOMPARE(navigator.customButton("wwDBNavRecordViewBtn"), recordView);
        QCOMPARE(recordView->toolTip(), QString("Toggle Form View"));
        // Refresh was never added, so button returns null for it.
        QVERIFY(!navigator.button(NavigatorButton::Refresh));

        // Custom buttons belong to the host: the navigator leaves their state alone.
        recordView->setEnabled(true);
        recordView->setButtonImage(NavigatorImage::RecordView);
        navigator.updateButtons();
        QVERIFY(recordView->isEnabled());
        QCOMPARE(recordView->buttonImage(), NavigatorImage::RecordView);

        // setButtonHint replaces a standard button's tooltip.
        navigator.setButtonHint(NavigatorButton::Insert, "Insert Query");
        QCOMPARE(navigator.button(NavigatorButton::Insert)->toolTip(), QString("Insert Query"));
    }

    void navigatorImagesCoverTheHostIndexes()
    {
        // Each listed index must have a picture that gives a non-null 16-pixel pixmap.
        for (int index : {5, 6, 8, 9, 10, 11, 20, 21, 48, 49, 50, 51, 52, 53}) {
            QVERIFY2(hasNavigatorImage(index), qPrintable(QString::number(index)));
            QVERIFY(!navigatorImage(index).pixmap(16, 16).isNull());
        }
        // Every standard button's image index must have a picture.
        for (NavigatorButton button : allNavigatorButtons())
            QVERIFY(hasNavigatorImage(navigatorButtonImage(button)));
        // An enabled picture and its disabled twin differ.
        QVERIFY(navigatorImage(51).pixmap(16).toImage() != navigatorImage(50).pixmap(16).toImage());
        // 999 has no picture of its own.
        QVERIFY(!hasNavigatorImage(999));
        QVERIFY(!navigatorImage(999).isNull()); // still a button face
    }

    void locateDialog()
    {
        Demo demo;
        demo.open();
        LocateDialog dialog(&demo.dataSet);
        // The dialog's inputs are found by object name.
        dialog.findChild<QComboBox *>("fieldCombo")->setCurrentText("NAME");
        dialog.findChild<QLineEdit *>("valueEdit")->setText("item 42");
        QVERIFY(dialog.locateFirst()); // exact, without regard to case
        QCOMPARE(demo.dataSet.recNo(), 41);

        dialog.findChild<QComboBox *>("matchCombo")->setCurrentIndex(2); // anywhere
        // With the anywhere match, "m 7" first hits Item 7 (record 6) and next Item 70 (record
        // 69).
        dialog.findChild<QLineEdit *>("valueEdit")->setText("m 7");
        QVERIFY(dialog.locateFirst());
        QCOMPARE(demo.dataSet.recNo(), 6);
        QVERIFY(dialog.locateNext());
        QCOMPARE(demo.dataSet.recNo(), 69);
        QVERIFY(m_messages.shown.isEmpty());

        dialog.findChild<QLineEdit *>("valueEdit")->setText("nothing like it");
        // A miss keeps the data set at record 69 and shows one message.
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
        // Setting the text searches at once and ignores case. The first NAME starting with "item
        // 5" is Item 5, at record 4.
        dialog.setSearchText("item 5");
        QCOMPARE(demo.dataSet.recNo(), 4);
        QVERIFY(dialog.searchNext());
        QCOMPARE(demo.dataSet.recNo(), 49); // Item 50, fetched on the way
        dialog.setSearchText("item 99");
        // Changing the text jumps straight to Item 99, at record 98.
        QCOMPARE(demo.dataSet.recNo(), 98);
        // No later NAME matches, so searchNext returns false and shows one message.
        QVERIFY(!dialog.searchNext());
        QCOMPARE(m_messages.shown.size(), 1);
        dialog.setSearchText("zzz"); // typing a miss shows no message box
        QCOMPARE(m_messages.shown.size(), 1);
    }

private:
    // Replaced in init before every test and unhooked in cleanup.
    RecordingMessageService m_messages;
};

QTEST_MAIN(TestDbWidgets)
#include "test_dbwidgets.moc"
