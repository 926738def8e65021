#include "report/ReportData.h"

#include "core/Errors.h"
#include "db/DataSet.h"

namespace vreport {

namespace {

vdb::VariableType variableType(DataSetDef::VarType type)
{
    switch (type) {
    case DataSetDef::VarType::Integer: return vdb::VariableType::Integer;
    case DataSetDef::VarType::Float: return vdb::VariableType::Float;
    case DataSetDef::VarType::Date: return vdb::VariableType::Date;
    case DataSetDef::VarType::String: break;
    }
    return vdb::VariableType::String;
}

// The engine's cursor over a data set of the database layer: a row number of its own over
// the fetched rows, so that going over the main rows reads nothing. The data set's own
// cursor is moved (and its details read again for it) only when a detail's rows are asked
// for: a detail's rows are those of its master's row.
class DataSetRows : public ReportRows {
public:
    DataSetRows(vdb::DataSet &dataSet, DataSetRows *master) : m_dataSet(dataSet), m_master(master) {}
    void first() override
    {
        if (m_master)
            m_master->moveDataSetHere();
        m_row = 0;
    }
    void next() override { ++m_row; }
    bool eof() const override
    {
        if (!m_dataSet.isActive())
            return true;
        while (m_row >= m_dataSet.recordCount() && !m_dataSet.allFetched()) {
            if (m_dataSet.fetchMore() == 0)
                break;
        }
        return m_row >= m_dataSet.recordCount();
    }
    QString text(const QString &field) const override
    {
        const int column = m_dataSet.fieldIndex(field);
        if (column < 0 || eof())
            return {};
        return m_dataSet.text(m_row, column);
    }
    void moveTo(int row) override { m_row = row; }

private:
    // The data set's cursor on this row, and so its details' rows on this row's.
    void moveDataSetHere()
    {
        if (m_master)
            m_master->moveDataSetHere();
        if (!eof() && m_dataSet.recNo() != m_row)
            m_dataSet.setRecNo(m_row);
    }

    vdb::DataSet &m_dataSet;
    DataSetRows *m_master;
    int m_row = 0;
};
} // namespace

struct ReportData::Entry {
    QString name;
    std::unique_ptr<vdb::DataSet> dataSet;
    std::unique_ptr<ReportRows> rows; // a DataSetRows
};

ReportData::ReportData(const ReportLayout &layout, vdb::Session *session) : m_mainName(layout.mainDataSet)
{
    for (const DataSetDef &def : layout.dataSets) {
        auto entry = std::make_unique<Entry>();
        entry->name = def.name;
        entry->dataSet = std::make_unique<vdb::DataSet>();
        vdb::DataSet &set = *entry->dataSet;
        set.setObjectName(def.name);
        set.setSession(session);
        set.setFetchBuffer(25);
        // The main rows are fetched as the pages are found (a slice at a time in a
        // preview), not all at open: a long report's window opens at once. A detail's
        // rows are all read when its master moves.
        set.setQueryAllRecords(def.name.compare(layout.mainDataSet, Qt::CaseInsensitive) != 0);
        set.setReadOnly(true);
        set.setSql(def.sql);
        for (const DataSetDef::Var &var : def.variables) {
            set.declareVariable(var.name, variableType(var.type));
            if (!var.value.isEmpty())
                set.setVariable(var.name, var.value);
        }
        QObject::connect(&set, &vdb::DataSet::errorOccurred, &set, [this](const QString &message) {
            if (m_detailError.isEmpty())
                m_detailError = message;
        });
        m_entries.push_back(std::move(entry));
    }
    for (const DataSetDef &def : layout.dataSets) {
        if (def.master.isEmpty())
            continue;
        vdb::DataSet *master = dataSet(def.master);
        if (!master)
            throw vandrel::Error(QStringLiteral("The report's data set %1 has no master %2.").arg(def.name, def.master));
        dataSet(def.name)->setMaster(master, def.masterFields, def.detailFields);
    }
    for (const auto &entry : m_entries)
        rowsOf(*entry);
}

ReportRows &ReportData::rowsOf(Entry &entry)
{
    if (!entry.rows) {
        vdb::DataSet *master = entry.dataSet->master();
        Entry *masterEntry = nullptr;
        for (const auto &other : m_entries) {
            if (master && other->dataSet.get() == master)
                masterEntry = other.get();
        }
        auto *masterRows = masterEntry ? static_cast<DataSetRows *>(&rowsOf(*masterEntry)) : nullptr;
        entry.rows = std::make_unique<DataSetRows>(*entry.dataSet, masterRows);
    }
    return *entry.rows;
}

ReportData::~ReportData()
{
    // Details first: closing a master re-reads nothing once its details are gone.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        (*it)->dataSet->setMaster(nullptr, {}, {});
}

vdb::DataSet *ReportData::dataSet(const QString &name) const
{
    for (const auto &entry : m_entries) {
        if (entry->name.compare(name, Qt::CaseInsensitive) == 0)
            return entry->dataSet.get();
    }
    return nullptr;
}

vdb::DataSet *ReportData::mainDataSet() const
{
    return dataSet(m_mainName);
}

void ReportData::attach(ReportEngine &engine)
{
    for (const auto &entry : m_entries)
        engine.setRows(entry->name, entry->rows.get());
    engine.setRowsCheck([this] { raiseDetailError(); });
}

void ReportData::raiseDetailError()
{
    if (m_detailError.isEmpty())
        return;
    const QString message = m_detailError;
    m_detailError.clear();
    throw vdb::DatabaseError(message);
}

} // namespace vreport
