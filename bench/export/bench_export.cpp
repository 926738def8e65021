// The exports against bare baselines, in one process, best of five runs each (three
// for the worksheets):
// - export_insert_100k: the INSERT script of a 100,000-row table (texts, integers,
//   decimals, dates, NULLs), fetch included, written to a file, in CPU time of this
//   thread, against the sqlite3 shell's ".mode insert" of the same table into a file, in
//   CPU time of the shell, both on the same processor (target 1.0);
// - export_xlsx_100k: the worksheet of that table's fetched rows against a bare
//   libxlsxwriter loop in constant-memory mode writing the same cells and formats from
//   the same fetched rows (target 1.3);
// - export_xlsx_memory: the memory the worksheet export adds to a fetched data set
//   (peak resident size over the size before it), 1,000,000 against 100,000 rows
//   (target 1.1).
#include "BenchRatio.h"
#include "BareWorksheet.h"
#include "BenchTable.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "export/ExcelObject.h"
#include "export/ExportObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

namespace {

double childSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::unique_ptr<vdb::DataSet> openTable(vdb::Session &session, const QString &table)
{
    auto ds = std::make_unique<vdb::DataSet>();
    ds->setSession(&session);
    ds->setFetchBuffer(2500);
    ds->setSqlText(QStringLiteral("select * from %1").arg(table));
    ds->open();
    return ds;
}

// The sqlite3 shell writing the table as INSERT statements into a file.
double shellInserts(const QString &folder, const QString &table, const QString &file)
{
    const double before = childSeconds();
    QProcess shell;
    shell.setStandardOutputFile(file);
    shell.start(QStringLiteral("sqlite3"), {QDir(folder).filePath(QStringLiteral("BENCH.db")), QStringLiteral("-cmd"),
                                            QStringLiteral(".mode insert %1").arg(table),
                                            QStringLiteral("select * from %1").arg(table)});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        throw std::runtime_error("sqlite3 failed: " + shell.readAllStandardError().toStdString());
    return childSeconds() - before;
}

// Our script of the same table into a file: the fetch, the script, the file.
double ourInserts(vdb::Session &session, const QString &table, const QString &file)
{
    const double started = bench::threadSeconds();
    auto ds = openTable(session, table);
    ds->fetchAll();
    const double fetched = bench::threadSeconds();
    QStringList statements;
    vandrel::TExportObject script(vandrel::ScriptHost::QueryEditor);
    QString status; // the host's status bar
    if (const auto failure = script.Run(nullptr, ds.get(), [&status](const QString &t) { status = t; }, &statements,
                                        table, {}, -1))
        throw std::runtime_error(failure->message.toStdString());
    const double written = bench::threadSeconds();
    if (qEnvironmentVariableIsSet("BENCH_EXPORT_DETAIL")) {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        std::printf("  fetch %.3f s, script %.3f s (page faults so far %ld, involuntary switches %ld)\n",
                    fetched - started, written - fetched, usage.ru_minflt, usage.ru_nivcsw);
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the script");
    // Statement by statement into a buffer written in large blocks, as a script is saved.
    constexpr qsizetype BlockSize = 1 << 20;
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray block(BlockSize + 4096, Qt::Uninitialized);
    char *end = block.data();
    for (const QString &statement : std::as_const(statements)) {
        if (end - block.data() + utf8.requiredSpace(statement.size()) > block.size()) {
            out.write(block.constData(), end - block.data());
            end = block.data();
            if (utf8.requiredSpace(statement.size()) > block.size())
                block.resize(utf8.requiredSpace(statement.size()));
        }
        end = utf8.appendToBuffer(end, statement);
    }
    out.write(block.constData(), end - block.data());
    out.close();
    if (qEnvironmentVariableIsSet("BENCH_EXPORT_DETAIL"))
        std::printf("  file %.3f s\n", bench::threadSeconds() - written);
    return bench::threadSeconds() - started;
}

// The worksheet export of a fetched data set.
double ourWorksheet(vdb::DataSet &ds, const QString &folder)
{
    vandrel::TExcelObject excel;
    excel.setFolder(folder);
    const double started = bench::threadSeconds();
    QString status; // the dialog's status bar
    if (const auto failure = excel.Run(nullptr, &ds, [&status](const QString &text) { status = text; },
                                       QStringLiteral("Bench"), QList<bool>(ds.fieldCount(), true), -1))
        throw std::runtime_error(failure->message.toStdString());
    const double seconds = bench::threadSeconds() - started;
    QFile::remove(excel.fileName());
    return seconds;
}

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 when unknown. (Read with
// stdio: the file reports no size, which QFile takes for empty.)
qint64 statusKb(const char *field)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    qint64 kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            kb = std::strtoll(line + length, nullptr, 10);
    std::fclose(status);
    return kb;
}

// Resets the peak resident size to the present one.
void resetPeak()
{
    if (std::FILE *clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
}

// The peak resident memory the worksheet export adds to a fetched table.
qint64 addedByWorksheet(vdb::Session &session, const QString &table, const QString &folder)
{
    auto ds = openTable(session, table);
    ds->fetchAll();
    // Memory freed earlier goes back to the system, so that what the export takes shows.
    malloc_trim(0);
    resetPeak();
    const qint64 before = statusKb("VmRSS:");
    ourWorksheet(*ds, folder);
    return statusKb("VmHWM:") - before;
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator's thresholds fixed: glibc otherwise moves them as large blocks are
    // freed, so whether a run's statement lists came from fresh pages of the system (each
    // page a fault, in this thread's time) depended on what ran before in the process: the
    // script read 2.4 to 5 times the shell's time after the big table was made or counted,
    // and 0.6 without it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    QCoreApplication app(argc, argv);
    try {
        const QString folder = bench::benchFolder();
        const QString table = bench::ensureTable(folder, 100000);
        const QString bigTable = bench::ensureTable(folder, 1000000);
        QTemporaryDir scratch;
        vdb::Session session;
        session.setLogon({QStringLiteral("BENCH"), QString(), folder});
        session.connect();

        // Both sides on one processor: the script's CPU time doubled or stayed for a whole
        // run of the benchmark with the processor its thread stayed on (on a busy machine,
        // what else ran there), while each shell, a new process, landed anywhere; the ratio
        // read 0.7 in one run and 1.3 in the next. The shells inherit the affinity.
        cpu_set_t before;
        sched_getaffinity(0, sizeof before, &before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        QList<double> shell, ours;
        for (int run = 0; run < 5; ++run) {
            shell << shellInserts(folder, table, scratch.filePath(QStringLiteral("shell.sql")));
            ours << ourInserts(session, table, scratch.filePath(QStringLiteral("ours.sql")));
            if (qEnvironmentVariableIsSet("BENCH_EXPORT_DETAIL"))
                std::printf("  run %d: sqlite3 shell %.3f s, script %.3f s\n", run + 1, shell.last(), ours.last());
        }
        sched_setaffinity(0, sizeof before, &before);
        const double bestShell = *std::min_element(shell.begin(), shell.end());
        const double bestOurs = *std::min_element(ours.begin(), ours.end());
        printRatio("export_insert_100k", bestOurs / bestShell, 1.0);
        std::printf("  (sqlite3 shell %.3f s, script %.3f s)\n", bestShell, bestOurs);

        auto fetched = openTable(session, table);
        fetched->fetchAll();
        QList<double> bare, sheet;
        for (int run = 0; run < 3; ++run) {
            bare << bench::bareWorksheet(*fetched, scratch.path(), bench::threadSeconds);
            sheet << ourWorksheet(*fetched, scratch.path());
        }
        const double bestBare = *std::min_element(bare.begin(), bare.end());
        const double bestSheet = *std::min_element(sheet.begin(), sheet.end());
        printRatio("export_xlsx_100k", bestSheet / bestBare, 1.3);
        std::printf("  (libxlsxwriter %.3f s, worksheet export %.3f s)\n", bestBare, bestSheet);
        fetched.reset();

        const qint64 small = addedByWorksheet(session, table, scratch.path());
        const qint64 big = addedByWorksheet(session, bigTable, scratch.path());
        printRatio("export_xlsx_memory", double(big) / double(qMax<qint64>(small, 1)), 1.1);
        std::printf("  (added: %lld kB for 100,000 rows, %lld kB for 1,000,000 rows)\n", static_cast<long long>(small),
                    static_cast<long long>(big));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_export: %s\n", e.what());
        return 1;
    }
    return 0;
}
