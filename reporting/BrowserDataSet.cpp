#include "BrowserDataSet.h"

#include "db/DataSet.h"

namespace reporting {

namespace {
// Rows the browser's data sets fetch at a time.
constexpr int FetchBuffer = 25;
} // namespace

vdb::DataSet *makeBrowserDataSet(const QString &name, vdb::Session *session, QObject *parent)
{
    auto *dataSet = new vdb::DataSet(parent);
    dataSet->setObjectName(name);
    dataSet->setSession(session);
    dataSet->setFetchBuffer(FetchBuffer);
    dataSet->setReadOnly(true);
    return dataSet;
}

} // namespace reporting
