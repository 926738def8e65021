#pragma once
#include <QElapsedTimer>
#include <QString>
#include <functional>

namespace vandrel {

// The progress text of an export: "Processing: Rows=%d, Columns=%d, Elapsed Time: mm:ss.h"
// with the row being written, the field visits so far (over all rows) and the time
// taken, which is recomputed after each row. The text reaches the sink at most every
// 100 ms, and always at the end, so that a long export is not slowed by repainting.
class ExportProgress {
public:
    using Sink = std::function<void(const QString &)>;
    // hundredthsWidth: 1 prints the hundredths as "%1d", 2 as "%2d".
    ExportProgress(Sink sink, int row, int hundredthsWidth);

    void fieldVisited();
    void rowDone(int nextRow);
    void finish();

    QString text() const;
    int visits() const { return m_visits; }

private:
    void show(bool always);

    Sink m_sink;
    int m_row;
    int m_hundredthsWidth;
    int m_visits = 0;
    qint64 m_elapsedMs = 0;
    bool m_elapsedStale = false;
    int m_sinceClockRead = 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_lastShown;
};

} // namespace vandrel
