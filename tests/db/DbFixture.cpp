#include "DbFixture.h"

#include <QDateTime>
#include <QDir>
#include <sqlite3.h>
#include <stdexcept>

namespace {

void createEmptyOwnerFile(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + path.toStdString());
    // A table makes the file a real database file rather than an empty one.
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS FIXTURE_MARK (X INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

std::unique_ptr<TestDatabase> makeSqliteDatabase()
{
    auto database = std::make_unique<TestDatabase>();
    database->backend = QStringLiteral("sqlite");
    const QDir dir(database->folder.path());
    createEmptyOwnerFile(dir.filePath(QStringLiteral("SYS.db")));
    createEmptyOwnerFile(dir.filePath(QStringLiteral("TEST.db")));
    database->session = std::make_unique<vdb::Session>();
    database->session->setLogon({QStringLiteral("TEST"), QString(), database->folder.path()});
    database->session->connect();
    return database;
}

} // namespace

QStringList testBackends()
{
    return {QStringLiteral("sqlite")};
}

std::unique_ptr<TestDatabase> makeTestDatabase(const QString &backend)
{
    if (backend == QLatin1String("sqlite"))
        return makeSqliteDatabase();
    throw std::runtime_error("unknown test backend " + backend.toStdString());
}

void createPeople(vdb::Session &session)
{
    session.execute(QStringLiteral("CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR2(30), "
                                   "SALARY NUMBER(10,2), HIRED DATE, NOTE VARCHAR2(100))"));
    struct Row {
        int id;
        const char *name;
        QVariant salary;
        QDateTime hired;
        QVariant note;
    };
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
    session.commit();
}
