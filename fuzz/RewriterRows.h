#pragma once
// The rows the SQLite backend's rewritten statements return, on two small tables (NULLs,
// accented and CJK text, a number beyond a double, a date column) held twice: once as
// SQLite alone sees them, once on a connection with the backend's Oracle functions, as a
// demo session runs a rewritten statement.
#include "SqliteRowSets.h"

#include <QSet>
#include <QString>

namespace vdb::sqlite {
class ColumnCatalog;
}

namespace vdb::sqlite::fuzzing {

class RewriterRows {
public:
    static RewriterRows &instance();

    // The columns of the tables, for the rewriter (which needs to know the dates).
    static void describe(ColumnCatalog &catalog);

    vandrel::fuzzing::SqliteRowSets &sqlite() { return m_sqlite; }
    vandrel::fuzzing::SqliteRowSets &backend() { return m_backend; }
    // The functions the backend registers itself (Oracle's meaning, where SQLite has a
    // function of the same name too), in lower case.
    const QSet<QString> &backendFunctions() const { return m_backendFunctions; }

private:
    RewriterRows();

    vandrel::fuzzing::SqliteRowSets m_sqlite;
    vandrel::fuzzing::SqliteRowSets m_backend;
    QSet<QString> m_backendFunctions;
};

} // namespace vdb::sqlite::fuzzing
