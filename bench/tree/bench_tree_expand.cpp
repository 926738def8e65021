// Measures the first expansion of a "Tables" folder that holds 10,000 tables (a
// generated owner BIG) and one of 100,000 (owner HUGE, as an ERP schema's APPS owner
// lists tens of thousands of views and packages) against the folder's statement
// (ObjectQuery, fetch buffer 25, every column read as the loader reads it) fetched alone,
// in one process with the tree shown. Each side runs alternately, 25 times for 10,000
// and 15 times for 100,000, in CPU time of this thread, so that other work on the
// machine does not blur the ratio. The ratio is the median of the runs' pairs (an
// expansion over the statement run just before it): the best of each side alone proved
// to swing with where a process's memory happened to lie, while the median holds. Prints
// "tree_expand_10k ratio=<tree/statement> target=1.3" and the same for 100k.
//
// Then the window's longest stall while the 100,000 folder fills: the expansion comes
// from the event loop as a click would, a timer ticks every millisecond beside it, and
// the longest gap between two ticks (wall time, until the rows are laid out and painted)
// is printed as "tree_stall_100k ratio=<stall/100 ms> target=report" (100 ms: the time
// after which a user notices a window that does not answer). The folder loads in the GUI
// thread, so the stall is about the load's own time, in wall time: on a busy machine it
// also holds the time the process waited for a processor.

#include "BenchRatio.h"
#include "ThreadClock.h"
#include "SchemaTree.h"
#include "TreeStatements.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "options/OptionsRec.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

struct Folder {
    const char *label;
    QString owner;
    int tables;
    int runs;
};
const Folder Folders[] = {{"10k", QStringLiteral("BIG"), 10000, 25}, {"100k", QStringLiteral("HUGE"), 100000, 15}};

void run(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "bench_tree_expand: %s\n", error ? error : "SQLite failed");
        std::exit(1);
    }
}

// Owner files for BIG and HUGE and a dictionary that lists their 10,000 and 100,000
// tables (every 97th one INVALID, so the state picture is part of the work) and a few
// objects of other owners and types beside them.
void makeSchemaSpace(const QString &folder)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QDir(folder).filePath(QStringLiteral("SYS.db")).toUtf8().constData(), &db);
    run(db, "BEGIN;"
            "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X');"
            "CREATE TABLE ALL_USERS (USERNAME VARCHAR2(30) NOT NULL, USER_ID NUMBER NOT NULL, CREATED DATE NOT NULL);"
            "INSERT INTO ALL_USERS VALUES ('SYS', 0, '2001-02-26 14:02:11'), ('BIG', 90, '2001-03-01 09:00:00'),"
            " ('HUGE', 91, '2001-03-01 09:00:00');"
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
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100000)"
            " INSERT INTO ALL_OBJECTS (OWNER, OBJECT_NAME, OBJECT_ID, OBJECT_TYPE, CREATED, LAST_DDL_TIME, STATUS,"
            "  TEMPORARY, GENERATED, SECONDARY)"
            " SELECT 'HUGE', printf('XX_AP_INVOICE_LINES_%06d', I), 300000 + I, 'TABLE', '2001-03-01 09:00:00',"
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
    sqlite3_open(QDir(folder).filePath(QStringLiteral("HUGE.db")).toUtf8().constData(), &db);
    run(db, "CREATE TABLE XX_AP_INVOICE_LINES_000001 (ID NUMBER);");
    sqlite3_close(db);
}

// The statement alone: bound, opened and fetched 25 rows at a time, each row's four
// columns read as text. (Both measures stay functions of their own, for profiles.)
[[gnu::noinline]] double statementAlone(vdb::Session &session, const QString &owner, qint64 &rows)
{
    vdb::DataSet query;
    query.setSession(&session);
    query.setSql(hub::TreeStatements::ObjectQuery);
    query.declareVariable(QStringLiteral("owner"), vdb::VariableType::String);
    query.declareVariable(QStringLiteral("object_type"), vdb::VariableType::String);
    query.setFetchBuffer(hub::SchemaTree::LoaderFetchBuffer);
    const double start = bench::threadSeconds();
    query.setVariable(QStringLiteral("owner"), owner);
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
    const double seconds = bench::threadSeconds() - start;
    if (checksum == 42)
        std::puts("");
    return seconds;
}

