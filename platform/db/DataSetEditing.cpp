// Editing rows located by their row id, query-by-example, master-detail links and locate.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/DataSetPrivate.h"
#include "db/DisplayFormat.h"
#include "db/ExactNumber.h"
#include "db/SqlShape.h"

namespace vdb {

namespace {

VariableType variableTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return VariableType::Integer;
    case FieldType::Float: return VariableType::Float;
    case FieldType::Date: return VariableType::Date;
    default: return VariableType::String;
    }
}

} // namespace

// ---------------------------------------------------------------- editing

bool DataSet::canModify() const
{
    // A closed or read-only data set refuses editing before the row id column and the table are
    // looked at.
    if (d->readOnly || !d->active)
        return false;
    // A backend may report the row id column with another type; its name tells.
    return fieldIndex(QStringLiteral("ROWID")) >= 0 && !updatableTable().isEmpty();
}

// The table comes from the SQL the data set would run now; an empty name makes canModify report
// false, so edit, insert and remove are refused.
QString DataSet::updatableTable() const
{
    return singleTableOfQuery(d->sqlForRun());
}

DataSet::State DataSet::state() const { return d->state; }

// Called by edit, insert and remove before they touch the buffer. The read-only flag is checked
// first so that case gets its own message, not the general one from canModify.
void DataSet::Private::requireModifiable() const
{
    if (readOnly)
        throw vandrel::Error(QStringLiteral("The data set is read-only."));
    if (!q->canModify())
        throw vandrel::Error(QStringLiteral(
            "This data cannot be changed: the query must select the ROWID of a single table."));
}

// A call while already editing or inserting does nothing, so setFieldValue can call it on every
// value. The snapshot of every column of the current row must be taken before any value changes:
// cancel restores from it, and post reads the row id from it.
void DataSet::edit()
{
    if (d->state == State::Edit || d->state == State::Insert)
        return;
    d->requireModifiable();
    if (d->recNo < 0)
        throw vandrel::Error(QStringLiteral("There is no record to edit."));
    d->editRow = d->recNo;
    d->originalValues.clear();
    for (int c = 0; c < fieldCount(); ++c)
        d->originalValues.append(d->buffer.value(d->editRow, c));
    // One flag per column, all false; post writes only the columns whose flag setFieldValue has
    // set.
    d->modified = QList<bool>(fieldCount(), false);
    d->state = State::Edit;
    emit stateChanged();
}

// The empty row goes in at the current position, or at row 0 when there is no current record, and
// becomes current. originalValues stays empty because the row has no earlier content; cancel
// removes the row instead of restoring it.
void DataSet::insert()
{
    if (d->state == State::Edit || d->state == State::Insert)
        return;
    d->requireModifiable();
    const int row = d->recNo < 0 ? 0 : d->recNo;
    d->buffer.insertRow(row, {});
    d->editRow = row;
    d->originalValues.clear();
    d->modified = QList<bool>(fieldCount(), false);
    d->state = State::Insert;
    d->recNo = row;
    // The new row is a valid current record, so neither end is reported.
    d->eof = false;
    d->bof = false;
    emit stateChanged();
    emit dataChanged();
    emit afterScroll();
}

