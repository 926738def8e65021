#pragma once
#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

namespace vdb {
class DataSet;
}

namespace vandrel {

// Raised out of an export whose host said to stop (Cancel, the grid's rows gone).
class ExportCancelled : public std::runtime_error {
public:
    ExportCancelled() : std::runtime_error("The export was cancelled.") {}
};

// The progress text of an export: "Processing: Rows=%d, Columns=%d, Elapsed Time: mm:ss.h"
// with the row being written, the field visits so far (over all rows) and the time
// taken, which is recomputed after each row. The text reaches the sink at most every
// 100 ms, and always at the end, so that a long export is not slowed by repainting.
//
// A host that keeps its window answering gives a Yield: it is called about every 20 ms
// of work (the export's slices), lets the window's events run and returns false when the
// export is to stop, which raises ExportCancelled.
class ExportProgress {
public:
    using Sink = std::function<void(const QString &)>;
    using Yield = std::function<bool()>;
    // hundredthsWidth: 1 prints the hundredths as "%1d", 2 as "%2d".
    ExportProgress(Sink sink, int row, int hundredthsWidth, Yield yield = {});
    // Gives the host its turn now (between phases of the work); raises ExportCancelled.
    void yieldNow();

    void fieldVisited();
    void rowDone(int nextRow);
    void finish();

    QString text() const;
    int visits() const { return m_visits; }

private:
    void show(bool always);

    Sink m_sink;
    Yield m_yield;
    QElapsedTimer m_lastYield;
    int m_row;
    int m_hundredthsWidth;
    int m_visits = 0;
    qint64 m_elapsedMs = 0;
    bool m_elapsedStale = false;
    int m_sinceClockRead = 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_lastShown;

    friend bool exportRowAt(vdb::DataSet &, int, ExportProgress &);
    std::exception_ptr m_fetchError; // raised once the rows fetched before it are written
};

// Whether the data set has a row at that index, fetching the rows that have not come yet
// in slices of a thousand (so a grid bound to it takes them in a few steps). A fetch that
// fails is raised after the rows that came before the failure.
bool exportRowAt(vdb::DataSet &dataSet, int row, ExportProgress &progress);

} // namespace vandrel
