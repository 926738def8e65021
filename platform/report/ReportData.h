#pragma once
#include "report/ReportEngine.h"
#include "report/ReportLayout.h"

#include <QString>
#include <memory>
#include <vector>

namespace vdb {
class DataSet;
class Session;
}

namespace vreport {

// The data sets of a layout on a session: SQL lines, declared variables with their
// default values, fetch buffer 25 (the main rows fetched as the pages are found, a
// detail's all read when its master moves), and the master links,
// so that moving a master re-reads its details. The main data set is opened by the
// caller (after any preparation, such as asking for bind variables).
class ReportData {
public:
    ReportData(const ReportLayout &layout, vdb::Session *session);
    ~ReportData();

    vdb::DataSet *dataSet(const QString &name) const;
    vdb::DataSet *mainDataSet() const;

    // Hands every data set's rows to the engine, and has its layout raise a detail's
    // failed re-read (raiseDetailError) as soon as it is seen.
    void attach(ReportEngine &engine);
    // The first error a detail's re-read reported since the last call; raises it.
    void raiseDetailError();

private:
    struct Entry;
    ReportRows &rowsOf(Entry &entry); // made, master first, on first use
    std::vector<std::unique_ptr<Entry>> m_entries;
    QString m_mainName;
    QString m_detailError;
};

} // namespace vreport
