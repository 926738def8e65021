// report_engine_10k: 10,000 rows shaped like the active vendor listing (seven 8 point
//   fields) laid out and drawn to PDF, against a bare QPainter loop drawing the same texts
//   at the same places into a PDF. Also printed, without a target: against opening and
//   fetching the rows alone.
// report_scaling: 100,000 rows against ten times 10,000 (the faster of the runs of each,
//   in CPU time of the thread, so that a machine busier in one run than in another does
//   not make the engine look non-linear).
// report_memory: what a preview of 100,000 rows holds (the fetched rows and the laid-out
//   pages) against the fetched rows alone, measured as fetch_memory measures them (the data
//   set's buffer memory); also printed: the same per row at 10,000.
// report_memory_details: the same for a report with details: 10 main rows, each with a
//   sub-detail of 10,000 rows shaped like the vendor listing's (100,000 detail rows in
//   all), every page found and drawn to PDF: what the report holds (the rows kept for its
//   pages) against those rows fetched into a data set.
// report_preview_stall: opening the preview of 100,000 rows as the report runner does (the
//   main statement in the background, then the window's first page shown), the longest
//   time the event loop did not run, against 100 ms.
#include "LayoutKit.h"
#include "ReportLayouts.h"
#include "ReportOpening.h"
#include "ThreadClock.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "report/PageModel.h"
#include "report/ReportData.h"
#include "report/ReportEngine.h"
#include "report/ReportOutput.h"
#include "report/ReportPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>

