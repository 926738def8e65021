#include "RewriterRows.h"

#include "db/sqlite/ColumnCatalog.h"
#include "db/sqlite/OracleFunctions.h"
#include "db/sqlite/SessionState.h"

#include <memory>

namespace vdb::sqlite::fuzzing {

namespace {

// Dates as the demo keeps them; '' and NULL both, as a statement may tell them apart.
const char *const tables = "PRAGMA case_sensitive_like = ON;"
                           "CREATE TABLE T (X NUMBER, D DATE, S VARCHAR2(20));"
                           "INSERT INTO T VALUES (1, '2020-01-02 10:00:00', 'Ångström'),"
                           " (2.5, NULL, '東京'), (NULL, '1999-12-31 23:59:59', NULL),"
                           " (9007199254740993, '2021-03-04 00:00:00', 'naïve café'), (-3, NULL, ''),"
                           " (0, '2020-01-02 10:00:00', 'Ωμέγα');"
                           "CREATE TABLE U (X VARCHAR2(9), N NUMBER);"
                           "INSERT INTO U VALUES ('1', 1), ('東京', NULL), (NULL, 2.5), ('ab', 9007199254740993),"
                           " ('AB', -3), ('', 0);";

// The session a rewritten statement runs in; it outlives the connection's functions.
std::shared_ptr<SessionState> session()
{
    static const auto state = [] {
        auto s = std::make_shared<SessionState>();
        s->user = QStringLiteral("TEST");
        return s;
    }();
    return state;
}

} // namespace

RewriterRows &RewriterRows::instance()
{
    static RewriterRows rows;
    return rows;
}

void RewriterRows::describe(ColumnCatalog &catalog)
{
    const QString owner = QStringLiteral("TEST");
    catalog.addColumn(owner, QStringLiteral("T"), QStringLiteral("X"), QStringLiteral("NUMBER"));
    catalog.addColumn(owner, QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("DATE"));
    catalog.addColumn(owner, QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("VARCHAR2(20)"));
    catalog.addColumn(owner, QStringLiteral("U"), QStringLiteral("X"), QStringLiteral("VARCHAR2(9)"));
    catalog.addColumn(owner, QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("NUMBER"));
}

// The backend's rewritten statements run with a larger step budget: the rewrite may add work.
RewriterRows::RewriterRows() : m_sqlite(tables), m_backend(tables, 800)
{
    registerOracleFunctions(m_backend.connection(), session());
    // Read on a connection of its own: the row sets' connections run nothing but queries.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    registerOracleFunctions(db, session());
    sqlite3_stmt *list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_function_list WHERE builtin = 0", -1, &list, nullptr) == SQLITE_OK)
        while (sqlite3_step(list) == SQLITE_ROW)
            m_backendFunctions.insert(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0))).toLower());
    sqlite3_finalize(list);
    sqlite3_close_v2(db);
}

} // namespace vdb::sqlite::fuzzing
