#include "ExportProgress.h"

namespace vandrel {

namespace {
constexpr qint64 ShowInterval = 100; // ms
constexpr int ClockReadEvery = 64; // calls
}

ExportProgress::ExportProgress(Sink sink, int row, int hundredthsWidth)
    : m_sink(std::move(sink)), m_row(row), m_hundredthsWidth(hundredthsWidth)
{
    m_clock.start();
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
    if (!m_sink)
        return;
    if (!always && m_lastShown.isValid()) {
        // Reading the clock costs more than a field: it is read every few calls.
        if (++m_sinceClockRead < ClockReadEvery)
            return;
        m_sinceClockRead = 0;
        if (m_lastShown.elapsed() < ShowInterval)
            return;
    }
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

} // namespace vandrel
