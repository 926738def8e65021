/*
 * Serves report rows from an in-memory list of field-to-text maps, with a row index that first,
 * next and moveTo set and that eof and text read.
 */
#pragma once
#include "report/ReportEngine.h"

#include <QHash>
#include <QList>

// Rows of a report data set held in memory, for the engine's tests.
class MemoryRows : public vreport::ReportRows {
public:
    MemoryRows() = default;
    MemoryRows(const QString &field, const QStringList &values)
    {
        for (const QString &value : values)
            rows.append({{field, value}});
    }
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= rows.size(); }
    // Past the last row, or on an empty list, text gives an empty string.
    QString text(const QString &field) const override { return eof() ? QString() : rows[m_row].value(field); }
    void moveTo(int row) override { m_row = row; }

    QList<QHash<QString, QString>> rows;

private:
    int m_row = 0;
};
