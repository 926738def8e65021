/*
 * Builds test databases for the layer tests in a temporary folder and connects a session as owner
 * TEST. With the "sqlite" backend the folder holds one file per owner, with SYS.db carrying a
 * small dictionary. With "odbc", one SQLite file is reached through the SQLite3 ODBC driver with a
 * connection string. testBackends decides which backends run, and makeTestDatabase maps each name
 * to its builder. createPeople then fills the shared PEOPLE table through bound variables, so the
 * same rows arrive on either backend.
 */
#include "DbFixture.h"

#include "db/odbc/OdbcBackend.h"
#include "support/MachineSkip.h"

#include <QDateTime>
#include <QDir>
#include <sqlite3.h>
#include <stdexcept>

namespace {

void createOwnerFile(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    char *error = nullptr;
    // The script runs only if the open succeeded. On failure, error may hold SQLite's message,
    // which is copied before it is freed.
    const bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK;
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // The handle is closed on both paths, and an open that fails still allocates one.
    sqlite3_close(db);
    // Throws with the path and SQLite's own text, so a failed setup says which file could not be
    // made.
    if (!ok)
        throw std::runtime_error("cannot create " + path.toStdString() + ": " + message);
}

std::unique_ptr<TestDatabase> makeSqliteDatabase()
{
    auto database = std::make_unique<TestDatabase>();
    database->backend = QStringLiteral("sqlite");
    const QDir dir(database->folder.path());
    // The smallest dictionary: DUAL and the owners.
    createOwnerFile(dir.filePath(QStringLiteral("SYS.db")),
                    "CREATE TABLE DUAL (DUMMY VARCHAR2(1));"
                    "INSERT INTO DUAL VALUES ('X');"
                    "CREATE TABLE ALL_USERS (USERNAME VARCHAR2(30), USER_ID NUMBER(10), CREATED DATE);"
                    "INSERT INTO ALL_USERS VALUES ('SYS', 0, '2020-01-01 00:00:00');"
                    "INSERT INTO ALL_USERS VALUES ('TEST', 1, '2020-01-02 00:00:00');"
                    "CREATE TABLE DBA_SEGMENTS (OWNER VARCHAR2(30), SEGMENT_NAME VARCHAR2(30), BYTES NUMBER);"
                    "INSERT INTO DBA_SEGMENTS VALUES ('SYS', 'DUAL', 8192);"
                    "INSERT INTO DBA_SEGMENTS VALUES ('TEST', 'PEOPLE', 65536);");
    // Setting user_version writes to the file, so TEST.db exists for the TEST owner's logon while
    // holding no tables.
    createOwnerFile(dir.filePath(QStringLiteral("TEST.db")), "PRAGMA user_version = 1;");
    database->session = std::make_unique<vdb::Session>();
    // The logon is owner TEST, an empty password, and the folder as the database, where the owner
    // files sit.
    database->session->setLogon({QStringLiteral("TEST"), QString(), database->folder.path()});
    database->session->connect();
    return database;
}

// The ODBC backend over the SQLite ODBC driver: one database file, no owner prefixes.
// WAL lets a second connection read while this one holds uncommitted changes.
std::unique_ptr<TestDatabase> makeOdbcDatabase()
{
    auto database = std::make_unique<TestDatabase>();
    database->backend = QStringLiteral("odbc");
    const QString file = QDir(database->folder.path()).filePath(QStringLiteral("TEST.db"));
    database->session = std::make_unique<vdb::Session>();
    database->session->setLogon({QStringLiteral("TEST"), QString(),
                                 QStringLiteral("Driver=SQLite3;Database=%1;JournalMode=WAL;Timeout=2000").arg(file)});
    database->session->connect();
    return database;
}

} // namespace

bool odbcDriverInstalled() { return vdb::odbc::driverNames().contains(QStringLiteral("SQLite3")); }

bool odbcRequired() { return vandrel::test::ciStrict(); }

QStringList testBackends()
{
    QStringList backends{QStringLiteral("sqlite")};
    // Required but missing, the ODBC cases still run and fail at their logon.
    if (odbcRequired() || odbcDriverInstalled())
        backends.append(QStringLiteral("odbc"));
    return backends;
}

std::unique_ptr<TestDatabase> makeTestDatabase(const QString &backend)
{
    if (backend == QLatin1String("sqlite"))
        return makeSqliteDatabase();
    if (backend == QLatin1String("odbc"))
        return makeOdbcDatabase();
    // Any other name throws.
    throw std::runtime_error("unknown test backend " + backend.toStdString());
}

void createPeople(vdb::Session &session)
{
    // ID is INTEGER, not NUMBER(10): the SQLite ODBC driver knows no NUMBER and would
    // report it as text (read as a float); INTEGER means the same on every backend.
    session.execute(QStringLiteral("CREATE TABLE PEOPLE (ID INTEGER, NAME VARCHAR2(30), "
                                   "SALARY NUMBER(10,2), HIRED DATE, NOTE VARCHAR2(100))"));
    struct Row {
        int id;
        const char *name;
        QVariant salary;
        QDateTime hired;
        QVariant note;
    };
    // Each row carries an edge case the layer tests read back: a fraction salary, a time of day, a
    // null note, a null date, CR/LF inside a note, a lower-case name, a null salary, trailing
    // blanks, LIKE wildcard characters in a value, and a leap day.
    const Row rows[] = {
        {1, "Adams", 1250.5, QDateTime(QDate(2020, 1, 31), QTime(0, 0)), QStringLiteral("first")},
        {2, "Baker", 3000.0, QDateTime(QDate(2021, 6, 15), QTime(13, 45, 10)), QVariant()},
        {3, "Clark", 0.25, QDateTime(), QStringLiteral("line one\r\nline two")},
        {4, "davis", QVariant(), QDateTime(QDate(1999, 12, 31), QTime(0, 0)), QStringLiteral("padded   ")},
        {5, "Evans", 42.0, QDateTime(QDate(2000, 2, 29), QTime(0, 0)), QStringLiteral("50% off_")},
    };
    for (const Row &r : rows)
        session.execute(QStringLiteral("INSERT INTO PEOPLE (ID, NAME, SALARY, HIRED, NOTE) VALUES (:ID, :NAME, :SAL, :HIRED, :NOTE)"),
                        {{QStringLiteral("ID"), r.id},
                         {QStringLiteral("NAME"), QString::fromLatin1(r.name)},
                         {QStringLiteral("SAL"), r.salary},
                         {QStringLiteral("HIRED"), r.hired.isValid() ? QVariant(r.hired) : QVariant()},
                         {QStringLiteral("NOTE"), r.note}});
    // Committed, so a second data set or session sees the rows and a later rollback does not
    // remove them.
    session.commit();
}