// In Query state the value becomes a query-by-example entry. In Browse the first value opens
// editing. Non-empty text for a number or date column is converted to the field's type, empty text
// becomes NULL, and any other value is stored as given.
void DataSet::setFieldValue(int column, const QVariant &value)
{
    if (column < 0 || column >= fieldCount())
        throw vandrel::Error(QStringLiteral("No field number %1.").arg(column));
    if (d->state == State::Query) {
        setQueryValue(column, value.toString());
        return;
    }
    if (d->state == State::Browse)
        edit();
    if (d->state != State::Edit && d->state != State::Insert)
        throw vandrel::Error(QStringLiteral("The data set is not open for editing."));
    QVariant stored = value;
    // Text typed for a date or a number is kept in the field's own type.
    if (value.metaType().id() == QMetaType::QString && !value.toString().isEmpty()) {
        const QString text = value.toString().trimmed();
        bool ok = true;
        switch (d->fields[column].type) {
        case FieldType::Integer:
        case FieldType::Float: {
            // Kept as exact as typed: a whole number as such, digits a double would
            // round as their text.
            stored = numberFromDecimalText(text.toLatin1());
            // Exponent forms are refused even when they parse, so "1e3" is not accepted for a
            // number column.
            ok = stored.isValid() && !text.contains(u'e', Qt::CaseInsensitive);
            // For an Integer column, a value that did not come back as a 64-bit integer passes
            // only if its text has no decimal point, so "1.5" is refused.
            if (d->fields[column].type == FieldType::Integer && stored.metaType().id() != QMetaType::LongLong)
                ok = ok && !stored.toString().contains(u'.'); // whole digits past 64 bits stay text
            break;
        }
        case FieldType::Date: {
            const QDateTime date = parseDisplayDate(text);
            ok = date.isValid();
            stored = date;
            break;
        }
        default: break;
        }
        // The error is raised before the buffer is written, so the cell keeps its previous value
        // and its modified flag.
        if (!ok)
            throw vandrel::Error(QStringLiteral("\"%1\" is not a valid value for field %2.")
                                     .arg(text, d->fields[column].name));
    } else if (value.metaType().id() == QMetaType::QString) {
        stored = QVariant(); // an empty entry is NULL
    }
    // The value goes to editRow, the row fixed by edit or insert, not to whatever recNo is now.
    d->buffer.setValue(d->editRow, column, stored);
    d->modified[column] = true;
    emit dataChanged();
}

// A post is one unit: the row is written under a savepoint and, with commit on post,
// committed; when the write or the commit is refused, the database goes back to the
// savepoint, so that it holds what the data set shows (the row still being edited or
// inserted) and a later post or cancel finds nothing of the refused one. A transaction
// the post began itself is rolled back whole, which frees the owner's file at once.
void DataSet::Private::writeRow(const QString &sqlText, const QList<QPair<QString, BoundValue>> &binds, bool isInsert)
{
    static const QString postSavepoint = QStringLiteral("VANDREL_POST");
    // Called before this method takes the line's lock; finishReadingBeforeWrite takes that lock
    // itself and may fetch the remaining rows.
    finishReadingBeforeWrite();
    SessionLock lock(runLine());
    Connection &connection = requireConnection(lock.line());
    const int rowIdColumn = q->fieldIndex(QStringLiteral("ROWID"));
    // For an insert, the ROWID cell is saved so the catch block can put it back if lastInsertRowId
    // wrote it and a later step failed.
    const QVariant rowIdBefore = isInsert && rowIdColumn >= 0 ? buffer.value(editRow, rowIdColumn) : QVariant();
    // Decides how a failure is undone: back to the savepoint inside work that was already open, or
    // a rollback of the transaction that the post itself began.
    const bool workWasOpen = connection.inTransaction();
    try {
        connection.setSavepoint(postSavepoint);
        std::unique_ptr<Statement> statement = connection.prepare(sqlText);
        for (const auto &bind : binds)
            statement->bind(bind.first, bind.second);
        {
            // The mark covers only the backend call, so breakExecution sees a running statement
            // only while execute runs.
            ExecutionMark mark(lock.line());
            statement->execute();
        }
        // No affected row means the row id matched nothing. This counts as a failure, so the catch
        // block undoes the savepoint.
        if (statement->rowsAffected() == 0)
            throw DatabaseError(QStringLiteral(
                "The record was changed or deleted by another user; refresh the data and try again."));
        if (isInsert) {
            // The new row's id is written into the ROWID column so that later edits and deletes
            // can find it; an empty id leaves the cell as it was.
            const QString rowId = statement->lastInsertRowId();
            if (rowIdColumn >= 0 && !rowId.isEmpty())
                buffer.setValue(editRow, rowIdColumn, rowId);
        }
        // With commitOnPost the whole open transaction is committed, earlier uncommitted work
        // included. Otherwise only the savepoint is released, and the change stays pending.
        if (commitOnPost)
            connection.commit();
        else
            connection.releaseSavepoint(postSavepoint);
    } catch (...) {
        if (isInsert && rowIdColumn >= 0)
            buffer.setValue(editRow, rowIdColumn, rowIdBefore);
        undoPost(connection, postSavepoint, workWasOpen);
        // Rethrows the caught exception whatever its type; only a DatabaseError is also recorded
        // with remember on its way out.
        try {
            throw;
        } catch (const DatabaseError &error) {
            remember(error);
            throw;
        }
    }
}

