// The reporting browser's two Excel buttons on the demo database, clicked on their
// navigators: their states and pictures, the data grid of a detail tab and the search
// details written to a workbook (read back with `unzip -p`) and handed to the desktop,
// and a workbook that cannot be written.
#include "ReportingFixture.h"

#include "BrowserExcelExport.h"
#include "DetailTabsController.h"
#include "SearchController.h"
#include "SheetReader.h"
#include "StatusPanel.h"

#include "db/DataSet.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/LookupCombo.h"
#include "export/ExcelObject.h"
#include "process/RecordingProcessLauncher.h"
#include "sound/SoundPlayer.h"

#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace reporting;

namespace {

// The worksheet's column letters of a 0-based column (enough for the demo's tables).
QString columnLetters(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// "Rows=r, Columns=c" of the last progress text.
QString progressFigures(const QString &text)
{
    static const QRegularExpression shape(
        QStringLiteral("^Processing: (Rows=\\d+, Columns=\\d+), Elapsed Time: \\d\\d:\\d\\d\\.\\d+$"));
    const auto match = shape.match(text);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("no progress text: ") + text;
}

} // namespace

class TestReportingExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    vandrel::RecordingSoundPlayer m_sounds;
    std::unique_ptr<vandrel::RecordingProcessScope> m_processes;

    QStringList documents() const { return m_processes->launcher.documents; }
    static vandrel::NavigatorCustomButton *excel(ReportingFixture &f) { return f.window().detailTabs().Excel; }
    static vandrel::NavigatorCustomButton *excel2(ReportingFixture &f) { return f.window().search().Excel2; }

    static void click(vandrel::DataNavigator *navigator, QAction *button)
    {
        QToolButton *tool = navigator->toolButton(button);
        QVERIFY(tool);
        QTest::mouseClick(tool, Qt::LeftButton);
    }
    static void clickExcel(ReportingFixture &f) { click(f.form().wwDBNavigator2, excel(f)); }
    static void clickExcel2(ReportingFixture &f) { click(f.form().wwDBNavigator1, excel2(f)); }

    // Every row of the data set, the header row first, as the worksheet must hold them.
    static QList<QStringList> expectedRows(vdb::DataSet *dataSet)
    {
        dataSet->fetchAll();
        QList<QStringList> rows;
        QStringList names;
        for (int field = 0; field < dataSet->fieldCount(); ++field)
            names << dataSet->fieldDef(field).name;
        rows << names;
        for (int row = 0; row < dataSet->recordCount(); ++row) {
            QStringList texts;
            for (int field = 0; field < dataSet->fieldCount(); ++field) {
                const vdb::FieldType type = dataSet->fieldDef(field).type;
                const bool shownAsText = type == vdb::FieldType::String || type == vdb::FieldType::LongText
                    || type == vdb::FieldType::RowId;
                // Numbers and dates are compared where they are text; others by presence.
                texts << (dataSet->isNull(row, field) ? QString()
                              : shownAsText             ? dataSet->text(row, field)
                                                        : QStringLiteral("*"));
            }
            rows << texts;
        }
        return rows;
    }

    static QList<QStringList> sheetRows(const SheetReader &sheet, const QList<QStringList> &shape)
    {
        const auto cells = sheet.cells();
        QList<QStringList> rows;
        for (int row = 0; row < shape.size(); ++row) {
            QStringList texts;
            for (int column = 0; column < shape.at(row).size(); ++column) {
                const QString ref = columnLetters(column) + QString::number(row + 1);
                const bool present = cells.contains(ref);
                const bool compareText = row == 0 || shape.at(row).at(column) != QStringLiteral("*");
                texts << (!present ? QString() : compareText ? cells.value(ref).value : QStringLiteral("*"));
            }
            rows << texts;
        }
        return rows;
    }

    // Nothing below the last row nor right of the last column.
    static void verifyNoMoreCells(const SheetReader &sheet, int rows, int columns)
    {
        static const QRegularExpression reference(QStringLiteral("^([A-Z]+)(\\d+)$"));
        for (const QString &ref : sheet.cells().keys()) {
            const auto match = reference.match(ref);
            QVERIFY(match.hasMatch());
            QVERIFY2(match.captured(2).toInt() <= rows, qPrintable(ref));
            QVERIFY2(match.captured(1).size() < columnLetters(columns - 1).size()
                         || (match.captured(1).size() == columnLetters(columns - 1).size()
                             && match.captured(1) <= columnLetters(columns - 1)),
                     qPrintable(ref));
        }
    }

private slots:
    void initTestCase()
    {
        // Workbooks go to "Vandrel Exports" in a documents folder of the test's own.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
        vandrel::setSoundPlayer(&m_sounds);
    }
    void cleanupTestCase() { vandrel::setSoundPlayer(nullptr); }
    void init()
    {
        m_sounds.clear();
        m_processes = std::make_unique<vandrel::RecordingProcessScope>();
    }
    void cleanup() { m_processes.reset(); }

