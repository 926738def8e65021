#pragma once
#include "db/DataSet.h"

#include <QHeaderView>
#include <QTableView>

namespace query {

// Shows the data set's fields in the given order at the front of the table's columns (a
// model keeps the data set's own order; the view moves its sections).
inline void showFieldsInOrder(QTableView *table, const vdb::DataSet &dataSet, const QStringList &fields)
{
    if (!table)
        return;
    QHeaderView *header = table->horizontalHeader();
    int position = 0;
    for (const QString &field : fields) {
        const int logical = dataSet.fieldIndex(field);
        if (logical < 0)
            continue;
        header->moveSection(header->visualIndex(logical), position++);
    }
}

} // namespace query
