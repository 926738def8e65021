#pragma once
#include <QString>

// What a statement does to the transaction, judged from its leading keywords.
namespace vdb::odbc {

enum class StatementKind {
    Query,           // SELECT, WITH
    Insert,          // INSERT
    Change,          // UPDATE, DELETE, MERGE, DDL, PL/SQL blocks and anything else
    Commit,          // exactly COMMIT [WORK]
    Rollback,        // exactly ROLLBACK [WORK]
    EndsTransaction, // other COMMIT and ROLLBACK forms (but not ROLLBACK TO a savepoint)
    SessionControl,  // ALTER SESSION, SET ROLE: no data changes
};

StatementKind statementKind(const QString &sql);

} // namespace vdb::odbc
