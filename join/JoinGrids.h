#pragma once
#include <QList>

namespace vdb {
class DataSet;
}
namespace vandrel {
class DataGrid;
}

namespace join {

// A column of a data grid of the join builder: the field, its title and its width in
// characters.
struct GridColumn {
    const char *field;
    const char *title;
    int width;
};

// Shows the listed fields in the listed order with their titles and widths; hides the
// rest. A listed field the data set does not have is left out.
void showColumns(vandrel::DataGrid *grid, vdb::DataSet *dataSet, const QList<GridColumn> &columns);

} // namespace join
