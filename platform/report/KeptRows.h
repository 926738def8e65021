#pragma once
#include "report/ReportEngine.h"

#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace vreport {

// The rows of a detail data set as they were when the report's pages were found: read
// once from the data set beneath for each row of its master (each main row, or each of
// its master detail's rows under it), and kept. A page laid out again later is laid out
// from what was counted, with no read of the data beneath, whatever became of it since
// (changed, re-ordered, no longer readable).
//
// A master's position is its rows' key: a detail of the main data set is keyed by the
// main row placed (mainRow), a detail of a detail by its master's key and row. The first
// use under another key (first(), or a field read without it, as a line band's child
// reads its detail) starts that key's rows.
class KeptRows : public ReportRows {
public:
    KeptRows(ReportRows &live, const KeptRows *master, const int &mainRow);

    void first() override;
    void next() override;
    bool eof() const override;
    QString text(const QString &field) const override;
    void moveTo(int row) override;

private:
    using Key = std::vector<int>;
    struct Kept {
        std::vector<QHash<QString, QString>> rows; // the fields read of each row
        bool complete = false;                     // read to their end
    };

    Key masterKey() const;
    // Starts the rows of the master's current position unless they are the ones in use.
    void follow() const;
    void start() const;

    ReportRows &m_live;
    const KeptRows *m_master;
    const int &m_mainRow;
    mutable std::map<Key, Kept> m_kept;
    mutable Key m_key;
    mutable Kept *m_current = nullptr;
    mutable int m_row = 0;
    mutable bool m_reading = false; // the rows in use are being read from m_live
};

} // namespace vreport
