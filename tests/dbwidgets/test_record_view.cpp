/*
 * Checks the record view, a form with one label and editor per column of a model. It covers the
 * vertical and horizontal layouts, following the current record, the editor colour, tear-down of a
 * window that also holds a grid, and entering query values. A RecordingMessageService is installed
 * per test, as in the navigator tests.
 */
#include "DemoFolder.h"

#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/RecordView.h"

#include "widgets/Messages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace vandrel;

class TestRecordView : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_messages = RecordingMessageService();
        setMessageService(&m_messages);
    }
    void cleanup() { setMessageService(nullptr); }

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
        // Editor positions only mean something once the view is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.layoutStyle(), RecordView::LayoutStyle::Vertical);
        QVERIFY(view.verticalLayoutAction()->isChecked());
        QCOMPARE(view.labelFor(NameColumn)->text(), QString("NAME"));
        QCOMPARE(view.editorFor(NameColumn)->text(), QString("Item 1"));

        // Maps the top-left corner of the first four editors into the view's coordinates so
        // layouts can be compared.
        auto positions = [&] {
            QList<QPoint> points;
            for (int column = 0; column < 4; ++column)
                points << view.editorFor(column)->mapTo(&view, QPoint(0, 0));
            return points;
        };
        QList<QPoint> at = positions();
        // Vertical layout: same x, with each editor lower than the one before.
        for (int column = 1; column < 4; ++column) {
            QCOMPARE(at[column].x(), at[0].x()); // one field per line
            QVERIFY(at[column].y() > at[column - 1].y());
        }

        view.horizontalLayoutAction()->trigger();
        QCOMPARE(view.layoutStyle(), RecordView::LayoutStyle::Horizontal);
        QVERIFY(view.horizontalLayoutAction()->isChecked());
        // The relayout after the action may land after the trigger returns, so this waits until
        // the editors have moved apart horizontally.
        QTRY_VERIFY(positions()[1].x() > positions()[0].x());
        at = positions();
        for (int column = 1; column < 4; ++column) {
            QCOMPARE(at[column].y(), at[0].y()); // side by side
            QVERIFY(at[column].x() > at[column - 1].x());
        }

        // The editors follow the data set: record 41 shows "Item 42".
        demo.dataSet.setRecNo(41);
        QCOMPARE(view.editorFor(NameColumn)->text(), QString("Item 42"));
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
        // Both widgets are children of the window. Deleting the window must not leave the view
        // holding a dangling model.
        auto *view = new RecordView(window.get()); // created after the grid: outlives its model
        view->setModel(grid->dataSetModel());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window.reset();
        // Moving the data set after tear-down must not reach any deleted widget or model; the test
        // passes by not crashing.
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
        // In query mode the editors show query values: empty and writable instead of the current
        // record.
        model.setQueryMode(true);
        QLineEdit *name = view.editorFor(NameColumn);
        QVERIFY(name);
        QVERIFY(!name->isReadOnly());
        QCOMPARE(name->text(), QString());
        name->setText("Item 2_");
        // Marks the text as user-edited, as typing would, before editingFinished commits it to the
        // data set's query value.
        name->setModified(true);
        emit name->editingFinished();
        QCOMPARE(demo.dataSet.queryValue(NameColumn), QString("Item 2_"));
    }

private:
    RecordingMessageService m_messages;
};

QTEST_MAIN(TestRecordView)
#include "test_record_view.moc"
