/*
 * Throttles an export's progress text and its turns to the host. Each field visit and each
 * finished row calls show, which reads the clock only every 64 calls. It gives the Yield its turn
 * once 20 ms of work have passed, and passes the text to the sink once 100 ms have passed since it
 * was last shown. The elapsed time is taken from the clock only when a row has ended since the
 * last reading. exportRowAt grows the data set in slices, and a fetch failure that still brought
 * rows is parked in the progress object, so those rows are written before it is raised.
 */
#include "ExportProgress.h"
#include "db/DataSet.h"

namespace vandrel {

namespace {
constexpr qint64 ShowInterval = 100; // ms
constexpr qint64 SliceInterval = 20; // ms of work between the host's turns
constexpr int ClockReadEvery = 64; // calls
}

ExportProgress::ExportProgress(Sink sink, int row, int hundredthsWidth, Yield yield)
    : m_sink(std::move(sink)), m_yield(std::move(yield)), m_row(row), m_hundredthsWidth(hundredthsWidth)
{
    m_clock.start();
    m_lastYield.start();
}

void ExportProgress::yieldNow()
{
    if (!m_yield)
        return;
    if (!m_yield())
        throw ExportCancelled();
    m_lastYield.start();
}

QString ExportProgress::text() const
{
    const int minutes = int(m_elapsedMs / 60000 % 60);
    const int seconds = int(m_elapsedMs / 1000 % 60);
    const int hundredths = int(m_elapsedMs / 10 % 100);
    const char *format = m_hundredthsWidth == 2
        ? "Processing: Rows=%d, Columns=%d, Elapsed Time: %2.2d:%2.2d.%2d"
        : "Processing: Rows=%d, Columns=%d, Elapsed Time: %2.2d:%2.2d.%1d";
    return QString::asprintf(format, m_row, m_visits, minutes, seconds, hundredths);
}

void ExportProgress::show(bool always)
{
    if (!m_sink && !m_yield)
        return;
    // The first call with a sink shows at once, since m_lastShown has not started; with no sink,
    // every call takes this path only to count toward the Yield's turn.
    if (!always && (m_lastShown.isValid() || !m_sink)) {
        // Reading the clock costs more than a field: it is read every few calls.
        if (++m_sinceClockRead < ClockReadEvery)
            return;
        m_sinceClockRead = 0;
        if (m_yield && m_lastYield.elapsed() >= SliceInterval)
            yieldNow();
        if (!m_sink || (m_lastShown.isValid() && m_lastShown.elapsed() < ShowInterval))
            return;
    }
    if (!m_sink)
        return;
    if (m_elapsedStale) {
        m_elapsedMs = m_clock.elapsed();
        m_elapsedStale = false;
    }
    m_lastShown.start();
    m_sink(text());
}

void ExportProgress::fieldVisited()
{
    ++m_visits;
    show(false);
}

void ExportProgress::rowDone(int nextRow)
{
    m_row = nextRow;
    // The time after this row, read when it is next shown.
    m_elapsedStale = true;
    show(false);
}

void ExportProgress::finish()
{
    show(true);
}

bool exportRowAt(vdb::DataSet &dataSet, int row, ExportProgress &progress)
{
    constexpr int FetchSlice = 1000;
    while (row >= dataSet.recordCount()) {
        if (progress.m_fetchError)
            std::rethrow_exception(std::exchange(progress.m_fetchError, nullptr));
        if (!dataSet.isActive() || dataSet.allFetched())
            return false;
        const int before = dataSet.recordCount();
        try {
            dataSet.fetchMore(FetchSlice);
        } catch (...) {
            // If no row came, the failure is raised now; otherwise it is parked and raised by the
            // next call that runs out of rows, after the rows fetched before it are written.
            if (dataSet.recordCount() == before)
                throw;
            progress.m_fetchError = std::current_exception();
        }
        progress.yieldNow();
    }
    return true;
}

} // namespace vandrel
