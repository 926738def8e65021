/*
 * Runs SQL text through a session line and keeps a query's open statement so its rows can be read
 * into a record buffer, one fetch buffer at a time or all at once. Private::run prepares, binds,
 * executes and describes the statement. For a query, keepStatement registers the statement with
 * its line, fetchRows reads rows from it, and releaseStatement hands it back, either under the
 * line's lock or, when the line was abandoned, to the line itself. DetachedOpen runs the same
 * Private::run on its own copy of the settings against a pinned line, and finishOpen moves that
 * result into the data set. Navigation fetches more rows on demand and emits afterScroll and
 * rowsFetched.
 */
#include "db/DataSet.h"

#include "core/Errors.h"
#include "db/DataSetPrivate.h"
#include "db/SqlLexer.h"
#include "db/SqlShape.h"

namespace vdb {

// ---------------------------------------------------------------- private helpers

Session &DataSet::Private::requireSession() const
{
    if (!session)
        throw DatabaseError(QStringLiteral("The data set has no session."));
    return *session;
}

std::shared_ptr<SessionLine> DataSet::Private::runLine() const
{
    // A detached open runs on the line pinned when it was detached; anything else asks the session
    // for its current line on each run.
    return pinnedLine ? pinnedLine : requireSession().line();
}

void DataSet::Private::keepStatement(std::unique_ptr<Statement> prepared, const SessionLock &lock)
{
    statement = std::move(prepared);
    // statementLine must be set before registerStatement, which registers the owner on that line.
    statementLine = lock.sharedLine();
    registerStatement();
}

void DataSet::Private::registerStatement()
{
    // A disconnect frees the statement before its connection.
    statementLine->addStatementOwner(this, [this] {
        // The callback captures this, so releaseStatement must unregister it before the Private
        // goes. Marking all fetched makes later fetchRows calls return 0 instead of touching the
        // freed statement.
        statement.reset();
        allFetched = true;
    });
}

void DataSet::Private::refuseAbandonedLine()
{
    // Nothing to refuse when no statement is kept or its line still answers.
    if (!statementLine || !statementLine->isAbandoned())
        return;
    // Its connection is left to the call that never came back: the statement is freed
    // with the line, never here.
    statementLine->keep(std::move(statement));
    // Dropping the line and marking all fetched makes later fetchRows calls return 0 at their
    // first check, so only this call raises.
    statementLine.reset();
    allFetched = true;
    throw DatabaseError(Session::unansweredMessage());
}

int DataSet::Private::variableIndex(const QString &name) const
{
    // The leading colon is optional and case is ignored: ":DEPT" finds a variable declared as
    // "dept". The first match wins.
    QString wanted = name.startsWith(u':') ? name.mid(1) : name;
    for (int i = 0; i < variables.size(); ++i)
        if (variables[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataSet::Private::bindVariables(Statement &statement, const QString &sqlText) const
{
    // Declared variables come first. Query-by-example binds are tried only for markers no variable
    // matches, and they are compared by exact text.
    for (const QString &marker : statement.markerNames()) {
        const int index = variableIndex(marker);
        if (index >= 0) {
            statement.bind(marker, BoundValue{variables[index].type, variables[index].value});
            continue;
        }
        auto bound = std::find_if(queryBinds.begin(), queryBinds.end(),
                                  [&](const auto &entry) { return entry.first == marker; });
        if (bound != queryBinds.end()) {
            statement.bind(marker, bound->second);
            continue;
        }
        // Point at the marker's first appearance in the text.
        int line = 0;
        // When the scan does not find the marker, line and column stay 0 (unknown).
        int column = 0;
        for (const Marker &m : scanMarkers(sqlText)) {
            if (m.name == marker) {
                const TextPosition pos = positionOfOffset(sqlText, m.start);
                line = pos.line;
                column = pos.column;
                break;
            }
        }
        throw DatabaseError(QStringLiteral("Variable %1 not declared.").arg(marker), 0, line, column);
    }
}

void DataSet::Private::remember(const DatabaseError &error)
{
    // Kept for errorLine and errorPosition, which report the last failure until the next run
    // resets them.
    errorLine = error.line();
    errorPosition = error.position();
}

void DataSet::Private::releaseStatement()
{
    // The line is taken and cleared first, so each path leaves the data set with no statement
    // line.
    const std::shared_ptr<SessionLine> line = std::exchange(statementLine, nullptr);
    if (!line) {
        statement.reset();
        return;
    }
    // An abandoned line still has a call in the driver, so the statement is handed to it rather
    // than freed here.
    if (line->isAbandoned()) {
        line->keep(std::move(statement));
        return;
    }
    // Unregistering and freeing happen under the line's lock, in that order, so the disconnect
    // callback cannot run against a statement being freed.
    SessionLock lock(line);
    line->removeStatementOwner(this);
    statement.reset();
}

void DataSet::Private::run(const QString &sqlText, bool describeOnly)
{
    SessionLock lock(runLine());
    SessionLine &line = lock.line();
    // The previous error position and warning are cleared, so a run that succeeds reports 0 for
    // both.
    errorLine = 0;
    errorPosition = 0;
    warningCode = 0;
    try {
        refuseNulCharacter(sqlText);
        std::unique_ptr<Statement> prepared = requireConnection(line).prepare(sqlText);
        // Describing replaces the fields only. The prepared statement is freed on return, and
        // active, buffer and rows are left as they were.
        if (describeOnly) {
            fields.clear();
            for (const ColumnInfo &c : prepared->columns())
                fields.append(FieldDef{c.name, c.type, c.size, c.precision, c.scale, 0, true, {}});
            return;
        }
        bindVariables(*prepared, sqlText);
        {
            // The mark covers only the execute call.
            ExecutionMark mark(line);
            prepared->execute();
        }
        // A driver call that came back after its line was given up is treated as a failure, even
        // if it succeeded.
        if (line.isAbandoned())
            throw DatabaseError(Session::unansweredMessage());
        warningCode = prepared->lastWarningCode();
        // A statement without rows only updates rowsAffected. active stays false, so open() leaves
        // the data set closed.
        if (!prepared->returnsRows()) {
            rowsAffected = prepared->rowsAffected();
            return;
        }
        rowsAffected = 0;
        QList<FieldDef> described;
        QList<FieldType> types;
        for (const ColumnInfo &c : prepared->columns()) {
            described.append(FieldDef{c.name, c.type, c.size, c.precision, c.scale, 0, true, {}});
            types.append(c.type);
        }
        // Keep the display settings the program gave fields of the same name.
        for (FieldDef &f : described) {
            for (const FieldDef &old : std::as_const(fields)) {
                if (old.name == f.name) {
                    f.displayWidth = old.displayWidth;
                    f.visible = old.visible;
                    f.label = old.label;
                    break;
                }
            }
        }
        // The new fields replace the old ones only after execution succeeded, so a failed run
        // keeps the earlier definitions.
        fields = described;
        buffer.reset(types);
        // Any earlier statement is released before the new one is registered, so the line holds at
        // most one owner entry for this Private.
        releaseStatement();
        keepStatement(std::move(prepared), lock);
        allFetched = false;
        active = true;
        openedSql = sqlText;
        // The count is reset before the first fetch, so countAll sees a fresh result. If the first
        // fetch reached the end, countAll takes the buffer's row count without running a query.
        totalCount = -1;
        fetchRows(queryAllRecords ? -1 : fetchBuffer);
        if (countAllRecords)
            totalCount = countAll();
    } catch (const DatabaseError &error) {
        // Any failure, including one from the first fetch or the count, leaves the data set
        // inactive with an empty buffer, and the error is rethrown.
        remember(error);
        releaseStatement();
        active = false;
        buffer.clear();
        throw;
    }
}

int DataSet::Private::fetchRows(int limit)
{
    // A negative limit reads to the end. For example, with a fetch buffer of 50 and 120 rows, open
    // reads 50, the next call reads 50, and the third reads 20, finds the end, releases the
    // statement and returns 20.
    if (!statement || allFetched)
        return 0;
    // This check runs outside the try block, so its error is not remembered for errorLine.
    refuseAbandonedLine();
    const std::shared_ptr<SessionLine> line = statementLine;
    SessionLock lock(line);
    // The check is repeated after locking because a disconnect may have freed the statement while
    // this call waited for the lock.
    if (!statement) // freed by a disconnect meanwhile
        return 0;
    int added = 0;
    try {
        ExecutionMark mark(*line);
        while (limit < 0 || added < limit) {
            if (!statement->fetch()) {
                // The statement is released as soon as the end is seen, freeing its resources
                // before the data set closes.
                allFetched = true;
                releaseStatement();
                break;
            }
            // A call that came back after its line was given up: nothing more is read.
            if (line->isAbandoned())
                throw DatabaseError(Session::unansweredMessage());
            buffer.appendFetched(*statement);
            ++added;
        }
    } catch (const DatabaseError &error) {
        remember(error);
        // Rows appended before the failure stay in the buffer. Marking all fetched stops any
        // further reads from the failed statement.
        allFetched = true;
        releaseStatement();
        throw;
    }
    return added;
}

void DataSet::Private::setCurrent(int row, bool notify)
{
    // afterScroll fires only when the row really changes and the caller asks for it.
    const bool moved = row != recNo;
    recNo = row;
    if (moved && notify)
        emit q->afterScroll();
}

bool DataSet::Private::validCell(int row, int column) const
{
    return row >= 0 && row < buffer.rowCount() && column >= 0 && column < buffer.columnCount();
}

void DataSet::Private::announceOpen()
{
    state = State::Browse;
    bof = true;
    // An empty result opens with both bof and eof set and recNo -1.
    eof = buffer.rowCount() == 0;
    recNo = buffer.rowCount() > 0 ? 0 : -1;
    const int rows = buffer.rowCount();
    emit q->stateChanged();
    emit q->afterOpen();
    if (rows > 0)
        emit q->rowsFetched(0, rows);
    emit q->afterScroll();
}

QString DataSet::Private::sqlForRun() const
{
    return sql.join(u'\n');
}

// ---------------------------------------------------------------- construction

DataSet::DataSet(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this)) {}

DataSet::~DataSet() = default;

void DataSet::setSession(Session *session)
{
    // Setting the same session keeps the statement. A new session releases it but leaves active
    // and the buffer as they are, so later fetches return 0.
    if (d->session == session)
        return;
    d->releaseStatement();
    d->session = session;
}

Session *DataSet::session() const { return d->session; }

// ---------------------------------------------------------------- SQL text

QStringList DataSet::sql() const { return d->sql; }
void DataSet::setSql(const QStringList &lines) { d->sql = lines; }

void DataSet::setSqlText(const QString &text)
{
    // Only CRLF pairs are normalized: "a\r\nb" gives ["a", "b"], while a trailing newline gives an
    // empty last line.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    d->sql = normalized.split(u'\n');
}

void DataSet::addSqlLine(const QString &line) { d->sql.append(line); }
void DataSet::clearSql() { d->sql.clear(); }
QString DataSet::sqlText() const { return d->sql.join(u'\n'); }

// ---------------------------------------------------------------- variables

void DataSet::declareVariable(const QString &name, VariableType type)
{
    // The name is stored without its colon. Declaring it again changes only the type and keeps the
    // value.
    const QString bare = name.startsWith(u':') ? name.mid(1) : name;
    const int index = d->variableIndex(bare);
    if (index >= 0) {
        d->variables[index].type = type;
        return;
    }
    d->variables.append(Variable{bare, type, QVariant()});
}

void DataSet::setVariable(const QString &name, const QVariant &value)
{
    const int index = d->variableIndex(name);
    // Unlike variable(), which answers a null QVariant (the same as a NULL value) for an unknown
    // name.
    if (index < 0)
        throw DatabaseError(QStringLiteral("Variable %1 not declared.").arg(name));
    d->variables[index].value = value;
}

QVariant DataSet::variable(const QString &name) const
{
    const int index = d->variableIndex(name);
    return index < 0 ? QVariant() : d->variables[index].value;
}

bool DataSet::hasVariable(const QString &name) const { return d->variableIndex(name) >= 0; }

void DataSet::clearVariable(const QString &name)
{
    const int index = d->variableIndex(name);
    // The declaration stays, with a NULL value. deleteVariable removes it.
    if (index >= 0)
        d->variables[index].value = QVariant();
}

void DataSet::clearVariables()
{
    for (Variable &v : d->variables)
        v.value = QVariant();
}

void DataSet::deleteVariable(const QString &name)
{
    const int index = d->variableIndex(name);
    if (index >= 0)
        d->variables.removeAt(index);
}

void DataSet::deleteVariables() { d->variables.clear(); }
QList<Variable> DataSet::variables() const { return d->variables; }

// ---------------------------------------------------------------- options

void DataSet::setFetchBuffer(int rows) { d->fetchBuffer = std::max(1, rows); }
int DataSet::fetchBuffer() const { return d->fetchBuffer; }
void DataSet::setQueryAllRecords(bool on) { d->queryAllRecords = on; }
bool DataSet::queryAllRecords() const { return d->queryAllRecords; }
void DataSet::setCountAllRecords(bool on) { d->countAllRecords = on; }
bool DataSet::countAllRecords() const { return d->countAllRecords; }
void DataSet::setReadOnly(bool on) { d->readOnly = on; }
bool DataSet::readOnly() const { return d->readOnly; }
void DataSet::setCommitOnPost(bool on) { d->commitOnPost = on; }
bool DataSet::commitOnPost() const { return d->commitOnPost; }

// ---------------------------------------------------------------- open and close

void DataSet::open()
{
    // An open data set is not reopened. Query-by-example binds are dropped, so only declared
    // variables are bound.
    if (d->active)
        return;
    d->queryBinds.clear();
    d->run(d->sqlForRun(), false);
    d->queryByExample = false; // a plain open leaves query-by-example mode
    if (d->active) // otherwise not a query: executed, the data set stays closed
        d->announceOpen();
}

// Shares open's rule: it does nothing while the data set is open.
void DataSet::execute() { open(); }

std::unique_ptr<DetachedOpen> DataSet::detachOpen() const
{
    // Raises through requireSession when there is no session.
    if (d->active || d->sql.isEmpty())
        return nullptr;
    std::unique_ptr<DetachedOpen> opening(new DetachedOpen);
    auto &p = *opening->d;
    // The line is fixed now, so the worker runs on the line that was current when the open was
    // detached.
    p.pinnedLine = d->requireSession().line();
    p.sql = d->sql;
    p.variables = d->variables;
    p.fetchBuffer = d->fetchBuffer;
    p.queryAllRecords = d->queryAllRecords;
    p.countAllRecords = d->countAllRecords;
    p.fields = d->fields; // their display settings carry over to the result's
    return opening;
}

void DataSet::finishOpen(DetachedOpen &opened)
{
    Private &result = *opened.d;
    // The diagnostics are copied even when the open failed or returned no rows.
    d->errorLine = result.errorLine;
    d->errorPosition = result.errorPosition;
    d->warningCode = result.warningCode;
    d->rowsAffected = result.rowsAffected;
    if (!opened.m_ran || !result.active)
        return;
    // The data set's current result is closed, with its signals, only when the detached one
    // succeeded.
    close();
    d->queryBinds.clear();
    d->queryByExample = false;
    d->fields = std::move(result.fields);
    d->buffer = std::move(result.buffer);
    d->allFetched = result.allFetched;
    d->openedSql = result.openedSql;
    d->totalCount = result.totalCount;
    if (result.statement) {
        // The statement changes owner without a call into the driver.
        d->statementLine = std::exchange(result.statementLine, nullptr);
        // The detached Private's owner entry is swapped for the data set's, so a disconnect frees
        // the statement through the data set.
        d->statementLine->removeStatementOwner(&result);
        d->statement = std::move(result.statement);
        d->registerStatement();
    }
    // The detached result is marked inactive because its buffer and statement now belong to the
    // data set.
    result.active = false;
    d->active = true;
    d->announceOpen();
}

// The Private has a null back pointer. run and fetchRows never emit through it.
DetachedOpen::DetachedOpen() : d(std::make_unique<DataSet::Private>(nullptr)) {}

DetachedOpen::~DetachedOpen() = default;

void DetachedOpen::run()
{
    // Set before running, so a run that raises still counts as ran; finishOpen then copies its
    // error position and returns.
    m_ran = true;
    d->run(d->sqlForRun(), false);
}

int DetachedOpen::errorLine() const { return d->errorLine; }
int DetachedOpen::errorPosition() const { return d->errorPosition; }
std::shared_ptr<SessionLine> DetachedOpen::line() const { return d->pinnedLine; }

void DataSet::close()
{
    // A state other than Inactive also counts as open, so signals fire, for example, from
    // query-by-example state. Fields are kept.
    const bool wasActive = d->active || d->state != State::Inactive;
    d->releaseStatement();
    d->active = false;
    d->allFetched = true;
    d->buffer.clear();
    d->recNo = -1;
    d->eof = true;
    d->bof = true;
    d->totalCount = -1;
    d->editRow = -1;
    d->state = State::Inactive;
    if (wasActive) {
        emit stateChanged();
        emit afterClose();
    }
}

void DataSet::refresh()
{
    // Runs the text the data set last opened, query-by-example conditions included.
    const int keep = d->recNo;
    // An open data set reruns its last opened text and binds. A closed one runs the current SQL
    // lines without binds.
    const QString sqlText = d->active && !d->openedSql.isEmpty() ? d->openedSql : d->sqlForRun();
    const auto binds = d->active ? d->queryBinds : QList<QPair<QString, BoundValue>>();
    close();
    d->queryBinds = binds;
    d->run(sqlText, false);
    if (d->active)
        d->announceOpen();
    // Row 0 is where announceOpen already stands. For example, recNo 120 with a fetch buffer of 50
    // makes setRecNo fetch on; if only 100 rows remain, it stops at 99.
    if (keep > 0)
        setRecNo(keep);
}

bool DataSet::isActive() const { return d->active; }

void DataSet::describe()
{
    // Describing does not fetch, so the fields of an open result are not replaced.
    if (d->active)
        return; // an open result already has its fields
    d->run(d->sqlForRun(), true);
}

qint64 DataSet::rowsAffected() const { return d->rowsAffected; }
int DataSet::warningCode() const { return d->warningCode; }

// ---------------------------------------------------------------- navigation

void DataSet::first()
{
    if (!d->active)
        return;
    // Rows already fetched are used without a fetch. bof is set even when the cursor was already
    // at row 0.
    d->bof = true;
    d->eof = d->buffer.rowCount() == 0;
    d->setCurrent(d->buffer.rowCount() > 0 ? 0 : -1, true);
}

void DataSet::next()
{
    if (!d->active)
        return;
    // More rows are fetched only at the last buffered row. For example, at recNo 49 of 50 fetched
    // rows, a fetch that adds rows moves to 50. When no row follows, eof is set and the position
    // stays.
    if (d->recNo + 1 >= d->buffer.rowCount() && !d->allFetched)
        fetchMore();
    if (d->recNo + 1 < d->buffer.rowCount()) {
        d->bof = false;
        d->setCurrent(d->recNo + 1, true);
    } else {
        d->eof = true;
    }
}

void DataSet::prior()
{
    if (!d->active)
        return;
    if (d->recNo > 0) {
        d->eof = false;
        d->setCurrent(d->recNo - 1, true);
    } else {
        d->bof = true;
    }
}

void DataSet::last()
{
    if (!d->active)
        return;
    // Every remaining row is fetched first. An empty result gives recNo -1, and bof is set only
    // then.
    fetchAll();
    d->eof = true;
    d->bof = d->buffer.rowCount() == 0;
    d->setCurrent(d->buffer.rowCount() - 1, true);
}

void DataSet::moveBy(int rows)
{
    // Positive counts step forward until eof and negative ones step back until bof. Zero moves
    // nothing.
    for (int i = 0; i < rows && !d->eof; ++i)
        next();
    for (int i = 0; i > rows && !d->bof; --i)
        prior();
}

bool DataSet::eof() const { return d->eof; }
bool DataSet::bof() const { return d->bof; }
int DataSet::recNo() const { return d->recNo; }

void DataSet::setRecNo(int row)
{
    if (!d->active)
        return;
    // Fetches until the row is buffered or the rows run out, then clamps: row 500 of 120 rows
    // lands on 119, and a negative row on 0.
    while (row >= d->buffer.rowCount() && !d->allFetched)
        fetchMore();
    const int count = d->buffer.rowCount();
    if (count == 0)
        return;
    const int target = qBound(0, row, count - 1);
    d->bof = false;
    d->eof = false;
    d->setCurrent(target, true);
}

bool DataSet::isEmpty() const { return recordCount() == 0; }

int DataSet::recordCount() const
{
    // Query-by-example state shows its single entry row, whatever the buffer holds.
    if (d->state == State::Query)
        return 1;
    return d->buffer.rowCount();
}

bool DataSet::allFetched() const { return d->allFetched; }

int DataSet::fetchMore()
{
    const int from = d->buffer.rowCount();
    const int added = d->fetchRows(d->fetchBuffer);
    // This overload emits nothing when fetchRows raises. The sized one still reports rows read
    // before the failure.
    if (added > 0)
        emit rowsFetched(from, added);
    return added;
}

int DataSet::fetchMore(int rows)
{
    const int from = d->buffer.rowCount();
    try {
        const int added = d->fetchRows(qMax(1, rows));
        if (added > 0)
            emit rowsFetched(from, added);
        return added;
    } catch (...) {
        // The rows that came before the failure are the data set's: the views learn of them.
        if (d->buffer.rowCount() > from)
            emit rowsFetched(from, d->buffer.rowCount() - from);
        throw;
    }
}

int DataSet::fetchAll()
{
    const int from = d->buffer.rowCount();
    const int added = d->fetchRows(-1);
    if (added > 0)
        emit rowsFetched(from, added);
    return added;
}

int DataSet::countAll()
{
    return d->countAll();
}

int DataSet::Private::countAll()
{
    // The cached total is answered until a run or close resets it to -1.
    if (totalCount >= 0)
        return totalCount;
    if (!active)
        return -1;
    if (allFetched)
        return totalCount = buffer.rowCount();
    // The count runs on the statement's line when one is kept, otherwise on the current run line.
    SessionLock lock(statementLine ? statementLine : runLine());
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM (\n%1\n)").arg(openedSql);
    try {
        std::unique_ptr<Statement> counting = requireConnection(lock.line()).prepare(countSql);
        // The same declared variables and query-by-example binds apply, because the counted text
        // contains the same markers.
        bindVariables(*counting, countSql);
        ExecutionMark mark(lock.line());
        counting->execute();
        // When the count returns no row, totalCount stays -1.
        if (counting->fetch())
            totalCount = int(counting->integerValue(0));
    } catch (const DatabaseError &error) {
        remember(error);
        throw;
    }
    return totalCount;
}

std::shared_ptr<void> DataSet::tryHoldRows() const
{
    // The hold keeps the line alive and unlocks its mutex when the last copy of the returned
    // pointer goes.
    struct Hold {
        std::shared_ptr<SessionLine> line;
        ~Hold()
        {
            if (line)
                line->mutex.unlock();
        }
    };
    auto hold = std::make_shared<Hold>();
    std::shared_ptr<SessionLine> line = d->statementLine;
    if (!line && d->session)
        line = d->session->line();
    // With no line there is no lock to take, so an empty hold is returned rather than null.
    if (!line)
        return hold; // nothing to wait for
    if (!line->mutex.tryLock())
        return nullptr;
    hold->line = std::move(line);
    return hold;
}

qsizetype DataSet::bufferMemory() const
{
    return d->buffer.memoryUsed();
}

// ---------------------------------------------------------------- fields and values

int DataSet::fieldCount() const { return int(d->fields.size()); }

const FieldDef &DataSet::fieldDef(int column) const { return d->fields.at(column); }
FieldDef &DataSet::fieldDef(int column) { return d->fields[column]; }

// Case is ignored and the first match wins.
int DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < d->fields.size(); ++i)
        if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const FieldDef &f : d->fields)
        names.append(f.name);
    return names;
}

