#pragma once
#include "db/Session.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A fresh, empty test database and a connected session on it, for one backend. The
// layer tests run every case once per backend, so their SQL stays portable (plain
// CREATE TABLE, INSERT and SELECT; dates and numbers go in as bound variables).
struct TestDatabase {
    QString backend;
    QTemporaryDir folder;
    std::unique_ptr<vdb::Session> session;
};

// The backends the layer tests run on ("sqlite"; "odbc" where the driver is there, and
// always when odbcRequired()).
QStringList testBackends();

// True when the driver manager knows the SQLite ODBC driver ("SQLite3").
bool odbcDriverInstalled();
// True when VANDREL_CI_STRICT is set (CI sets it): the ODBC cases then fail without the
// driver instead of being skipped.
bool odbcRequired();

// Makes the database and connects a session as its owner TEST. Raises on failure.
std::unique_ptr<TestDatabase> makeTestDatabase(const QString &backend);

// A small table PEOPLE (ID, NAME, SALARY, HIRED, NOTE) with five rows, used by many cases.
void createPeople(vdb::Session &session);
