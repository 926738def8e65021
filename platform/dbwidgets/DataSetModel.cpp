#include "dbwidgets/DataSetModel.h"

#include "dbwidgets/FieldValues.h"

#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/ExactNumber.h"

namespace vandrel {

namespace {
// The mark of the current record in the row indicator.
const QString CurrentRowMark = QStringLiteral("\u25B6");

// Whether the data set lets its rows be changed. Asked once per open or state change:
// the answer comes from the statement's text, too costly to read for every cell painted.
bool canEdit(const vdb::DataSet &dataSet)
{
    return dataSet.canModify() && !dataSet.readOnly();
}

bool holdsNumbers(vdb::FieldType type)
{
    return type == vdb::FieldType::Integer || type == vdb::FieldType::Float;
}
} // namespace

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() = default;

void DataSetModel::setDataSet(vdb::DataSet *dataSet)
{
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        // Notifications from a worker thread (a background open) arrive queued, so the
        // model is only ever touched by its own thread.
        m_connections << connect(dataSet, &vdb::DataSet::afterOpen, this, &DataSetModel::resetFromDataSet)
                      << connect(dataSet, &vdb::DataSet::afterClose, this, &DataSetModel::resetFromDataSet)
                      << connect(dataSet, &vdb::DataSet::rowsFetched, this, &DataSetModel::announceFetchedRows)
                      << connect(dataSet, &vdb::DataSet::stateChanged, this, &DataSetModel::onStateChanged)
                      << connect(dataSet, &vdb::DataSet::afterScroll, this, &DataSetModel::onAfterScroll)
                      << connect(dataSet, &vdb::DataSet::dataChanged, this, &DataSetModel::onDataChanged)
                      << connect(dataSet, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    }
    resetFromDataSet();
}

vdb::DataSet *DataSetModel::dataSet() const
{
    return m_dataSet;
}

void DataSetModel::refreshFromDataSet()
{
    resetFromDataSet();
}

void DataSetModel::resetFromDataSet()
{
    beginResetModel();
    vdb::DataSet *ds = m_dataSet;
    m_queryMode = ds && ds->queryByExample();
    const bool active = ds && ds->isActive();
    m_columns = (active || m_queryMode) ? ds->fieldCount() : 0;
    m_rows = active && !m_queryMode ? ds->recordCount() : 0;
    m_fetchFailed = false;
    m_currentRow = active && !m_queryMode ? ds->recNo() : -1;
    m_editable = active && canEdit(*ds);
    endResetModel();
    emit currentRowChanged(m_queryMode && m_columns > 0 ? 0 : m_currentRow);
}

void DataSetModel::announceFetchedRows()
{
    if (!m_dataSet || m_queryMode)
        return;
    // Fetched rows are always added at the end.
    const int available = m_dataSet->isActive() ? m_dataSet->recordCount() : 0;
    if (available > m_rows) {
        beginInsertRows({}, m_rows, available - 1);
        m_rows = available;
        endInsertRows();
    } else if (available < m_rows) {
        resetFromDataSet();
    }
}

void DataSetModel::onStateChanged()
{
    if (!m_dataSet)
        return;
    const bool queryMode = m_dataSet->queryByExample();
    const bool closedUnderUs = !m_dataSet->isActive() && !queryMode && (m_rows > 0 || m_columns > 0);
    // Entering or leaving query-by-example changes the whole shape; a data set that went
    // away must not be read again.
    if (queryMode != m_queryMode || closedUnderUs) {
        resetFromDataSet();
        return;
    }
    m_editable = m_dataSet->isActive() && canEdit(*m_dataSet);
    repaintAll();
}

void DataSetModel::onDataChanged()
{
    if (!m_dataSet || m_queryMode)
        return;
    const int available = m_dataSet->isActive() ? m_dataSet->recordCount() : 0;
    // A record inserted or removed somewhere in the middle: positions shifted, start over.
    // Otherwise values changed in place.
    if (available != m_rows)
        resetFromDataSet();
    else
        repaintAll();
}

void DataSetModel::repaintAll()
{
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

void DataSetModel::onAfterScroll()
{
    if (!m_dataSet || m_queryMode)
        return;
    announceFetchedRows();
    const int previous = m_currentRow;
    m_currentRow = m_dataSet->isActive() ? m_dataSet->recNo() : -1;
    if (previous == m_currentRow)
        return;
    if (previous >= 0 && previous < m_rows)
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (m_currentRow >= 0 && m_currentRow < m_rows)
        emit headerDataChanged(Qt::Vertical, m_currentRow, m_currentRow);
    emit currentRowChanged(m_currentRow);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_queryMode)
        return m_columns > 0 ? 1 : 0;
    return m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!m_dataSet || !index.isValid() || index.column() >= m_columns)
        return {};
    const int row = index.row();
    const int column = index.column();
    if (m_queryMode) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_dataSet->queryValue(column);
        return {};
    }
    if (row >= m_rows || !m_dataSet->isActive())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_dataSet->text(row, column);
    case Qt::EditRole:
        return editText(row, column);
    case Qt::ToolTipRole: {
        // The cell hint shows text that the column cuts off.
        const QString text = m_dataSet->text(row, column);
        return text.size() > displayWidth(column) ? QVariant(text) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return holdsNumbers(m_dataSet->fieldDef(column).type) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                              : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_dataSet || !index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (m_queryMode) {
        try {
            m_dataSet->setQueryValue(index.column(), value.toString());
        } catch (const std::exception &error) {
            reportError(error);
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }
    // A cell left as it was writes nothing: not even a value typed the same way again
    // reaches the database, and no edit starts.
    if (value.toString() == editText(index.row(), index.column()))
        return true;
    return writeCell(index.row(), index.column(), value);
}

QString DataSetModel::editText(int row, int column) const
{
    // A number's edit starts from the value the database holds: the display rounds a
    // double to fifteen digits and writes "1e-30", which an edit would store or refuse.
    if (holdsNumbers(m_dataSet->fieldDef(column).type) && !m_dataSet->isNull(row, column))
        return vdb::numberText(m_dataSet->value(row, column));
    return m_dataSet->text(row, column);
}

bool DataSetModel::writeCell(int row, int column, const QVariant &value)
{
    vdb::DataSet *ds = m_dataSet;
    const bool startedHere = ds->state() == vdb::DataSet::State::Browse;
    try {
        if (startedHere) {
            // A cell edit in browse mode is a complete edit of that record.
            if (ds->recNo() != row)
                ds->setRecNo(row);
            ds->edit();
        } else if (ds->recNo() != row && ds->state() == vdb::DataSet::State::Edit) {
            // The navigator's pending edit belongs to another record: keep it first.
            ds->post();
            ds->setRecNo(row);
            ds->edit();
        }
        // Typed text: the data set converts it to the field's type (empty text is NULL)
        // and refuses text that is no value of that type.
        ds->setFieldValue(column, value.toString());
        if (startedHere)
            ds->post();
    } catch (const std::exception &error) {
        if (startedHere && ds->state() != vdb::DataSet::State::Browse) {
            try {
                ds->cancel();
            } catch (const std::exception &) {
                // The first error is the one the user needs to see.
            }
        }
        reportError(error);
        return false;
    }
    if (row < m_rows)
        emit dataChanged(index(row, 0), index(row, m_columns - 1));
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (!m_dataSet || section < 0 || section >= m_columns)
            return {};
        switch (role) {
        case Qt::DisplayRole: {
            const vdb::FieldDef &field = m_dataSet->fieldDef(section);
            return field.label.isEmpty() ? field.name : field.label;
        }
        case DisplayWidthRole:
            return displayWidth(section);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    if (role == Qt::DisplayRole)
        return (!m_queryMode && section == m_currentRow) ? CurrentRowMark : QString();
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_queryMode || m_editable)
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataSet || m_queryMode || m_fetchFailed || !m_dataSet->isActive())
        return false;
    return m_dataSet->recordCount() > m_rows || !m_dataSet->allFetched();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    if (m_dataSet->recordCount() <= m_rows) {
        try {
            m_dataSet->fetchMore();
        } catch (const std::exception &error) {
            // A lost connection would fail again at every scroll: stop asking until the
            // data set is opened again.
            m_fetchFailed = true;
            reportError(error);
            return;
        }
    }
    announceFetchedRows();
}