bool DataSet::isNull(int row, int column) const
{
    // In query-by-example state the row is ignored and an empty entry counts as NULL. Otherwise an
    // out-of-range cell also reads as NULL.
    if (d->state == State::Query)
        return queryValue(column).isEmpty();
    return !d->validCell(row, column) || d->buffer.isNull(row, column);
}

QString DataSet::text(int row, int column) const
{
    if (d->state == State::Query)
        return queryValue(column);
    return d->validCell(row, column) ? d->buffer.text(row, column) : QString();
}

bool DataSet::storedUtf8(int row, int column, QByteArrayView &text) const
{
    return d->state != State::Query && d->validCell(row, column) && d->buffer.storedUtf8(row, column, text);
}

bool DataSet::storedDate(int row, int column, DateParts &date) const
{
    return d->state != State::Query && d->validCell(row, column) && d->buffer.storedDate(row, column, date);
}

qint64 DataSet::integer(int row, int column) const
{
    // Unlike text and value, these read the buffer even in query-by-example state, and an
    // out-of-range cell reads as 0.
    return d->validCell(row, column) ? d->buffer.integer(row, column) : 0;
}

double DataSet::real(int row, int column) const
{
    return d->validCell(row, column) ? d->buffer.real(row, column) : 0.0;
}

QDateTime DataSet::dateTime(int row, int column) const
{
    return d->validCell(row, column) ? d->buffer.dateTime(row, column) : QDateTime();
}

