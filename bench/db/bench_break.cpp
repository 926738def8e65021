// Measures how fast a running statement is broken from another thread through the
// database layer, per backend: a worker opens a data set on a recursive count to 1e9,
// the main thread waits until the session reports it executing, calls breakExecution
// and times how long the worker's open() takes to come back with its DatabaseError.
// Twenty breaks each; the worst one is held to 100 ms. Prints
// "break_<backend> ratio=<worst ms / 100> target=1" with the worst and the median; the
// ODBC line is skipped, with a note on stderr, when the SQLite ODBC driver is missing.
#include "DbFixture.h"
#include "db/DataSet.h"
#include "db/Session.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int breaks = 20;
constexpr double targetMs = 100.0;
// How long the worker may take to start, and to answer one break, before the benchmark
// breaks again; a break the layer loses shows as a worst time past this limit.
constexpr auto startLimit = std::chrono::seconds(10);
constexpr auto answerLimit = std::chrono::seconds(5);

const QString longStatement = QStringLiteral(
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000000)\n"
    "select max(i) from n");

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

bool waitFor(const std::atomic<bool> &flag, Clock::duration limit)
{
    const auto deadline = Clock::now() + limit;
    while (!flag.load()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// One break: the milliseconds from breakExecution to the worker's DatabaseError, or
// nothing (with the reason on stderr) when the statement never ran or was not broken.
std::optional<double> timeOneBreak(vdb::Session &session, const char *label)
{
    vdb::DataSet ds;
    ds.setSession(&session);
    ds.setSqlText(longStatement);
    std::atomic<bool> finished{false};
    std::atomic<bool> failed{false};
    Clock::time_point returnedAt;
    QString error;
    std::thread worker([&] {
        try {
            ds.open();
        } catch (const vdb::DatabaseError &e) {
            returnedAt = Clock::now();
            error = e.message();
            failed = true;
        }
        finished = true;
    });

    const auto startDeadline = Clock::now() + startLimit;
    while (!session.isExecuting() && !finished && Clock::now() < startDeadline)
        std::this_thread::yield();
    const bool executing = session.isExecuting();
    const Clock::time_point breakAt = Clock::now();
    session.breakExecution();
    // A break that went unheard is repeated, so the run ends; its time still counts.
    int repeats = 0;
    while (!waitFor(finished, answerLimit) && repeats < 10) {
        ++repeats;
        session.breakExecution();
    }
    if (!finished)
        std::fprintf(stderr, "%s: the statement did not stop after %d breaks; waiting for it to end\n", label, repeats + 1);
    worker.join();

    if (!executing) {
        std::fprintf(stderr, "%s: the session never reported the statement as executing\n", label);
        return std::nullopt;
    }
    if (!failed) {
        std::fprintf(stderr, "%s: the statement ran to its end instead of being broken\n", label);
        return std::nullopt;
    }
    if (repeats > 0)
        std::fprintf(stderr, "%s: the first break went unheard; stopped after %d more, each %lld s apart: %s\n", label,
                     repeats, static_cast<long long>(std::chrono::seconds(answerLimit).count()), qPrintable(error));
    return millisecondsBetween(breakAt, returnedAt);
}

// Prints the line for one backend; false when a break could not be measured.
bool measure(const QString &backend)
{
    const QByteArray label = QStringLiteral("break_%1").arg(backend).toUtf8();
    const auto database = makeTestDatabase(backend);
    std::vector<double> times;
    for (int run = 0; run < breaks; ++run) {
        const std::optional<double> ms = timeOneBreak(*database->session, label.constData());
        if (!ms)
            return false;
        times.push_back(*ms);
    }
    std::sort(times.begin(), times.end());
    const double worst = times.back();
    const double median = (times[breaks / 2 - 1] + times[breaks / 2]) / 2;
    std::printf("%s ratio=%.3f target=1 (worst %.2f ms, median %.2f ms, %d breaks)\n", label.constData(),
                worst / targetMs, worst, median, breaks);
    std::fflush(stdout);
    // The session still answers after the breaks.
    database->session->execute(QStringLiteral("create table after_breaks (id integer)"));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList backends = testBackends();
    if (!backends.contains(QStringLiteral("odbc")))
        std::fprintf(stderr, "break_odbc skipped: the SQLite ODBC driver \"SQLite3\" is not registered\n");
    bool ok = true;
    for (const QString &backend : backends) {
        try {
            ok = measure(backend) && ok;
        } catch (const vdb::DatabaseError &e) {
            std::fprintf(stderr, "break_%s: %s\n", qPrintable(backend), qPrintable(e.message()));
            ok = false;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "break_%s: %s\n", qPrintable(backend), e.what());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