// Where a result still being fetched keeps reading the data as it was, this data set's
// own unfinished result would get its write refused once another session has committed
// to the same owner (another window saving a query): its remaining rows are fetched first,
// which ends its reading, and the write then sees the latest data.
void DataSet::Private::finishReadingBeforeWrite()
{
    // There is nothing to finish when every row is already fetched or no statement is open.
    if (allFetched || !statement)
        return;
    {
        // The lock is held only to ask the connection, and is released before fetchAll runs.
        SessionLock lock(runLine());
        if (!requireConnection(lock.line()).resultsKeepTheirSnapshot())
            return;
    }
    q->fetchAll();
}

void DataSet::Private::undoPost(Connection &connection, const QString &savepoint, bool workWasOpen) noexcept
{
    // The refusal being reported says more than an undo that fails after it (a lost
    // connection fails both, and the database then ends the transaction itself).
    try {
        // Inside earlier work, only the post's own changes are rolled back. Otherwise any
        // transaction the post left open is rolled back whole. With no transaction open there is
        // nothing to undo.
        if (workWasOpen)
            connection.rollbackToSavepoint(savepoint);
        else if (connection.inTransaction())
            connection.rollback();
    } catch (...) {
    }
}

// Only modified columns are written, and the ROWID column never is. Each one is bound as ":V" plus
// its 1-based column number, so column 2 binds ":V3". If writeRow throws, the state stays Edit or
// Insert with the entered values, so the user can retry or cancel.
void DataSet::post()
{
    if (d->state != State::Edit && d->state != State::Insert)
        return;
    const QString table = updatableTable();
    const int rowIdColumn = fieldIndex(QStringLiteral("ROWID"));
    QStringList names;
    QList<QPair<QString, BoundValue>> binds;
    for (int c = 0; c < fieldCount(); ++c) {
        // QList::value returns false past the end of modified, so a column without a flag counts
        // as unmodified.
        if (c == rowIdColumn || !d->modified.value(c))
            continue;
        const QString marker = QStringLiteral("V%1").arg(c + 1);
        names.append(quotedIdentifier(d->fields[c].name));
        binds.append({marker, BoundValue{variableTypeOf(d->fields[c].type), d->buffer.value(d->editRow, c)}});
    }
    const bool isInsert = d->state == State::Insert;
    if (isInsert) {
        QStringList markers;
        for (const auto &b : binds)
            markers.append(u':' + b.first);
        // With no modified column, NULL is inserted into the first column that is not ROWID:
        // column 1 when ROWID is column 0, else column 0. This keeps the column list non-empty.
        const QString sqlText = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 (%2) VALUES (NULL)")
                  .arg(table, quotedIdentifier(d->fields[rowIdColumn == 0 ? 1 : 0].name))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QLatin1String(", ")), markers.join(QLatin1String(", ")));
        d->writeRow(sqlText, binds, true);
    } else if (!names.isEmpty()) {
        QStringList assignments;
        for (int i = 0; i < names.size(); ++i)
            assignments.append(names[i] + QStringLiteral(" = :") + binds[i].first);
        // The row id is taken from the snapshot made by edit, so the WHERE clause still targets
        // the stored row even if its ROWID cell was changed since.
        const QVariant rowId = d->originalValues.value(rowIdColumn);
        if (!rowId.isValid())
            throw vandrel::Error(QStringLiteral("The record has no row id yet; refresh the data before changing it."));
        // The row id is always bound as a string.
        binds.append({QStringLiteral("RID"), BoundValue{VariableType::String, rowId}});
        // The backend supplies the expression the row id is compared with, read under the run
        // line's lock.
        const QString rowIdExpression = [&] {
            SessionLock lock(d->runLine());
            return requireConnection(lock.line()).rowIdExpression();
        }();
        d->writeRow(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :RID")
                        .arg(table, assignments.join(QLatin1String(", ")), rowIdExpression),
                    binds, false);
    }
    // Reached only when no write was needed or the write succeeded; an Edit with nothing modified
    // also returns to Browse without touching the database.
    d->state = State::Browse;
    d->editRow = -1;
    d->originalValues.clear();
    emit stateChanged();
    emit afterPost();
    emit dataChanged();
}