namespace {

constexpr int kMasters = 10;
constexpr int kDetailRows = 100000;

bool makeTables(const QString &folder)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QDir(folder).filePath(QStringLiteral("SYS.db")).toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (sqlite3_open(QDir(folder).filePath(QStringLiteral("VEND.db")).toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const auto &[table, rows] : {std::pair{"VENDORS_10K", 10000}, std::pair{"VENDORS_100K", 100000}}) {
        const QByteArray create = QByteArray("CREATE TABLE ") + table +
            " (VENDOR_NAME VARCHAR2(80), SEGMENT1 VARCHAR2(30), ORG_ID NUMBER, ADDRESS_LINE1 VARCHAR2(80),"
            " CITY VARCHAR2(40), STATE VARCHAR2(4), ZIP VARCHAR2(10))";
        ok = ok && sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        const QByteArray sql = QByteArray("INSERT INTO ") + table + " VALUES (?, ?, ?, ?, ?, ?, ?)";
        ok = ok && sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr) == SQLITE_OK;
        for (int i = 1; ok && i <= rows; ++i) {
            const QByteArray name = "Vendor Supply Company " + QByteArray::number(i);
            const QByteArray number = QByteArray::number(1000 + i);
            const QByteArray address = QByteArray::number(i % 9000 + 100) + " Commerce Parkway";
            sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, 204);
            sqlite3_bind_text(insert, 4, address.constData(), int(address.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, "San Francisco", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, "CA", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, "94105", -1, SQLITE_STATIC);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The details: 10 masters of 10,000 lines each.
    ok = ok && sqlite3_exec(db, "CREATE TABLE MASTERS (MASTER_ID NUMBER, MASTER_NAME VARCHAR2(40));"
                                "CREATE TABLE VENDOR_LINES AS SELECT (ROWID - 1) / 10000 + 1 MASTER_ID, V.* FROM VENDORS_100K V;"
                                "CREATE INDEX VENDOR_LINES_N1 ON VENDOR_LINES (MASTER_ID);",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int master = 1; ok && master <= kMasters; ++master) {
        const QByteArray insert = "INSERT INTO MASTERS VALUES (" + QByteArray::number(master) + ", 'Vendor group " +
                                  QByteArray::number(master) + "')";
        ok = sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The engine's and the bare loop's times in CPU seconds of the thread (both run in it);
// the fetch, which runs in a thread of the data set's, in wall seconds.
struct EngineRun {
    double fetchSeconds = 0;
    double engineSeconds = 0; // layout and PDF
    double bareSeconds = 0;   // the same texts drawn by a bare loop
    double addedBytes = 0;    // heap the engine adds beyond the fetched rows
    double fetchedBytes = 0;  // the fetched rows' buffer memory
};

vreport::ReportLayout vendorLayout(const QString &table)
{
    vreport::ReportLayout layout = reports::TrepActVendorLayout();
    layout.dataSets.first().sql = {QStringLiteral("select * from %1 order by 1").arg(table)};
    return layout;
}

// The bare loop: the detail band's seven texts at their places, a page every so many rows.
void drawBare(const vdb::DataSet &rows, const vreport::ReportLayout &layout, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(96);
    vreport::setUpReportPage(writer);
    QPainter painter(&writer);
    painter.translate(vreport::PageGeometry::kMargin, vreport::PageGeometry::kMargin);
    const vreport::Band &detail = layout.detail;
    const QFont font = vreport::makeFont({QStringLiteral("Arial"), 8, false}, 96);
    painter.setFont(font);
    QList<int> columns;
    for (const vreport::Printable &item : detail.items)
        columns << rows.fieldIndex(item.text);
    const double top = layout.columnHeader.height;
    const double bottom = vreport::PageGeometry::kPrintableHeight - layout.pageFooter.height;
    double y = top;
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (y + detail.height > bottom) {
            writer.newPage();
            y = top;
        }
        for (int i = 0; i < detail.items.size(); ++i) {
            const vreport::Printable &item = detail.items[i];
            const int flags = int(item.alignment) | Qt::AlignTop | (item.wrap ? Qt::TextWordWrap : 0);
            painter.drawText(QRectF(item.left, y + item.top, item.width, item.height), flags, rows.text(row, columns[i]));
        }
        y += detail.height;
    }
}

EngineRun runOnce(vdb::Session &session, const QString &table, const QString &scratch)
{
    EngineRun run;
    const vreport::ReportLayout layout = vendorLayout(table);
    vreport::ReportData data(layout, &session);
    QElapsedTimer clock; // the data set fetches in a thread of its own: wall time
    clock.start();
    data.mainDataSet()->open();
    data.mainDataSet()->last(); // every row fetched before the engine is measured against them
    run.fetchSeconds = clock.nsecsElapsed() / 1e9;
    run.fetchedBytes = double(data.mainDataSet()->bufferMemory());

    malloc_trim(0);
    const size_t before = heapInUse();
    double started = bench::threadSeconds();
    {
        vreport::ReportEngine engine(layout);
        data.attach(engine);
        const vreport::PageModel pages = engine.run();
        const size_t laidOut = heapInUse();
        vreport::writePdf(pages, scratch + QStringLiteral("/engine.pdf"));
        run.engineSeconds = bench::threadSeconds() - started;
        run.addedBytes = double(std::max(laidOut, heapInUse()) - std::min(before, laidOut));
    }
    started = bench::threadSeconds();
    drawBare(*data.mainDataSet(), layout, scratch + QStringLiteral("/bare.pdf"));
    run.bareSeconds = bench::threadSeconds() - started;
    return run;
}

// A report of the masters, each followed by its vendor lines as a sub-detail.
vreport::ReportLayout detailLayout()
{
    using namespace reports::kit;
    vreport::ReportLayout layout = reports::TrepActVendorLayout();
    vreport::Section lines;
    lines.kind = vreport::Section::Kind::SubDetail;
    lines.dataSet = QStringLiteral("dbsetLines");
    lines.band = sectionHeader(QStringLiteral("Vendors of the group"), Text{12}, {}, Text{8, true}, false);
    lines.line = layout.detail;
    lines.line.dataSet = lines.dataSet;
    layout.sections << lines;
    layout.mainDataSet = QStringLiteral("dbsetMasters");
    layout.detail = lineBand(layout.mainDataSet, {field(QStringLiteral("MASTER_NAME"), 0, 0, 400)});
    layout.dataSets = {dataSet(layout.mainDataSet, {QStringLiteral("select * from masters order by 1")}, {}),
                       detailOf(lines.dataSet, {QStringLiteral("select * from vendor_lines where master_id = :MASTER_ID order by 2")},
                                layout.mainDataSet, QStringLiteral("MASTER_ID"), vreport::DataSetDef::VarType::Integer)};
    return layout;
}

// The heap a report with details holds once every page is found and drawn, against its
// detail rows fetched into a data set.
struct DetailRun {
    double fetchedBytes = 0;
    double heldBytes = 0;
};

DetailRun runDetails(vdb::Session &session, const QString &scratch)
{
    DetailRun run;
    {
        vdb::DataSet all;
        all.setSession(&session);
        all.setQueryAllRecords(true);
        all.setSqlText(QStringLiteral("select * from vendor_lines order by 1, 2"));
        all.open();
        run.fetchedBytes = double(all.bufferMemory());
    }
    const vreport::ReportLayout layout = detailLayout();
    malloc_trim(0);
    const size_t before = heapInUse();
    {
        vreport::ReportData data(layout, &session);
        data.mainDataSet()->open();
        vreport::ReportEngine engine(layout);
        data.attach(engine);
        const vreport::PageModel pages = engine.run();
        vreport::writePdf(pages, scratch + QStringLiteral("/details.pdf"));
        run.heldBytes = double(heapInUse() - std::min(before, heapInUse()));
    }
    return run;
}

// The run of the best ratio to the bare loop, and the fastest engine time of all runs.
struct BestRuns {
    EngineRun best;
    double fastestEngineSeconds = 0;
};

BestRuns best(vdb::Session &session, const QString &table, const QString &scratch, int runs)
{
    BestRuns result;
    for (int i = 0; i < runs; ++i) {
        const EngineRun run = runOnce(session, table, scratch);
        if (i == 0 || run.engineSeconds / run.bareSeconds < result.best.engineSeconds / result.best.bareSeconds)
            result.best = run;
        if (i == 0 || run.engineSeconds < result.fastestEngineSeconds)
            result.fastestEngineSeconds = run.engineSeconds;
    }
    return result;
}

// Opens a preview the way the report runner does (fetch, lay out, show) from a queued call
// while a timer ticks; the longest gap between ticks is the longest the window froze.
double longestStallMs(vdb::Session &session, const QString &table)
{
    const vreport::ReportLayout layout = vendorLayout(table);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QPointer<vreport::ReportPreview> preview;
    QTimer::singleShot(20, [&] {
        // As the report runner opens a preview: the statement in the background, the
        // first page shown when the rows arrive.
        auto data = std::make_shared<vreport::ReportData>(layout, &session);
        auto *opening = new reports::ReportOpening(&session, data, [&layout](std::shared_ptr<vreport::ReportData> opened) {
            vreport::ReportEngine engine(layout);
            opened->attach(engine);
            auto *window = new vreport::ReportPreview(engine.run(), layout.title, opened);
            window->show();
            return static_cast<QWidget *>(window);
        });
        QObject::connect(opening, &reports::ReportOpening::shown, [&](QWidget *window) {
            preview = static_cast<vreport::ReportPreview *>(window);
        });
        data.reset();
        opening->start();
    });
    tick.start();
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        // Runs until the window has shown its first page and the loop ticked after it.
        auto *poll = new QTimer(&loop);
        QObject::connect(poll, &QTimer::timeout, [&] {
            if (preview && preview->isVisible() && clock.elapsed() - last < 10 && clock.elapsed() > 300)
                loop.quit();
        });
        poll->start(20);
    });
    loop.exec();
    delete preview.data();
    return double(longest);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !makeTables(dir.path())) {
        std::fprintf(stderr, "bench_report: cannot make the benchmark's tables\n");
        return 1;
    }
    vdb::Session session;
    session.setLogon({QStringLiteral("VEND"), QStringLiteral("vend"), dir.path()});
    session.connect();

