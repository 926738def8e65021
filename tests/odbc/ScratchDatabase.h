#pragma once
#include "DbFixture.h"
#include "db/Backend.h"
#include "support/MachineSkip.h"

#include <QTemporaryDir>
#include <memory>

// A throw-away SQLite database reached through the SQLite ODBC driver.
class ScratchDatabase {
public:
    QString path() const { return m_dir.filePath(QStringLiteral("scratch.db")); }
    // A connection string logon. WAL lets a second connection read while the first one
    // holds uncommitted changes (the driver keeps a read transaction open until commit).
    vdb::LogonValues logon(const QString &password = QStringLiteral("tiger")) const;
    std::unique_ptr<vdb::Connection> connect() const;

private:
    QTemporaryDir m_dir;
};

// Prepares and executes one statement; returns it positioned before the first row.
std::unique_ptr<vdb::Statement> run(vdb::Connection &connection, const QString &sql);
// The first column of the first row as text ("<null>" for NULL, "<no row>" without rows).
QString firstValue(vdb::Connection &connection, const QString &sql);

// Skips the test without the SQLite3 driver; fails it instead under VANDREL_CI_STRICT (CI).
#define SKIP_WITHOUT_DRIVER()                                                                                          \
    do {                                                                                                               \
        if (!odbcDriverInstalled())                                                                                    \
            SKIP_FOR_THE_MACHINE("The SQLite3 ODBC driver is not installed (Debian package libsqliteodbc).");          \
    } while (false)
