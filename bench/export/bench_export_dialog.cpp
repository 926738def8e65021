// The exports as the user waits for them: the export dialog's own SQL and Excel commands
// on a 100,000-row result bound to a grid, as the workbench holds it, with the event loop
// running; best of three runs each, in wall time, against their parts in the same run:
// - export_dialog_sql_100k: the SQL button against the export object writing the same
//   statements plus the same text appended to a fresh editor (target 1.5);
// - export_dialog_xlsx_100k: the Excel button against bare libxlsxwriter writing the same
//   cells (target 1.3);
// - export_dialog_stall: the longest the window went without a turn of its event loop
//   during those runs and the repaint after each, over 100 ms (target 1.0).
#include "BareWorksheet.h"
#include "BenchRatio.h"
#include "BenchTable.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "editor/MemoEditor.h"
#include "exportform/ExportForm.h"
#include "exportform/ExportFormUi.h"
#include "process/RecordingProcessLauncher.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <malloc.h>

namespace {

double wallSeconds()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Runs a command from inside the event loop, as a click does, timing it and noting the
// longest gap between the loop's turns meanwhile and in the turns just after it (the
// windows repainted with what the command did).
double clicked(QApplication &app, const std::function<void()> &command, qint64 &longestGap)
{
    constexpr int AfterwardsMs = 100;
    EventLoopGaps gaps([] {});
    double seconds = 0;
    QTimer::singleShot(0, &app, [&] {
        gaps.start();
        const double started = wallSeconds();
        command();
        seconds = wallSeconds() - started;
        QTimer::singleShot(AfterwardsMs, &app, [&] {
            gaps.stop();
            app.quit();
        });
    });
    app.exec();
    longestGap = qMax(longestGap, gaps.longestMs());
    return seconds;
}

// The export object alone writing the statements, and the text appended to a fresh editor.
double scriptParts(vdb::DataSet &ds, const QString &table)
{
    const double started = wallSeconds();
    QStringList statements;
    vandrel::TExportObject script(vandrel::ScriptHost::Workbench);
    if (const auto failure = script.Run(nullptr, &ds, {}, &statements, table, {}, -1))
        throw std::runtime_error(failure->message.toStdString());
    vandrel::MemoEditor editor;
    editor.append(statements.join(QString()));
    return wallSeconds() - started;
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator's thresholds fixed, as in bench_export: no run's figure depends on
    // the blocks freed before it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // workbooks go to "Vandrel Exports" in its documents folder
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    vandrel::RecordingMessageService messages;
    vandrel::setMessageService(&messages);
    vandrel::RecordingProcessScope processes; // the written workbook is not opened
    try {
        const QString folder = bench::benchFolder();
        const QString table = bench::ensureTable(folder, 100000);
        vdb::Session session;
        session.setLogon({QStringLiteral("BENCH"), QString(), folder});
        session.connect();
        vdb::DataSet result;
        result.setSession(&session);
        result.setSqlText(QStringLiteral("select * from %1").arg(table));
        result.open();
        result.fetchAll();
        vandrel::DataGrid grid;
        grid.setDataSet(&result);
        grid.resize(900, 600);
        grid.show();

        QPlainTextEdit scratch;
        vandrel::MemoEditor source;
        QTimer clock;
        vandrel::TfrmExport dialog(vandrel::workbenchExportHost(
            &result, &session, &clock, &scratch, &source, [] {}, [] {}, [](bool) {},
            [](const std::exception &error) { std::fprintf(stderr, "bench_export_dialog: %s\n", error.what()); }));
        // The editor as the hosts show it: SQL colouring and line numbers.
        source.setLexerByName(QStringLiteral("SQL"));
        source.setLineNumbersVisible(true);
        source.resize(900, 600);
        source.show();
        dialog.show();
        dialog.ExportSetup(&result, nullptr, table, true);
        QTreeWidget *columns = dialog.form().ListView1;
        for (int k = 0; k < columns->topLevelItemCount(); ++k)
            columns->topLevelItem(k)->setCheckState(0, Qt::Checked);

        // The windows painted before the first click, as the user sees them.
        app.processEvents();
        qint64 sqlGap = 0;
        qint64 excelGap = 0;
        QList<double> sqlButton, parts, excelButton, bare;
        for (int run = 0; run < 3; ++run) {
            source.clear();
            sqlButton << clicked(app, [&] { dialog.fcShapeBtn2Click(); }, sqlGap);
            if (!source.text().contains(QStringLiteral("Insert Into")) || !messages.shown.isEmpty())
                throw std::runtime_error("the SQL button wrote no script");
            parts << scriptParts(result, table);
        }
        QTemporaryDir scratchFolder;
        for (int run = 0; run < 3; ++run) {
            excelButton << clicked(app, [&] { dialog.fcShapeBtn1Click(); }, excelGap);
            if (processes.launcher.documents.size() != run + 1 || !messages.shown.isEmpty())
                throw std::runtime_error("the Excel button wrote no workbook");
            QFile::remove(processes.launcher.documents.last());
            bare << bench::bareWorksheet(result, scratchFolder.path(), wallSeconds);
        }
        const auto best = [](const QList<double> &runs) { return *std::min_element(runs.begin(), runs.end()); };
        printRatio("export_dialog_sql_100k", best(sqlButton) / best(parts), 1.5);
        std::printf("  (SQL button %.3f s, export object and editor %.3f s)\n", best(sqlButton), best(parts));
        printRatio("export_dialog_xlsx_100k", best(excelButton) / best(bare), 1.3);
        std::printf("  (Excel button %.3f s, libxlsxwriter %.3f s)\n", best(excelButton), best(bare));
        const qint64 longestGap = qMax(sqlGap, excelGap);
        printRatio("export_dialog_stall", double(longestGap) / 100.0, 1.0);
        std::printf("  (longest the window waited: %lld ms; SQL button %lld ms, Excel button %lld ms)\n",
                    static_cast<long long>(longestGap), static_cast<long long>(sqlGap),
                    static_cast<long long>(excelGap));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_export_dialog: %s\n", e.what());
        return 1;
    }
    vandrel::setMessageService(nullptr);
    return 0;
}