// Insert removes the placeholder row. Edit restores only the modified columns. In any other state
// nothing happens and no signal is emitted.
void DataSet::cancel()
{
    if (d->state == State::Insert) {
        d->buffer.removeRow(d->editRow);
        // Removing the only row leaves rowCount 0, so recNo becomes min(0, -1) = -1, meaning no
        // current record.
        d->recNo = std::min(d->recNo, d->buffer.rowCount() - 1);
    } else if (d->state == State::Edit) {
        for (int c = 0; c < d->originalValues.size(); ++c)
            if (d->modified.value(c))
                d->buffer.setValue(d->editRow, c, d->originalValues[c]);
    } else {
        return;
    }
    d->state = State::Browse;
    d->editRow = -1;
    d->originalValues.clear();
    emit stateChanged();
    emit dataChanged();
}

void DataSet::remove()
{
    d->requireModifiable();
    // A row still being inserted was never written, so it is simply discarded and no SQL runs.
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    if (d->recNo < 0)
        throw vandrel::Error(QStringLiteral("There is no record to delete."));
    const int rowIdColumn = fieldIndex(QStringLiteral("ROWID"));
    // The row id is read from the buffer before any pending edit is cancelled.
    const QVariant rowId = d->buffer.value(d->recNo, rowIdColumn);
    if (!rowId.isValid())
        throw vandrel::Error(QStringLiteral("The record has no row id yet; refresh the data before deleting it."));
    const QString rowIdExpression = [&] {
        SessionLock lock(d->runLine());
        return requireConnection(lock.line()).rowIdExpression();
    }();
    // A pending edit is discarded first, so the data set is back in Browse when the delete runs.
    if (d->state == State::Edit)
        cancel();
    d->editRow = d->recNo;
    d->writeRow(QStringLiteral("DELETE FROM %1 WHERE %2 = :RID").arg(updatableTable(), rowIdExpression),
                {{QStringLiteral("RID"), BoundValue{VariableType::String, rowId}}}, false);
    // The buffer row goes only after the database delete succeeded; if writeRow throws, the row
    // stays.
    d->buffer.removeRow(d->recNo);
    d->editRow = -1;
    // The record that moved into the deleted slot becomes current, or the last row when the
    // deleted one was last; eof is set when no rows are left.
    d->recNo = std::min(d->recNo, d->buffer.rowCount() - 1);
    d->eof = d->buffer.rowCount() == 0;
    emit dataChanged();
    emit afterScroll();
}

// ---------------------------------------------------------------- query-by-example

void DataSet::setQueryByExample(bool on)
{
    // Turning the mode on describes the fields first if none are known, then closes the data set
    // and enters Query. Turning it off changes the state only if it is still Query.
    if (on == d->queryByExample)
        return;
    d->queryByExample = on;
    if (on) {
        if (d->fields.isEmpty())
            describe();
        close();
        // resize keeps existing entries, so example values from an earlier query survive.
        d->queryValues.resize(d->fields.size());
        d->state = State::Query;
    } else if (d->state == State::Query) {
        d->state = State::Inactive;
    }
    emit stateChanged();
}

bool DataSet::queryByExample() const { return d->queryByExample; }

void DataSet::setQueryValue(int column, const QString &text)
{
    // A negative column is ignored. A larger column grows the list, but executeQuery reads only as
    // many entries as there are fields.
    if (column < 0)
        return;
    if (d->queryValues.size() <= column)
        d->queryValues.resize(column + 1);
    d->queryValues[column] = text;
}

QString DataSet::queryValue(int column) const
{
    // Returns an empty string for a column with no entry.
    return d->queryValues.value(column);
}

