#pragma once
#include <QString>

namespace demo {

class SqliteDatabase;

// Runs every statement of an SQL script file on a database, in order. A failing
// statement raises BuildError naming the file, the line (and column when SQLite knows
// the position of the fault) and SQLite's message.
void runScriptFile(SqliteDatabase &db, const QString &path);

// The same for script text already in memory; `origin` names it in messages.
void runScriptText(SqliteDatabase &db, const QByteArray &utf8, const QString &origin);

} // namespace demo
