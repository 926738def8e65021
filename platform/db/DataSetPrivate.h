#pragma once
#include "db/Backend.h"
#include "db/DataSet.h"
#include "db/RecordBuffer.h"
#include "db/Session.h"

#include <QPointer>

// The data set's state, shared by its source files (core, editing, query-by-example).
namespace vdb {

struct DataSet::Private {
    explicit Private(DataSet *owner) : q(owner) {}
    ~Private() { releaseStatement(); }

    DataSet *q; // null in a detached open, which touches no data set
    QPointer<Session> session;
    // A detached open runs on the line the session had when it was made, and touches no
    // session; null otherwise.
    std::shared_ptr<SessionLine> pinnedLine;
    // The line the open statement came from, kept while the statement is.
    std::shared_ptr<SessionLine> statementLine;
    QStringList sql;
    QList<Variable> variables;

    int fetchBuffer = 25;
    bool queryAllRecords = false;
    bool countAllRecords = false;
    bool readOnly = false;
    bool commitOnPost = false;

    bool active = false;
    std::unique_ptr<Statement> statement; // open while rows remain to be fetched
    bool allFetched = true;
    QList<FieldDef> fields;
    RecordBuffer buffer;
    int recNo = -1;
    bool eof = true;
    bool bof = true;
    qint64 rowsAffected = 0;
    int warningCode = 0;
    int totalCount = -1;
    State state = State::Inactive;
    int errorLine = 0;
    int errorPosition = 0;
    QString openedSql; // the text the open data set ran (with query-by-example conditions)

    // Editing: the row being edited or inserted and its entered values.
    int editRow = -1;
    QList<QVariant> editValues;
    QList<bool> modified;

    // Query-by-example.
    bool queryByExample = false;
    QStringList queryValues;
    QList<QPair<QString, BoundValue>> queryBinds;

    // Master-detail.
    QPointer<DataSet> master;
    QStringList masterFields;
    QStringList detailFields;
    QList<QMetaObject::Connection> masterConnections;
    QList<QVariant> appliedMasterValues;
    bool masterValuesApplied = false;

    Session &requireSession() const;
    // The line a statement runs on: the pinned one, else the session's current one.
    std::shared_ptr<SessionLine> runLine() const;
    // Makes a prepared query the open statement, on the line whose lock is held.
    void keepStatement(std::unique_ptr<Statement> prepared, const SessionLock &lock);
    void registerStatement();
    // Raises (and lets the statement go) when the statement's line was abandoned.
    void refuseAbandonedLine();
    int countAll();
    int variableIndex(const QString &name) const;
    void bindVariables(Statement &statement, const QString &sqlText) const;
    void remember(const DatabaseError &error);
    // Runs the statement; a query becomes the open result. Emits nothing.
    void run(const QString &sqlText, bool describeOnly);
    int fetchRows(int limit);
    void releaseStatement();
    void setCurrent(int row, bool notify);
    QString sqlForRun() const;
    bool validCell(int row, int column) const;
    void announceOpen(); // state, position and signals of a freshly opened result
    void requireModifiable() const;
    void writeRow(const QString &sqlText, const QList<QPair<QString, BoundValue>> &binds, bool isInsert);
    void finishReadingBeforeWrite();
    static void undoPost(Connection &connection, const QString &savepoint, bool workWasOpen) noexcept;
    QList<QVariant> originalValues; // of the row being edited, for cancel
    void refreshFromMaster();
};

// Marks a backend call as a running statement, for breakExecution.
class ExecutionMark {
public:
    explicit ExecutionMark(SessionLine &line) : m_line(line) { m_line.beginExecution(); }
    ~ExecutionMark() { m_line.endExecution(); }
    ExecutionMark(const ExecutionMark &) = delete;
    ExecutionMark &operator=(const ExecutionMark &) = delete;

private:
    SessionLine &m_line;
};

// The line's connection (call with its lock held). Raises when there is none, or when the
// line was abandoned: the lost connection's message, or "Not connected to a database.".
Connection &requireConnection(SessionLine &line);

} // namespace vdb
