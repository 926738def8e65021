// Pictures of the object tabs on the demo database, for a look at the window:
//   xvfb-run -a build/shots/object_tabs_demo_shot <folder>
// Logs on as APPS, chooses PO.PO_HEADERS_ALL from the table box (its rows load at once:
// tabs-closeup.png), clicks through the ten tabs (tabs-<n>-<caption>.png), then types a
// table that does not exist and clicks "Data": the database's error dialog is taken with
// the whole screen (tabs-error.png) and closed. Between these: the table definition
// filtered through the Filter button, and Ctrl+C in the grid.
#include "dbwidgets/LookupCombo.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "WorkbenchShots.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "sqlthread/SQLThread.h"
#include "tabs/ObjectTabsController.h"
#include "grid/GridNavigatorButtons.h"
#include "grid/ResultGridController.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "support/FilterDialogDriver.h"

#include <QClipboard>
#include <QPlainTextEdit>

#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QTest>

namespace {

QString fileName(int tab, const QString &caption)
{
    QString name = caption.toLower();
    name.replace(u' ', u'-');
    return QStringLiteral("tabs-%1-%2.png").arg(tab).arg(name);
}

bool waitForGrid(hub::TfrmMainForm &window)
{
    return QTest::qWaitFor([&] { return window.form().wwDBGrid1->isVisible() && !TSQLThread::runningOn(window.dbsetGrid); }, 20000);
}

int fail(const char *what) { return vandrel::shots::fail("object_tabs_demo_shot", what); }

} // namespace

int main(int argc, char *argv[])
{
    vandrel::shots::ShotApplication app(argc, argv); // a first run, which writes nothing anywhere else
    const QDir &out = app.outputFolder();

    hub::TfrmMainForm window;
    if (!vandrel::shots::showLoggedOn(window, QRect(10, 10, 1100, 680), 300))
        return fail("the logon to the demo database failed");

    auto &form = window.form();
    form.dbcbOwner->setEditText(QStringLiteral("PO"));
    window.dbcbOwnerExit();
    form.dbcbTable->setCurrentIndex(form.dbcbTable->findText(QStringLiteral("PO_HEADERS_ALL")));
    window.dbcbTableCloseUp();
    if (!waitForGrid(window))
        return fail("the close-up's rows did not arrive");
    vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("tabs-closeup.png")));

    QTabBar *tabs = form.TabControl1;
    for (int tab = 1; tab <= tabs->count(); ++tab) {
        const int index = tab % tabs->count(); // the data tab last: it is current after the close-up
        tabs->setCurrentIndex(index);
        if (!waitForGrid(window))
            return fail("a tab's rows did not arrive");
        QTest::qWait(200);
        window.grab().save(out.filePath(fileName(index, tabs->tabText(index))));
        qInfo("%s: %d columns, %d rows fetched", qPrintable(tabs->tabText(index)), window.dbsetGrid->fieldCount(),
              window.dbsetGrid->recordCount());
    }

    // "Table Definition" filtered through the navigator's Filter button: the column
    // PO_HEADER_ID alone (tabs-filtered-table-definition.png).
    tabs->setCurrentIndex(hub::TableDefinitionTab);
    if (!waitForGrid(window))
        return fail("the table definition did not arrive");
    {
        vandrel::testing::FilterDialogDriver driver({{"COLUMN_NAME", "=", "PO_HEADER_ID", ""}});
        QTest::mouseClick(form.wwDBNavigator1->toolButton(window.resultGrid().navigatorButtons().Filter), Qt::LeftButton);
        if (driver.timesShown() != 1)
            return fail("the filter dialog did not show");
    }
    vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("tabs-filtered-table-definition.png")));

    // Ctrl+C in the grid copies the selected rows; the window stays where it is and
    // connects nothing (grid-copy.png: the window with the clipboard's text beside it).
    tabs->setCurrentIndex(hub::DataTab);
    if (!waitForGrid(window))
        return fail("the rows did not come back");
    vandrel::DataGrid *grid = form.wwDBGrid1;
    QWidget *cells = grid->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, grid->visualRect(grid->model()->index(2, 3)).center());
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QPlainTextEdit clipboard;
    clipboard.setWindowTitle(QStringLiteral("Clipboard after Ctrl+C"));
    clipboard.setPlainText(QGuiApplication::clipboard()->text());
    clipboard.setGeometry(60, 720, 900, 160);
    clipboard.show();
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("grid-copy.png")));
    qInfo("clipboard after Ctrl+C: %s", qPrintable(QGuiApplication::clipboard()->text()));
    clipboard.hide();

    // A table the database does not know: its own message in the error dialog.
    form.dbcbTable->setEditText(QStringLiteral("NO_SUCH_TABLE"));
    window.objectTabs().selectTabSilently(hub::TableDefinitionTab);
    QTimer::singleShot(1500, [&] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("tabs-error.png")));
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    tabs->setCurrentIndex(hub::DataTab);
    if (!waitForGrid(window))
        return fail("the refused statement did not come back");
    vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("tabs-error-after.png")));
    return 0;
}
