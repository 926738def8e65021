// Measures the first expansion of a "Tables" folder that holds 10,000 tables (a
// generated owner BIG) against the folder's statement (ObjectQuery, fetch buffer 25,
// every column read as the loader reads it) fetched alone, in one process with the tree
// shown. Each side runs fifteen times, alternately; the best of each counts, in CPU time of
// this thread, so that other work on the machine does not blur the ratio. Prints
// "tree_expand_10k ratio=<tree/statement> target=1.5".

#include "SchemaTree.h"
#include "TreeStatements.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "options/OptionsRec.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

constexpr int TableCount = 10000;
constexpr int Runs = 15;
const QString Owner = QStringLiteral("BIG");

// CPU time of the calling thread, in seconds.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void run(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "bench_tree_expand: %s\n", error ? error : "SQLite failed");
        std::exit(1);
    }
}

// An owner file for BIG and a dictionary that lists its 10,000 tables (every 97th one
// INVALID, so the state picture is part of the work) and a few objects of other owners
// and types beside them.
void makeSchemaSpace(const QString &folder)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QDir(folder).filePath(QStringLiteral("SYS.db")).toUtf8().constData(), &db);
    run(db, "BEGIN;"
            "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X');"
            "CREATE TABLE ALL_USERS (USERNAME VARCHAR2(30) NOT NULL, USER_ID NUMBER NOT NULL, CREATED DATE NOT NULL);"
            "INSERT INTO ALL_USERS VALUES ('SYS', 0, '2001-02-26 14:02:11'), ('BIG', 90, '2001-03-01 09:00:00');"
            "CREATE TABLE ALL_OBJECTS (OWNER VARCHAR2(30) NOT NULL, OBJECT_NAME VARCHAR2(128) NOT NULL,"
            " SUBOBJECT_NAME VARCHAR2(30), OBJECT_ID NUMBER NOT NULL, DATA_OBJECT_ID NUMBER, OBJECT_TYPE VARCHAR2(18),"
            " CREATED DATE NOT NULL, LAST_DDL_TIME DATE NOT NULL, TIMESTAMP VARCHAR2(19), STATUS VARCHAR2(7),"
            " TEMPORARY VARCHAR2(1), GENERATED VARCHAR2(1), SECONDARY VARCHAR2(1));"
            "CREATE UNIQUE INDEX I_ALL_OBJECTS_1 ON ALL_OBJECTS (OWNER, OBJECT_NAME, OBJECT_TYPE);"
            "CREATE UNIQUE INDEX I_ALL_OBJECTS_2 ON ALL_OBJECTS (OBJECT_ID);"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10000)"
            " INSERT INTO ALL_OBJECTS (OWNER, OBJECT_NAME, OBJECT_ID, OBJECT_TYPE, CREATED, LAST_DDL_TIME, STATUS,"
            "  TEMPORARY, GENERATED, SECONDARY)"
            " SELECT 'BIG', printf('GL_BALANCES_%05d', I), 100000 + I, 'TABLE', '2001-03-01 09:00:00',"
            "  '2001-03-01 09:00:00', CASE WHEN I % 97 = 0 THEN 'INVALID' ELSE 'VALID' END, 'N', 'N', 'N' FROM N;"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000)"
            " INSERT INTO ALL_OBJECTS (OWNER, OBJECT_NAME, OBJECT_ID, OBJECT_TYPE, CREATED, LAST_DDL_TIME, STATUS)"
            " SELECT CASE WHEN I % 2 = 0 THEN 'BIG' ELSE 'SYS' END, printf('GL_BALANCES_V%05d', I), 200000 + I,"
            "  CASE WHEN I % 2 = 0 THEN 'VIEW' ELSE 'TABLE' END, '2001-03-01 09:00:00', '2001-03-01 09:00:00', 'VALID'"
            " FROM N;"
            "COMMIT; ANALYZE;");
    sqlite3_close(db);
    sqlite3_open(QDir(folder).filePath(QStringLiteral("BIG.db")).toUtf8().constData(), &db);
    run(db, "CREATE TABLE GL_BALANCES_00001 (ID NUMBER);");
    sqlite3_close(db);
}

// The statement alone: bound, opened and fetched 25 rows at a time, each row's four
// columns read as text. (Both measures stay functions of their own, for profiles.)
[[gnu::noinline]] double statementAlone(vdb::Session &session, qint64 &rows)
{
    vdb::DataSet query;
    query.setSession(&session);
    query.setSql(hub::TreeStatements::ObjectQuery);
    query.declareVariable(QStringLiteral("owner"), vdb::VariableType::String);
    query.declareVariable(QStringLiteral("object_type"), vdb::VariableType::String);
    query.setFetchBuffer(hub::SchemaTree::LoaderFetchBuffer);
    const double start = threadSeconds();
    query.setVariable(QStringLiteral("owner"), Owner);
    query.setVariable(QStringLiteral("object_type"), QStringLiteral("TABLE"));
    query.open();
    const int columns[] = {query.fieldIndex(QStringLiteral("synonym_name")), query.fieldIndex(QStringLiteral("object_name")),
                           query.fieldIndex(QStringLiteral("object_owner")), query.fieldIndex(QStringLiteral("status"))};
    qint64 checksum = 0;
    rows = 0;
    for (int row = 0;; ++row) {
        if (row >= query.recordCount() && !query.allFetched())
            query.fetchMore();
        if (row >= query.recordCount())
            break;
        for (int column : columns)
            checksum += query.text(row, column).size();
        ++rows;
    }
    query.close();
    const double seconds = threadSeconds() - start;
    if (checksum == 42)
        std::puts("");
    return seconds;
}

// The folder's first expansion as the user makes it, until the tree has laid out all its
// rows. Painting the rows in view is left out: it costs the same for any folder.
[[gnu::noinline]] double expandFolder(hub::SchemaTree &tree, QTreeWidget &browser, qint64 &nodes)
{
    tree.ClearBrowser();
    QCoreApplication::processEvents();
    QTreeWidgetItem *tables = browser.topLevelItem(0);
    const double start = threadSeconds();
    tables->setExpanded(true);
    browser.scrollToItem(tables->child(tables->childCount() - 1)); // lays out every row now
    const double seconds = threadSeconds() - start;
    nodes = tables->childCount();
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    makeSchemaSpace(folder.path());

    vdb::Session session;
    session.setLogon({Owner, QString(), folder.path()});
    session.setThreadSafe(true);
    session.connect();

    vandrel::WorkbenchOptions options; // sounds off: the measure is the load
    QTreeWidget browser;
    browser.resize(300, 700);
    hub::SchemaTreeHost host;
    host.owner = [] { return Owner; };
    hub::SchemaTree tree(&browser, &session, options, host);
    browser.show();

    double best[2] = {1e9, 1e9};
    qint64 counts[2] = {0, 0};
    for (int i = 0; i < Runs; ++i) {
        best[0] = std::min(best[0], statementAlone(session, counts[0]));
        best[1] = std::min(best[1], expandFolder(tree, browser, counts[1]));
    }
    if (counts[0] != TableCount || counts[1] != TableCount) {
        std::fprintf(stderr, "bench_tree_expand: expected %d rows and nodes, got %lld and %lld\n", TableCount,
                     static_cast<long long>(counts[0]), static_cast<long long>(counts[1]));
        return 1;
    }
    std::printf("# statement alone %.2f ms, folder expansion %.2f ms (%d tables)\n", best[0] * 1e3, best[1] * 1e3,
                TableCount);
    std::printf("tree_expand_10k ratio=%.2f target=1.5\n", best[1] / best[0]);
    return 0;
}
