// Measures of the result grid, each printed as "<name> ratio=<x> target=<t>":
//   grid_first_rows    time until the first rows of a 1,000,000-row result are painted,
//                      against the same for a 1,000-row result;
//   grid_scroll        reading every row of a 1,000,000-row result through the model (as
//                      a view scrolling to the end does), against the data set's own
//                      fetch loop reading the same values;
//   grid_memory        heap held per fetched row through the model, against the raw size
//                      of the row's values (8 bytes per number, UTF-8 bytes per text);
//   grid_gui_stall     longest gap of the window's event loop while a 5-second statement
//                      runs in a worker thread, against 50 ms.
#include "BenchRatio.h"
#include "BigTables.h"

#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataSetModel.h"

#include "db/DataSet.h"
#include "db/SegmentMemory.h"
#include "db/Session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <thread>

using vandrel::DataGrid;
using vandrel::DataSetModel;

namespace {
constexpr int FetchBuffer = 25;
constexpr int Columns = 4;
const QString Select = QStringLiteral("select ID, NAME, AMOUNT, CODE from BIG.");

void connectSession(vdb::Session &session, const QString &folder)
{
    session.setLogon({QStringLiteral("BIG"), QStringLiteral("big"), folder});
    session.connect();
}

std::unique_ptr<vdb::DataSet> newDataSet(vdb::Session &session, const QString &sql)
{
    auto dataSet = std::make_unique<vdb::DataSet>();
    dataSet->setSession(&session);
    dataSet->setFetchBuffer(FetchBuffer);
    dataSet->setSqlText(sql);
    return dataSet;
}

// Open, bind and paint the grid's first screen.
double secondsToFirstRows(vdb::Session &session, const QString &table, DataGrid &grid)
{
    auto dataSet = newDataSet(session, Select + table);
    QElapsedTimer timer;
    timer.start();
    dataSet->open();
    grid.setDataSet(dataSet.get());
    const QPixmap shown = grid.viewport()->grab();
    const double seconds = timer.nsecsElapsed() / 1e9;
    grid.setDataSet(nullptr);
    return shown.isNull() ? -1 : seconds;
}

void measureFirstRows(vdb::Session &session)
{
    DataGrid grid;
    grid.resize(900, 700);
    grid.show();
    QList<double> small;
    QList<double> large;
    for (int round = 0; round < 2; ++round) { // warm the caches
        secondsToFirstRows(session, QStringLiteral("ROWS_1K"), grid);
        secondsToFirstRows(session, QStringLiteral("ROWS_1M"), grid);
    }
    for (int round = 0; round < 31; ++round) {
        small << secondsToFirstRows(session, QStringLiteral("ROWS_1K"), grid);
        large << secondsToFirstRows(session, QStringLiteral("ROWS_1M"), grid);
    }
    std::printf("# first rows: 1M %.3f ms, 1K %.3f ms (medians)\n", median(large) * 1e3, median(small) * 1e3);
    printRatio("grid_first_rows", median(large) / median(small), 1.1);
}

qint64 readAllRaw(vdb::Session &session)
{
    auto dataSet = newDataSet(session, Select + QStringLiteral("ROWS_1M"));
    dataSet->open();
    qint64 characters = 0;
    int row = 0;
    for (;;) {
        for (; row < dataSet->recordCount(); ++row)
            for (int column = 0; column < Columns; ++column)
                characters += dataSet->text(row, column).size();
        if (dataSet->allFetched())
            break;
        dataSet->fetchMore();
    }
    return characters;
}

qint64 readAllThroughModel(vdb::Session &session)
{
    auto dataSet = newDataSet(session, Select + QStringLiteral("ROWS_1M"));
    DataGrid grid; // a view on the model, as in the programs (not shown: painting is not measured)
    grid.setDataSet(dataSet.get());
    dataSet->open();
    QAbstractItemModel &model = *grid.model();
    qint64 characters = 0;
    int row = 0;
    for (;;) {
        for (; row < model.rowCount(); ++row)
            for (int column = 0; column < Columns; ++column)
                characters += model.data(model.index(row, column)).toString().size();
        if (!model.canFetchMore({}))
            break;
        model.fetchMore({});
    }
    grid.setDataSet(nullptr);
    return characters;
}

void measureScroll(vdb::Session &session)
{
    QList<double> raw;
    QList<double> viaModel;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const qint64 rawCharacters = readAllRaw(session);
        raw << timer.nsecsElapsed() / 1e9;
        timer.restart();
        const qint64 modelCharacters = readAllThroughModel(session);
        viaModel << timer.nsecsElapsed() / 1e9;
        if (rawCharacters != modelCharacters)
            std::printf("# scroll: the model read %lld characters, the data set %lld\n",
                        static_cast<long long>(modelCharacters), static_cast<long long>(rawCharacters));
    }
    std::printf("# scroll through 1M rows: model %.3f s, raw fetch loop %.3f s (medians)\n", median(viaModel),
                median(raw));
    printRatio("grid_scroll", median(viaModel) / median(raw), 1.5);
}

