// The memory the workbench's source pane holds after INSERT scripts of a 100,000-row
// result, appended by the export dialog's SQL button one after another (each one's Undo
// keeps the document from before it):
// - editor_memory_4_scripts: the heap the editor holds after four scripts, against four
//   times what it holds after one. Four scripts' text is shown and the document from
//   before the fourth (three scripts' text) is kept: seven units of one script's
//   document against four (1.75); every earlier document kept would make it ten (2.5).
//   Target 2.0.
#include "BenchRatio.h"
#include "BenchTable.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "exportform/ExportForm.h"
#include "process/RecordingProcessLauncher.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <malloc.h>
#include <stdexcept>

namespace {

// The bytes the process holds from its allocator now.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator's thresholds fixed, as in bench_export: no figure depends on the
    // blocks freed before it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    vandrel::RecordingMessageService messages;
    vandrel::setMessageService(&messages);
    vandrel::RecordingProcessScope processes;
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

        QPlainTextEdit scratch;
        vandrel::MemoEditor source;
        source.setLexerByName(QStringLiteral("SQL"));
        QTimer clock;
        vandrel::TfrmExport dialog(vandrel::workbenchExportHost(
            &result, &session, &clock, &scratch, &source, [] {}, [] {}, [](bool) {},
            [](const std::exception &error) { std::fprintf(stderr, "bench_editor_memory: %s\n", error.what()); }));
        dialog.ExportSetup(&result, nullptr, table, true);
        app.processEvents();

        const qint64 before = heapInUse();
        QList<qint64> held;
        for (int script = 1; script <= 4; ++script) {
            dialog.fcShapeBtn2Click();
            if (!messages.shown.isEmpty())
                throw std::runtime_error(messages.texts().join(u'\n').toStdString());
            app.processEvents();
            held << heapInUse() - before;
        }
        if (source.lines().size() < 4 * 100000)
            throw std::runtime_error("the SQL button wrote no script");
        printRatio("editor_memory_4_scripts", double(held.last()) / (4.0 * double(held.first())), 2.0);
        std::printf("  (editor after 1, 2, 3, 4 scripts: %.0f, %.0f, %.0f, %.0f MB)\n", held[0] / 1e6, held[1] / 1e6,
                    held[2] / 1e6, held[3] / 1e6);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_editor_memory: %s\n", e.what());
        return 1;
    }
    vandrel::setMessageService(nullptr);
    return 0;
}
