#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>

namespace vdb {
class DataSet;
}

namespace vandrel {

// A table model over one data set. It never copies the result: every cell is read from
// the data set's own column buffers when the view asks for it, and rows are announced to
// the view one fetch buffer at a time, as the view scrolls towards the end
// (canFetchMore/fetchMore). Touched only by the GUI thread.
//
// The model follows the data set: it resets when the data set opens or closes (also when
// a worker thread opened it: those notifications arrive queued), announces rows that a
// navigation fetched, and switches to a single editable query row while the data set is
// in query-by-example mode.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Extra header role: the column's display width in characters (horizontal headers).
    static constexpr int DisplayWidthRole = Qt::UserRole + 1;

    explicit DataSetModel(QObject *parent = nullptr);
    ~DataSetModel() override;

    // Binds the model to a data set (nullptr unbinds). The data set is not owned.
    void setDataSet(vdb::DataSet *dataSet);
    vdb::DataSet *dataSet() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Display width in characters: the field's own width when the program set one,
    // otherwise a width chosen from the field's name, type and size.
    int displayWidth(int column) const;
    // Sets a field's display width and tells the views, which resize that column.
    void setDisplayWidth(int column, int characters);

    // Query-by-example: enter or leave the mode (leaving without running the query opens
    // the previous result again), and run the query with the entered conditions.
    // executeQuery raises the database layer's error when the data set is not in
    // query-by-example mode.
    void setQueryMode(bool on);
    bool queryMode() const;
    void executeQuery();

    // Where a failed cell edit is reported (the default shows an error message).
    using ErrorHandler = std::function<void(const std::exception &)>;
    void setErrorHandler(ErrorHandler handler);

    // Re-reads the data set: used by hosts after changes the data set does not announce.
    void refreshFromDataSet();

    // Reports an error through the error handler.
    void reportError(const std::exception &error) const;

signals:
    // The data set's current record moved (also after the model reset).
    void currentRowChanged(int row);

private:
    void resetFromDataSet();
    void announceFetchedRows();
    void onStateChanged();
    void onDataChanged();
    void onAfterScroll();
    void repaintAll();
    bool writeCell(int row, int column, const QVariant &value);
    QString editText(int row, int column) const;

    QPointer<vdb::DataSet> m_dataSet;
    QList<QMetaObject::Connection> m_connections;
    int m_rows = 0;          // rows announced to the views
    int m_columns = 0;
    bool m_queryMode = false; // the data set's query-by-example mode as last seen
    bool m_reopenAfterQuery = false; // the result to bring back when a query is cancelled
    bool m_fetchFailed = false;
    bool m_editable = false; // rows can be changed (asked at open and state changes)
    int m_currentRow = -1;
    ErrorHandler m_errorHandler;
};

} // namespace vandrel