// What the program holds of the heap (mapped blocks included), less the freed row-buffer
// memory kept for the next fetch, which no data set holds.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd - vdb::segmentmemory::retained();
}

// Heap held after fetching every row through a model (with or without a view on it),
// and the raw size of the values fetched.
struct MemoryUse {
    double held = 0;
    double raw = 0;
    int rows = 0;
};

MemoryUse memoryOfAllRows(vdb::Session &session, bool withView)
{
    MemoryUse use;
    malloc_trim(0);
    const size_t before = heapInUse();
    auto dataSet = newDataSet(session, Select + QStringLiteral("ROWS_1M"));
    std::unique_ptr<DataGrid> grid;
    std::unique_ptr<DataSetModel> model;
    QAbstractItemModel *target = nullptr;
    if (withView) {
        grid = std::make_unique<DataGrid>();
        grid->setDataSet(dataSet.get());
        target = grid->model();
    } else {
        model = std::make_unique<DataSetModel>();
        model->setDataSet(dataSet.get());
        target = model.get();
    }
    dataSet->open();
    while (target->canFetchMore({}))
        target->fetchMore({});
    use.held = double(heapInUse()) - double(before);
    use.rows = target->rowCount();
    for (int row = 0; row < use.rows; ++row) {
        use.raw += 2 * sizeof(qint64); // ID and AMOUNT
        use.raw += dataSet->text(row, 1).toUtf8().size() + dataSet->text(row, 3).toUtf8().size();
    }
    if (grid)
        grid->setDataSet(nullptr);
    else
        model->setDataSet(nullptr);
    return use;
}

void measureMemory(vdb::Session &session)
{
    const MemoryUse modelOnly = memoryOfAllRows(session, false);
    const MemoryUse withView = memoryOfAllRows(session, true);
    std::printf("# memory per row: %.1f bytes held for %.1f bytes of values (%d rows); with a view on the "
                "model %.1f bytes (ratio %.3f)\n",
                modelOnly.held / modelOnly.rows, modelOnly.raw / modelOnly.rows, modelOnly.rows,
                withView.held / withView.rows, withView.held / withView.raw);
    printRatio("grid_memory", modelOnly.held / modelOnly.raw, 1.5);
}

QString countingStatement(qint64 steps)
{
    return QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                          "SELECT COUNT(*) AS N FROM c")
        .arg(steps);
}

void measureGuiStall(const QString &folder)
{
    vdb::Session workerSession;
    connectSession(workerSession, folder);
    workerSession.setThreadSafe(true);

    // Size the statement to run for about five seconds on this machine.
    constexpr qint64 probeSteps = 2000000;
    QElapsedTimer timer;
    timer.start();
    newDataSet(workerSession, countingStatement(probeSteps))->open();
    const double probeSeconds = qMax(timer.nsecsElapsed() / 1e9, 1e-3);
    const qint64 steps = qint64(probeSteps * 5.0 / probeSeconds);
    auto longQuery = newDataSet(workerSession, countingStatement(steps));

    // Meanwhile the window scrolls and repaints a grid on its own session.
    vdb::Session windowSession;
    connectSession(windowSession, folder);
    auto shown = newDataSet(windowSession, Select + QStringLiteral("ROWS_1K"));
    shown->open();
    DataGrid grid;
    grid.resize(900, 700);
    grid.setDataSet(shown.get());
    grid.show();

    QEventLoop loop;
    std::atomic<bool> failed{false};
    EventLoopGaps gaps([&] {
        QScrollBar *bar = grid.verticalScrollBar();
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + 1);
        grid.viewport()->grab();
    });
    gaps.start();
    std::thread worker([&] {
        try {
            longQuery->open();
        } catch (const std::exception &) {
            failed = true;
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    gaps.stop();
    const double runSeconds = gaps.elapsedMs() / 1e3;
    std::printf("# gui stall: statement ran %.2f s%s, longest event-loop gap %lld ms\n", runSeconds,
                failed ? " (and failed)" : "", static_cast<long long>(gaps.longestMs()));
    grid.setDataSet(nullptr);
    printRatio("grid_gui_stall", gaps.longestMs() / 50.0, 1.0);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("# building the 1,000,000-row table...\n");
    std::fflush(stdout);
    BigTables tables;
    if (!tables.isValid()) {
        std::fprintf(stderr, "bench_grid: cannot build the test tables: %s\n", qPrintable(tables.error()));
        return 1;
    }
    try {
        vdb::Session session;
        connectSession(session, tables.path());
        measureFirstRows(session);
        measureScroll(session);
        measureMemory(session);
        measureGuiStall(tables.path());
    } catch (const vdb::DatabaseError &error) {
        std::fprintf(stderr, "bench_grid: database error: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