    // Excel follows the data grid's data set, Excel2 the search details: disabled with
    // picture 11 while closed, enabled with picture 10 while open.
    void buttonStates()
    {
        ReportingFixture f;
        f.open();
        for (auto *button : {excel(f), excel2(f)}) {
            QVERIFY(!button->isEnabled());
            QCOMPARE(button->buttonImage(), ExcelDisabledImage);
        }
        QVERIFY(f.connect());
        QVERIFY(!excel(f)->isEnabled());

        f.showPurchaseOrderHeaders();
        QVERIFY(excel2(f)->isEnabled());
        QCOMPARE(excel2(f)->buttonImage(), ExcelEnabledImage);
        QVERIFY(!excel(f)->isEnabled());

        f.clickTab(TableDataTab);
        QVERIFY(excel(f)->isEnabled());
        QCOMPARE(excel(f)->buttonImage(), ExcelEnabledImage);

        // A move in the search grid closes the data grid, and its Excel with it.
        vdb::DataSet *details = f.window().search().dbsetSearchDetails;
        QVERIFY(details->locate("TABLE_NAME", "PO_LINES_ALL"));
        f.clickSearchRow(details->recNo());
        QTRY_VERIFY(!excel(f)->isEnabled());
        QCOMPARE(excel(f)->buttonImage(), ExcelDisabledImage);
        QVERIFY(excel2(f)->isEnabled());

        // A disabled button exports nothing.
        clickExcel(f);
        QVERIFY(documents().isEmpty());

        // A failing detail query leaves the data grid closed: Excel stays disabled.
        QVERIFY(f.window().detailTabs().startRequest({"Select * From No_Such_Table"}, {}, TableJoinsTab));
        QVERIFY(f.waitForDetails());
        QTRY_COMPARE(f.messages.shown.size(), 1);
        QVERIFY(!excel(f)->isEnabled());

        // Connect closes the search details.
        f.messages.shown.clear();
        f.window().search().closeAll();
        QVERIFY(!excel2(f)->isEnabled());
        QCOMPARE(excel2(f)->buttonImage(), ExcelDisabledImage);
    }