// The folder's first expansion as the user makes it, until the tree has laid out all its
// rows. Painting the rows in view is left out: it costs the same for any folder.
[[gnu::noinline]] double expandFolder(hub::SchemaTree &tree, qint64 &nodes)
{
    tree.ClearBrowser();
    QCoreApplication::processEvents();
    hub::SchemaNode *tables = tree.model().topLevelNode(0);
    const double start = bench::threadSeconds();
    tree.setExpanded(tables, true);
    // Lays out every row now.
    tree.browser()->scrollTo(tree.model().indexOf(tables->child(tables->childCount() - 1)));
    const double seconds = bench::threadSeconds() - start;
    nodes = tables->childCount();
    return seconds;
}

// The longest gap between two ticks of a 1 ms timer while the folder's first expansion,
// posted to the event loop, fills it and the view lays out and paints its rows; in
// seconds of wall time.
double longestStall(hub::SchemaTree &tree, qint64 &nodes)
{
    tree.ClearBrowser();
    QCoreApplication::processEvents();
    hub::SchemaNode *tables = tree.model().topLevelNode(0);
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    qint64 expandedAt = -1;
    clock.start();
    ticks.start(1);
    QTimer::singleShot(5, [&] {
        tree.setExpanded(tables, true);
        expandedAt = clock.nsecsElapsed();
    });
    // Until the rows are laid out and painted, and a while beyond.
    while (expandedAt < 0 || clock.nsecsElapsed() < expandedAt + 200'000'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ticks.stop();
    nodes = tables->childCount();
    return double(longest) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    makeSchemaSpace(folder.path());

    for (const Folder &measured : Folders) {
        vdb::Session session;
        session.setLogon({measured.owner, QString(), folder.path()});
        session.setThreadSafe(true);
        session.connect();

        vandrel::WorkbenchOptions options; // sounds off: the measure is the load
        QTreeView browser;
        browser.resize(300, 700);
        hub::SchemaTreeHost host;
        host.owner = [&measured] { return measured.owner; };
        hub::SchemaTree tree(&browser, &session, options, host);
        browser.show();

        QList<double> statements, expansions, ratios;
        qint64 counts[2] = {0, 0};
        for (int i = 0; i < measured.runs; ++i) {
            statements.append(statementAlone(session, measured.owner, counts[0]));
            expansions.append(expandFolder(tree, counts[1]));
            ratios.append(expansions.last() / statements.last());
        }
        if (counts[0] != measured.tables || counts[1] != measured.tables) {
            std::fprintf(stderr, "bench_tree_expand: expected %d rows and nodes, got %lld and %lld\n", measured.tables,
                         static_cast<long long>(counts[0]), static_cast<long long>(counts[1]));
            return 1;
        }
        std::printf("# statement alone %.2f ms, folder expansion %.2f ms (%d tables, medians)\n",
                    median(statements) * 1e3, median(expansions) * 1e3, measured.tables);
        printRatio((QByteArray("tree_expand_") + measured.label).constData(), median(ratios), 1.3);

        if (measured.tables == 100000) {
            qint64 nodes = 0;
            const double stall = longestStall(tree, nodes);
            if (nodes != measured.tables) {
                std::fprintf(stderr, "bench_tree_expand: the stall run gave %lld nodes\n", static_cast<long long>(nodes));
                return 1;
            }
            std::printf("tree_stall_100k ratio=%.2f target=report (longest stall %.1f ms while the folder fills)\n",
                        stall / 0.1, stall * 1e3);
        }
    }
    return 0;
}