    runOnce(session, QStringLiteral("VENDORS_10K"), dir.path()); // fonts and caches warm
    const BestRuns smallRuns = best(session, QStringLiteral("VENDORS_10K"), dir.path(), 5);
    const EngineRun &small = smallRuns.best;
    std::printf("report_engine_10k ratio=%.3f target=1.5\n", small.engineSeconds / small.bareSeconds);
    std::printf("report_engine_10k_vs_fetch ratio=%.3f (no target; engine %.3f s, fetch %.3f s)\n",
                small.engineSeconds / small.fetchSeconds, small.engineSeconds, small.fetchSeconds);

    const BestRuns largeRuns = best(session, QStringLiteral("VENDORS_100K"), dir.path(), 3);
    const EngineRun &large = largeRuns.best;
    std::printf("report_scaling ratio=%.3f target=1.2 (engine CPU %.3f s at 100,000, %.3f s at 10,000)\n",
                largeRuns.fastestEngineSeconds / (10 * smallRuns.fastestEngineSeconds),
                largeRuns.fastestEngineSeconds, smallRuns.fastestEngineSeconds);
    std::printf("report_memory ratio=%.3f target=2.0 (%.0f bytes per row at 100,000: %.0f fetched rows and %.0f "
                "pages; %.0f at 10,000)\n",
                (large.fetchedBytes + large.addedBytes) / large.fetchedBytes,
                (large.fetchedBytes + large.addedBytes) / 100000, large.fetchedBytes / 100000,
                large.addedBytes / 100000, (small.fetchedBytes + small.addedBytes) / 10000);
    std::fflush(stdout);
    const DetailRun details = runDetails(session, dir.path());
    std::printf("report_memory_details ratio=%.3f target=2.0 (%.0f bytes per detail row at %d: %.0f fetched rows and "
                "%.0f held by the report)\n",
                (details.fetchedBytes + details.heldBytes) / details.fetchedBytes,
                (details.fetchedBytes + details.heldBytes) / kDetailRows, kDetailRows, details.fetchedBytes / kDetailRows,
                details.heldBytes / kDetailRows);
    std::fflush(stdout);
    const double stall = longestStallMs(session, QStringLiteral("VENDORS_100K"));
    std::printf("report_preview_stall ratio=%.3f target=1.0 (longest %.0f ms without events, opening 100,000 rows)\n",
                stall / 100.0, stall);
    std::fflush(stdout);
    return 0;
}