// Each non-empty entry becomes one condition; all conditions are ANDed and applied to the base
// query wrapped as a subquery named QBE. For example, ">= 10" in an Integer column gives "<column>
// >= :QBE_n" with 10 bound as an integer.
void DataSet::executeQuery()
{
    if (!d->queryByExample)
        throw DatabaseError(QStringLiteral("The data set is not in query-by-example mode."));
    QStringList conditions;
    QList<QPair<QString, BoundValue>> binds;
    for (int c = 0; c < d->fields.size() && c < d->queryValues.size(); ++c) {
        QString entry = d->queryValues[c].trimmed();
        if (entry.isEmpty())
            continue;
        const FieldDef &field = d->fields[c];
        // An entry may start with a comparison; "%" and "_" make it a pattern.
        QString op = QStringLiteral("=");
        // The two-character operators come first, so ">=" is not taken as ">" followed by "=".
        for (const char *candidate : {">=", "<=", "<>", "!=", ">", "<", "="}) {
            if (entry.startsWith(QLatin1String(candidate))) {
                op = QLatin1String(candidate);
                entry = entry.mid(op.size()).trimmed();
                break;
            }
        }
        BoundValue value{VariableType::String, entry};
        // Only "=", written or implied, turns into LIKE. "<>A%" stays a plain comparison with the
        // text "A%".
        const bool pattern = op == QLatin1String("=") && (entry.contains(u'%') || entry.contains(u'_'));
        if (pattern) {
            op = QStringLiteral("LIKE");
        } else if (field.type == FieldType::Integer || field.type == FieldType::Float) {
            bool ok = false;
            const double number = entry.toDouble(&ok);
            if (!ok)
                throw DatabaseError(QStringLiteral("\"%1\" is not a number (field %2).").arg(entry, field.name));
            // A whole number in an Integer column binds as an integer, so "3" gives 3. Anything
            // else binds as a float, so "2.5" gives 2.5.
            value = field.type == FieldType::Integer && number == qint64(number)
                ? BoundValue{VariableType::Integer, QVariant::fromValue<qint64>(qint64(number))}
                : BoundValue{VariableType::Float, number};
        } else if (field.type == FieldType::Date) {
            const QDateTime date = parseDisplayDate(entry);
            if (!date.isValid())
                throw DatabaseError(QStringLiteral("\"%1\" is not a date (field %2; format %3).")
                                        .arg(entry, field.name, dateDisplayFormat()));
            value = BoundValue{VariableType::Date, date};
        }
        const QString marker = QStringLiteral("QBE_%1").arg(c + 1);
        conditions.append(QStringLiteral("%1 %2 :%3").arg(quotedIdentifier(field.name), op, marker));
        binds.append({marker, value});
    }
    const QString base = d->sqlForRun();
    // With no conditions, the base query runs unchanged.
    const QString sqlText = conditions.isEmpty()
        ? base
        : QStringLiteral("SELECT * FROM (\n%1\n) QBE\nWHERE %2").arg(base, conditions.join(QLatin1String("\nAND ")));
    // The previous statement and rows are dropped before the new text runs.
    d->releaseStatement();
    d->buffer.clear();
    d->active = false;
    d->queryBinds = binds;
    d->run(sqlText, false); // on an error the data set stays in query mode
    // Reached only if run did not throw, and the mode then ends either way. A statement that
    // opened no result leaves the data set Inactive.
    d->queryByExample = false;
    if (d->active)
        d->announceOpen();
    else
        d->state = State::Inactive;
}

// ---------------------------------------------------------------- master-detail

