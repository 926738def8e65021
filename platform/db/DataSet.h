#pragma once
#include "db/DateText.h"
#include "db/Types.h"

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace vdb {

class Session;
class SessionLine;
class Statement;
class RecordBuffer;
class DetachedOpen;

// Definition of one field of an open (or described) data set.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    int precision = 0;
    int scale = 0;
    int displayWidth = 0; // characters; set by the programs (0: the model chooses)
    bool visible = true;
    QString label = {}; // the column title in grids; empty: the field's name
};

// A declared bind variable.
struct Variable {
    QString name; // as declared (matched without regard to case)
    VariableType type = VariableType::String;
    QVariant value; // null QVariant: NULL
};

// A SQL statement with declared variables and, for a query, its fetched rows.
//
// Threads: a data set belongs to the window's thread. A worker opens a detached copy of
// its statement (detachOpen), whose result the data set takes in the window's thread
// (finishOpen). Every call on the session is serialised by the session's lock.
//
// Fetched rows are kept in typed column buffers (RecordBuffer); rows are fetched one
// fetch buffer at a time, on demand, unless query-all-records is set.
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    void setSession(Session *session);
    Session *session() const;

    // SQL text, line by line; a change closes nothing by itself but is used at the next open.
    QStringList sql() const;
    void setSql(const QStringList &lines);
    void setSqlText(const QString &text); // split at line breaks
    void addSqlLine(const QString &line);
    void clearSql();
    QString sqlText() const; // lines joined with "\n"

    // Declared variables survive a change of SQL text. Names match without regard to case.
    void declareVariable(const QString &name, VariableType type);
    void setVariable(const QString &name, const QVariant &value); // raises when undeclared
    QVariant variable(const QString &name) const;
    bool hasVariable(const QString &name) const;
    void clearVariable(const QString &name); // value becomes NULL
    void clearVariables();
    void deleteVariable(const QString &name);
    void deleteVariables();
    QList<Variable> variables() const;

    // Options.
    void setFetchBuffer(int rows); // below 1 counts as 1
    int fetchBuffer() const;
    void setQueryAllRecords(bool on);
    bool queryAllRecords() const;
    void setCountAllRecords(bool on);
    bool countAllRecords() const;
    void setReadOnly(bool on);
    bool readOnly() const;
    void setCommitOnPost(bool on);
    bool commitOnPost() const;

    // Opens the statement: a query gets its fields and its first fetch buffer (all rows
    // with query-all-records); any other statement is executed and the data set stays
    // closed. Raises DatabaseError (also remembered for errorLine/errorPosition).
    void open();
    // An open carried out away from the data set, by a worker thread: a copy of the
    // statement, its variables and options runs on the session's current line and
    // touches neither the data set nor the session, so the window may let either go
    // while it runs. Null when there is nothing to open (the data set is open, or it has
    // no SQL line). Raises when the data set has no session.
    std::unique_ptr<DetachedOpen> detachOpen() const;
    // The result of a detached open that has run becomes the data set's, announced as
    // open() announces it; a failed or unfinished one leaves the data set closed, with
    // the failure's position in errorLine and errorPosition.
    void finishOpen(DetachedOpen &opened);
    // Same as open() for a statement that returns no rows; named for readability.
    void execute();
    void close();
    void refresh(); // close and open again, keeping the current record number when possible
    bool isActive() const;
    // Field definitions of the query without fetching a row.
    void describe();
    // Rows changed by the last executed statement.
    qint64 rowsAffected() const;
    // The database's code when the last open or execute completed with a warning (an
    // object that compiled with errors), 0 when it completed without one.
    int warningCode() const;

    // Navigation over the current record.
    void first();
    void next();
    void prior();
    void last(); // fetches every remaining row
    void moveBy(int rows);
    bool eof() const;
    bool bof() const;
    int recNo() const; // 0-based current record, -1 when empty
    void setRecNo(int row);
    bool isEmpty() const;

    // Rows fetched so far, fetching more, and the total with count-all-records.
    int recordCount() const;
    bool allFetched() const;
    int fetchMore(); // fetches one more fetch buffer; returns the rows added
    int fetchMore(int rows); // fetches up to that many rows (at least one); returns the rows added
    int fetchAll();
    int countAll();  // total rows of the query (SELECT COUNT(*) over it); -1 when unknown
    // Holds the lock that reading this data set's rows takes, when no other thread holds
    // it now; null when another does (its statement runs on the session). A window that
    // reads rows in slices between events (a report preview) holds it over a slice and,
    // without it, leaves the slice for later instead of waiting for that statement.
    std::shared_ptr<void> tryHoldRows() const;
    // Bytes the fetched rows take in memory (for the benchmarks).
    qsizetype bufferMemory() const;

    // Fields.
    int fieldCount() const;
    const FieldDef &fieldDef(int column) const;
    FieldDef &fieldDef(int column);
    int fieldIndex(const QString &name) const; // -1 when absent; case-insensitive
    QStringList fieldNames() const;

    // Values by row and column: null reads as empty text, 0, or an invalid date.
    bool isNull(int row, int column) const;
    QString text(int row, int column) const; // the display text
    // The cell's text as the buffer keeps it, in UTF-8, without making a QString: true
    // for a fetched, unedited cell of a text column (a NULL gives a view without data),
    // false for any other cell, which text() reads. Valid until the data set changes.
    bool storedUtf8(int row, int column, QByteArrayView &text) const;
    // The parts of a fetched, unedited, non-NULL date cell without making a QDateTime
    // (no time-zone work): true when the cell is one, false for any other cell, which
    // dateTime() reads.
    bool storedDate(int row, int column, DateParts &date) const;
    qint64 integer(int row, int column) const;
    double real(int row, int column) const;
    QDateTime dateTime(int row, int column) const;
    QVariant value(int row, int column) const; // typed; null QVariant for NULL

    // Values of the current record.
    bool isNull(const QString &field) const;
    QString text(const QString &field) const;
    qint64 integer(const QString &field) const;
    double real(const QString &field) const;
    QDateTime dateTime(const QString &field) const;
    QVariant value(const QString &field) const;

    // Editing of rows located by their row id (a ROWID column in the result). The layer
    // writes the INSERT, UPDATE and DELETE against the single table of the FROM clause.
    bool canModify() const;
    QString updatableTable() const; // owner.table, empty when not updatable
    enum class State { Inactive, Browse, Edit, Insert, Query };
    State state() const;
    void edit();
    void insert();
    void setFieldValue(int column, const QVariant &value);
    void post();   // commits when commit-on-post is set
    void cancel();
    void remove(); // deletes the current row

    // Query-by-example: one empty row whose entered values become bound conditions
    // ("%" and "_" allowed as wildcards in text values).
    void setQueryByExample(bool on);
    bool queryByExample() const;
    void setQueryValue(int column, const QString &text);
    QString queryValue(int column) const;
    void executeQuery(); // raises DatabaseError outside query-by-example mode

    // Master-detail: the detail's declared variables named by detailFields take the
    // master's fields named by masterFields ("A;B"), and it re-reads on every master move.
    void setMaster(DataSet *master, const QString &masterFields, const QString &detailFields);
    DataSet *master() const;

    // Moves to the first row (fetching as needed) whose field equals the value
    // (text comparison, optionally without regard to case); false when none.
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false);

    // The 1-based line and position of the last error, 0 when unknown.
    int errorLine() const;
    int errorPosition() const;

signals:
    void afterOpen();
    void afterClose();
    void afterPost();
    void afterScroll();        // the current record moved
    void rowsFetched(int from, int count);
    void stateChanged();
    // Rows were inserted, changed or removed through the data set (models reset).
    void dataChanged();
    // A detail's re-query after a master move failed; the detail stays closed.
    void errorOccurred(const QString &message);

private:
    friend class DetachedOpen;
    struct Private;
    std::unique_ptr<Private> d;
};

// See DataSet::detachOpen. Destroyed in the thread that ran it or, once it has run, in
// any thread.
class DetachedOpen {
public:
    ~DetachedOpen();
    DetachedOpen(const DetachedOpen &) = delete;
    DetachedOpen &operator=(const DetachedOpen &) = delete;

    // Runs the statement and fetches as open() does; raises DatabaseError as open() does.
    void run();
    // The 1-based line and position of the failure, 0 when unknown.
    int errorLine() const;
    int errorPosition() const;
    // The line it runs on, for its break and for giving it up.
    std::shared_ptr<SessionLine> line() const;

private:
    friend class DataSet;
    DetachedOpen();
    std::unique_ptr<DataSet::Private> d;
    bool m_ran = false;
};

} // namespace vdb
