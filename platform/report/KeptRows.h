#pragma once
#include "report/ReportEngine.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vreport {

// The rows of a detail data set as they were when the report's pages were found: read
// whole from the data set beneath the first time the report reaches a row of their master
// (a main row, or a row of their master detail under it), and kept. A page laid out again
// is laid out from what was counted, with no read of the data beneath, whatever became of
// it since (changed, re-ordered, no longer readable) and however many of the rows a band
// went through (a child band reads only the first).
//
// A master's position is its rows' key: a detail of the main data set is keyed by the
// main row placed (mainRow), a detail of a detail by its master's key and row. The first
// use under another key (first(), or a field read without it, as a line band's child
// reads its detail) reads or finds that key's rows.
//
// Only the fields the report prints are kept, as the data set keeps its fetched texts: a
// row's values one after the other in one UTF-8 block with the offset where each ends.
class KeptRows : public ReportRows {
public:
    // fields: the fields the report prints of these rows (any other reads as empty).
    KeptRows(ReportRows &live, const KeptRows *master, const int &mainRow, const QStringList &fields);

    void first() override;
    void next() override;
    bool eof() const override;
    QString text(const QString &field) const override;
    void moveTo(int row) override;

private:
    using Key = std::vector<int>;
    struct Kept {
        std::vector<char> texts;   // the values, UTF-8, row after row, field after field
        std::vector<quint32> ends; // where each value ends in texts
        int rows = 0;
    };

    Key masterKey() const;
    // Starts the rows of the master's current position unless they are the ones in use.
    void follow() const;
    void start() const;
    Kept read() const;
    // Puts the rows beneath (and their masters') on this one's current row, so that a
    // detail of it reads that row's details.
    void placeLive() const;

    ReportRows &m_live;
    const KeptRows *m_master;
    const int &m_mainRow;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex; // upper-case name -> place in a row
    mutable std::map<Key, Kept> m_kept;
    mutable Key m_key;
    mutable const Kept *m_current = nullptr;
    mutable int m_row = 0;
};

} // namespace vreport