void DataSet::setMaster(DataSet *master, const QString &masterFields, const QString &detailFields)
{
    // Old connections are dropped first, so relinking, or passing null, leaves no handler from the
    // previous master. Field lists are split on ';' with empty parts skipped, trimmed, and paired
    // by position.
    for (const QMetaObject::Connection &c : std::as_const(d->masterConnections))
        QObject::disconnect(c);
    d->masterConnections.clear();
    d->master = master;
    d->masterFields = masterFields.split(u';', Qt::SkipEmptyParts);
    d->detailFields = detailFields.split(u';', Qt::SkipEmptyParts);
    for (QString &f : d->masterFields)
        f = f.trimmed();
    for (QString &f : d->detailFields)
        f = f.trimmed();
    // Cleared so the next refresh reopens even if the master's values match the ones applied last.
    d->masterValuesApplied = false;
    if (!master)
        return;
    // Default (automatic) connections: queued when the master is moved by another thread.
    d->masterConnections.append(connect(master, &DataSet::afterOpen, this, [this] {
        // A reopened master may show the same key values over different data, so the comparison is
        // reset.
        d->masterValuesApplied = false;
        d->refreshFromMaster();
    }));
    d->masterConnections.append(connect(master, &DataSet::afterScroll, this, [this] { d->refreshFromMaster(); }));
    d->masterConnections.append(connect(master, &DataSet::afterClose, this, [this] { close(); }));
}

DataSet *DataSet::master() const { return d->master; }

// The detail is closed when there is no usable master. Values are taken from the master's current
// row, NULL for an unknown field or no current row. New values become detail variables, declared
// with the master field's type if missing, and the detail is reopened.
void DataSet::Private::refreshFromMaster()
{
    if (!master || !master->isActive() || master->state() == State::Query) {
        q->close();
        return;
    }
    QList<QVariant> values;
    for (int i = 0; i < masterFields.size(); ++i) {
        const int column = master->fieldIndex(masterFields[i]);
        values.append(column >= 0 && master->recNo() >= 0 ? master->value(master->recNo(), column) : QVariant());
    }
    // Every master move re-reads, but one position is read once (open and scroll both report it).
    if (masterValuesApplied && values == appliedMasterValues)
        return;
    appliedMasterValues = values;
    masterValuesApplied = true;
    // Pairs past the shorter list are ignored.
    for (int i = 0; i < masterFields.size() && i < detailFields.size(); ++i) {
        if (!q->hasVariable(detailFields[i])) {
            const int column = master->fieldIndex(masterFields[i]);
            q->declareVariable(detailFields[i],
                               column >= 0 ? variableTypeOf(master->fieldDef(column).type) : VariableType::String);
        }
        q->setVariable(detailFields[i], values[i]);
    }
    q->close();
    // A detail without SQL stays closed.
    if (sql.join(QString()).trimmed().isEmpty())
        return;
    // Open errors are emitted as errorOccurred instead of thrown, so they do not leave the
    // master's signal handler.
    try {
        q->open();
    } catch (const DatabaseError &error) {
        emit q->errorOccurred(error.message());
    } catch (const vandrel::Error &error) {
        emit q->errorOccurred(error.message());
    }
}

// ---------------------------------------------------------------- locate

bool DataSet::locate(const QString &field, const QVariant &value, bool caseInsensitive)
{
    // An unknown field raises even when the data set is closed; a closed data set then just
    // returns false.
    const int column = fieldIndex(field);
    if (column < 0)
        throw vandrel::Error(QStringLiteral("Field '%1' not found.").arg(field));
    if (!d->active)
        return false;
    // The value is turned into text with formatDateTime or formatFloat, so it must equal a cell's
    // text form. A Double 2.0 becomes "2", and a QDate becomes a date at midnight, which prints
    // without a time.
    QString wanted;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: wanted = formatDateTime(value.toDateTime()); break;
    case QMetaType::QDate: wanted = formatDateTime(QDateTime(value.toDate(), QTime(0, 0))); break;
    case QMetaType::Double: wanted = formatFloat(value.toDouble()); break;
    default: wanted = value.toString(); break;
    }
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0;; ++row) {
        // Past the buffered rows, more are fetched on demand. The search ends unmatched once every
        // row is fetched or fetchMore returns 0.
        if (row >= d->buffer.rowCount() && (d->allFetched || fetchMore() == 0))
            return false;
        if (d->buffer.text(row, column).compare(wanted, cs) == 0) {
            d->bof = false;
            d->eof = false;
            d->setCurrent(row, true);
            return true;
        }
    }
}

} // namespace vdb
