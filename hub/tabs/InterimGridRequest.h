#pragma once
#include "tabs/ObjectTabsController.h"

class QWidget;
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class DataGrid;
}

namespace hub {

// The grid request that the object tabs run until the result grid's own request method
// is part of the window: the request steps around the statement (hide the grid, close the
// data set and remove its variables, write the lines, declare the variables, start a
// TSQLThread on the session) and a completion that binds and shows the grid again.
// Kept small on purpose; the window replaces it with the grid's method.
RunGridQuery interimGridQuery(QWidget *window, vdb::Session *session, vdb::DataSet *dataSet, vandrel::DataGrid *grid);

} // namespace hub