    // Excel on a tab's grid: every field and every row into a worksheet named after the
    // table, handed to the desktop; the status panel shows the progress, then picture 1.
    void excelExportsTheDetailGrid_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("table data") << int(TableDataTab);
        QTest::newRow("column desc") << int(ColumnDescTab);
        QTest::newRow("table joins") << int(TableJoinsTab);
        QTest::newRow("indexes") << int(IndexesTab);
    }
    void excelExportsTheDetailGrid()
    {
        QFETCH(int, tab);
        ReportingFixture f;
        f.connectToPurchaseOrderHeaders();
        f.clickTab(tab);
        vdb::DataSet *grid = f.window().dbsetGrid;
        QVERIFY(grid->isActive());
        grid->moveBy(2); // the export starts at the first row whatever the grid shows

        clickExcel(f);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(documents().size(), 1);
        const QString file = documents().first();
        QCOMPARE(f.window().excelExport().ExcelObject()->fileName(), file);
        QVERIFY2(QFileInfo(file).fileName().startsWith("PO_HEADERS_ALL "), qPrintable(file));
        QVERIFY(QFileInfo(file).absolutePath().endsWith("/Documents/Vandrel Exports"));

        const SheetReader sheet(file);
        QCOMPARE(sheet.sheetName(), QStringLiteral("PO_HEADERS_ALL"));
        const QList<QStringList> expected = expectedRows(grid);
        QVERIFY(expected.size() > 1);
        QCOMPARE(sheetRows(sheet, expected), expected);
        verifyNoMoreCells(sheet, int(expected.size()), grid->fieldCount());
        // The browser's worksheet repeats no rows at the top of its pages.
        QVERIFY(!sheet.part("xl/workbook.xml").contains("$1:$1"));
        QVERIFY(sheet.part("xl/worksheets/sheet1.xml").contains("orientation=\"landscape\""));

        const int rows = int(expected.size()) - 1;
        QCOMPARE(progressFigures(f.window().status().text()),
                 QStringLiteral("Rows=%1, Columns=%2").arg(rows + 2).arg(rows * grid->fieldCount()));
        QCOMPARE(f.window().status().image(), 1);
        QCOMPARE(grid->recNo(), 0);
        // The grid and its navigator are usable again, still on the data.
        QVERIFY(f.form().wwDBGrid1->isEnabled());
        QVERIFY(f.form().wwDBNavigator2->isEnabled());
        QCOMPARE(f.form().wwDBGrid1->dataSet(), grid);
        QVERIFY(excel(f)->isEnabled());
        QVERIFY(m_sounds.played().isEmpty());
    }

    // Excel2: the search details, hidden fields too, into a worksheet named after the
    // term; the search grid stays on the user's row, whose table the label shows.
    void excel2ExportsTheSearchDetails()
    {
        ReportingFixture f;
        f.connectToPurchaseOrderHeaders();
        vdb::DataSet *details = f.window().search().dbsetSearchDetails;
        QVERIFY(details->locate("TABLE_NAME", "PO_LINES_ALL"));
        const int row = details->recNo();
        QVERIFY(row > 0);
        f.clickSearchRow(row);
        f.clickTab(TableDataTab);

        clickExcel2(f);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(documents().size(), 1);
        const SheetReader sheet(documents().first());
        QCOMPARE(sheet.sheetName(), QStringLiteral("Purchase Order - PO"));
        QVERIFY2(QFileInfo(documents().first()).fileName().startsWith("Purchase Order - PO "),
                 qPrintable(documents().first()));
        const QList<QStringList> expected = expectedRows(details);
        QVERIFY(expected.first().contains("SEARCH_ID")); // a field the grid hides
        QCOMPARE(sheetRows(sheet, expected), expected);
        verifyNoMoreCells(sheet, int(expected.size()), details->fieldCount());

        QCOMPARE(details->recNo(), row);
        QCOMPARE(details->text("TABLE_NAME"), QStringLiteral("PO_LINES_ALL"));
        QCOMPARE(f.form().fcDetailsLabel->text(), QStringLiteral("PO_LINES_ALL"));
        QCOMPARE(f.window().search().currentTable().tableName, QStringLiteral("PO_LINES_ALL"));
        QVERIFY(f.form().GridSearch->isEnabled());
        QVERIFY(f.form().wwDBNavigator1->isEnabled());
        // The data grid of the detail tab is untouched.
        QVERIFY(f.window().dbsetGrid->isActive());
        QCOMPARE(f.form().wwDBGrid1->dataSet(), f.window().dbsetGrid);
        QCOMPARE(f.window().status().image(), 1);
    }

    // No folder can hold the workbook: the error with its sound, nothing handed to the
    // desktop, and the grid still shows its rows with both buttons usable.
    void failingWriteLosesNothing()
    {
        QTemporaryDir home;
        QTemporaryDir temp;
        // Where each candidate folder would be made stands a file.
        for (const QString &folder : {home.filePath("Documents"), home.path(), temp.path()}) {
            QVERIFY(QDir().mkpath(folder));
            QFile blocker(QDir(folder).filePath("Vandrel Exports"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const QByteArray previousHome = qgetenv("HOME");
        const QByteArray previousTemp = qgetenv("TMPDIR");
        qputenv("HOME", home.path().toUtf8());
        qputenv("TMPDIR", temp.path().toUtf8());
        auto restore = qScopeGuard([&] {
            qputenv("HOME", previousHome);
            if (previousTemp.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", previousTemp);
        });

        ReportingFixture f;
        f.connectToPurchaseOrderHeaders();
        f.clickTab(TableDataTab);
        vdb::DataSet *grid = f.window().dbsetGrid;
        const int rows = grid->recordCount();

        clickExcel(f);
        QCOMPARE(f.messages.texts(), QStringList{"Non Oracle Error: No folder for the exports can be created"});
        QCOMPARE(f.messages.shown.first().kind, vandrel::MessageService::Kind::Error);
        QTRY_COMPARE(m_sounds.playedFileNames(), QStringList{"Sigh.Wav"});
        QVERIFY(documents().isEmpty());
        QVERIFY(grid->isActive());
        QCOMPARE(grid->recordCount(), rows);
        QCOMPARE(f.form().wwDBGrid1->dataSet(), grid);
        QVERIFY(f.form().wwDBGrid1->isVisibleTo(&f.window()));
        QVERIFY(f.form().wwDBGrid1->isEnabled());
        QVERIFY(excel(f)->isEnabled());
        QCOMPARE(f.window().status().image(), 1);

        f.messages.shown.clear();
        clickExcel2(f);
        QCOMPARE(f.messages.texts(), QStringList{"Non Oracle Error: No folder for the exports can be created"});
        QCOMPARE(f.form().fcDetailsLabel->text(), QStringLiteral("PO_HEADERS_ALL"));
        QVERIFY(f.form().GridSearch->isEnabled());
    }

    // Nothing opens the workbook: the user is told where it is.
    void workbookThatNothingOpens()
    {
        m_processes->launcher.failOpening = true;
        ReportingFixture f;
        f.connectToPurchaseOrderHeaders();
        clickExcel2(f);
        QCOMPARE(f.messages.shown.size(), 1);
        const QString file = f.window().excelExport().ExcelObject()->fileName();
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(f.messages.texts().first(), "No program opened the workbook. It is saved as " + file);
    }
};

QTEST_MAIN(TestReportingExport)
#include "test_reporting_export.moc"
