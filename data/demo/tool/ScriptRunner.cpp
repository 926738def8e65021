/*
 * Runs an SQL script one statement at a time: sqlite3_prepare_v2 compiles the first statement of
 * the remaining text and sets a tail pointer to where it ended, the statement is stepped until
 * done and finalized, and the tail starts the next round. Blanks and comments before a statement
 * are skipped only to find its line; the text handed to SQLite still starts at the previous tail.
 * A failure becomes a BuildError whose position is a byte offset into the whole text, turned into
 * a line and, when SQLite gives an error offset, a column.
 */
#include "ScriptRunner.h"

#include "SqliteDatabase.h"

#include <QFile>
#include <sqlite3.h>

namespace demo {

namespace {

// Skips blanks and comments so that a statement's line is the line of its first word.
qsizetype skipBlanksAndComments(const QByteArray &text, qsizetype at)
{
    while (at < text.size()) {
        const char c = text.at(at);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else if (c == '-' && at + 1 < text.size() && text.at(at + 1) == '-') {
            while (at < text.size() && text.at(at) != '\n')
                ++at;
        } else if (c == '/' && at + 1 < text.size() && text.at(at + 1) == '*') {
            const qsizetype end = text.indexOf("*/", at + 2);
            // An unclosed block comment runs to the end of the text.
            at = end < 0 ? text.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

QString location(const QByteArray &text, qsizetype offset, bool withColumn)
{
    // The line is one more than the count of line breaks before the offset.
    const qsizetype line = text.left(offset).count('\n') + 1;
    if (!withColumn)
        return QString::number(line);
    const qsizetype lineStart = text.lastIndexOf('\n', offset - 1) + 1;
    // The column counts characters decoded from UTF-8, so a multi-byte character counts once.
    const qsizetype column = QString::fromUtf8(text.mid(lineStart, offset - lineStart)).size() + 1;
    return QStringLiteral("%1:%2").arg(line).arg(column);
}

} // namespace

void runScriptText(SqliteDatabase &db, const QByteArray &utf8, const QString &origin)
{
    const char *const begin = utf8.constData();
    const char *next = begin;
    const char *const end = begin + utf8.size();
    while (next < end) {
        const qsizetype statementStart = skipBlanksAndComments(utf8, next - begin);
        // Only blanks and comments remain, so there is no statement to run.
        if (statementStart >= utf8.size())
            break;
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        const int prepared = sqlite3_prepare_v2(db.handle(), next, int(end - next), &statement, &tail);
        int rc = prepared;
        // A statement is null when the remaining text held no statement, which counts as success.
        if (prepared == SQLITE_OK && statement) {
            do {
                rc = sqlite3_step(statement);
            } while (rc == SQLITE_ROW);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            const QString message = db.lastError();
            // The error offset is asked for only when preparation failed; a failure while stepping
            // points at the statement's first word.
            const int errorOffset = prepared != SQLITE_OK ? sqlite3_error_offset(db.handle()) : -1;
            sqlite3_finalize(statement);
            // SQLite's offset is relative to `next`, the text it was given, so the start of that
            // text is added.
            const qsizetype at = errorOffset >= 0 ? (next - begin) + errorOffset : statementStart;
            throw BuildError(QStringLiteral("%1:%2: %3").arg(origin, location(utf8, at, errorOffset >= 0), message));
        }
        sqlite3_finalize(statement);
        // Stopping when the tail has not moved prevents an endless loop.
        if (!tail || tail == next)
            break;
        next = tail;
    }
}

void runScriptFile(SqliteDatabase &db, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    runScriptText(db, file.readAll(), path);
}

} // namespace demo
