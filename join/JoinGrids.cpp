/*
 * Lays a data grid out from a list of GridColumn: the listed fields become visible, with their
 * titles and widths, in list order, and every other field is hidden.
 */
#include "JoinGrids.h"

#include "db/DataSet.h"
#include "dbwidgets/DataGrid.h"

#include <QHeaderView>

namespace join {

void showColumns(vandrel::DataGrid *grid, vdb::DataSet *dataSet, const QList<GridColumn> &columns)
{
    for (int i = 0; i < dataSet->fieldCount(); ++i)
        dataSet->fieldDef(i).visible = false;
    QHeaderView *header = grid->horizontalHeader();
    for (int position = 0; position < columns.size(); ++position) {
        const int index = dataSet->fieldIndex(QString::fromLatin1(columns.at(position).field));
        if (index < 0)
            continue;
        vdb::FieldDef &field = dataSet->fieldDef(index);
        field.visible = true;
        field.label = QString::fromLatin1(columns.at(position).title);
        field.displayWidth = columns.at(position).width;
        // A skipped field still uses up its position: with A, an unknown field, then C, C moves to
        // visual column 2.
        header->moveSection(header->visualIndex(index), position);
    }
    grid->applyDisplayWidths();
}

} // namespace join