QVariant DataSet::value(int row, int column) const
{
    if (d->state == State::Query) {
        const QString v = queryValue(column);
        return v.isEmpty() ? QVariant() : QVariant(v);
    }
    return d->validCell(row, column) ? d->buffer.value(row, column) : QVariant();
}

namespace {

int requireField(const DataSet &dataSet, const QString &field)
{
    const int column = dataSet.fieldIndex(field);
    // Raises vandrel::Error, not DatabaseError.
    if (column < 0)
        throw vandrel::Error(QStringLiteral("Field '%1' not found.").arg(field));
    return column;
}

} // namespace

// These read the current record. With recNo -1 the cell is out of range and reads as NULL, empty,
// 0 or invalid.
bool DataSet::isNull(const QString &field) const { return isNull(d->recNo, requireField(*this, field)); }
QString DataSet::text(const QString &field) const { return text(d->recNo, requireField(*this, field)); }
qint64 DataSet::integer(const QString &field) const { return integer(d->recNo, requireField(*this, field)); }
double DataSet::real(const QString &field) const { return real(d->recNo, requireField(*this, field)); }
QDateTime DataSet::dateTime(const QString &field) const { return dateTime(d->recNo, requireField(*this, field)); }
QVariant DataSet::value(const QString &field) const { return value(d->recNo, requireField(*this, field)); }

// Set by the last failed run, fetch or count, and reset to 0 at the start of each run.
int DataSet::errorLine() const { return d->errorLine; }
int DataSet::errorPosition() const { return d->errorPosition; }

} // namespace vdb

#include "moc_DataSet.cpp"
