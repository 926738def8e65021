#pragma once
#include <QString>

class QObject;

namespace vdb {
class DataSet;
class Session;
}

namespace reporting {

// A data set of the browser: read-only, on the window's session, fetching 25 rows at a
// time, named as the window's design names it.
vdb::DataSet *makeBrowserDataSet(const QString &name, vdb::Session *session, QObject *parent);

} // namespace reporting