int DataSetModel::displayWidth(int column) const
{
    if (!m_dataSet || column < 0 || column >= m_columns)
        return 0;
    const vdb::FieldDef &field = m_dataSet->fieldDef(column);
    return field.displayWidth > 0 ? field.displayWidth : defaultDisplayWidth(field);
}

void DataSetModel::setDisplayWidth(int column, int characters)
{
    if (!m_dataSet || column < 0 || column >= m_columns)
        return;
    m_dataSet->fieldDef(column).displayWidth = qMax(0, characters);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void DataSetModel::setQueryMode(bool on)
{
    if (!m_dataSet || on == m_dataSet->queryByExample())
        return;
    if (on) {
        // The data set puts its result away for the query row; leaving without running
        // the query brings the same result back.
        m_reopenAfterQuery = m_dataSet->isActive();
        m_dataSet->setQueryByExample(true);
        resetFromDataSet();
        return;
    }
    m_dataSet->setQueryByExample(false);
    if (m_reopenAfterQuery && !m_dataSet->isActive()) {
        m_reopenAfterQuery = false;
        try {
            m_dataSet->open();
        } catch (const std::exception &error) {
            reportError(error);
        }
    }
    resetFromDataSet();
}

bool DataSetModel::queryMode() const
{
    return m_queryMode;
}

void DataSetModel::executeQuery()
{
    if (!m_dataSet)
        throw Error(tr("No data set is bound to the grid."));
    try {
        m_dataSet->executeQuery();
        m_reopenAfterQuery = false;
    } catch (...) {
        resetFromDataSet();
        throw;
    }
    resetFromDataSet();
}

void DataSetModel::setErrorHandler(ErrorHandler handler)
{
    m_errorHandler = std::move(handler);
}

void DataSetModel::reportError(const std::exception &error) const
{
    if (m_errorHandler) {
        m_errorHandler(error);
        return;
    }
    showErrorMessage(nullptr, errorText(error));
}

} // namespace vandrel

#include "moc_DataSetModel.cpp"
