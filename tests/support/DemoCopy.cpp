#include "DemoCopy.h"

#include "db/Backend.h"

#include <QDir>
#include <sqlite3.h>

namespace vandrel::testing {

namespace {

// One owner file through SQLite's online backup: a consistent copy of what is committed,
// the write-ahead log included, even while a program has the demo open.
bool copyOwnerFile(const QString &from, const QString &to)
{
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    bool copied = false;
    // Read-write, so that the copy may recover a log left by a program that ended without
    // closing its session, which a read-only connection is refused.
    if (sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_open_v2(to.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            == SQLITE_OK) {
        // Tests run in parallel and programs under test use the demo: wait for a writer or a
        // checkpoint of theirs to pass instead of failing the copy.
        sqlite3_busy_timeout(source, 30000);
        sqlite3_busy_timeout(target, 30000);
        if (sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main")) {
            int step = SQLITE_OK;
            for (int tries = 0; tries < 300; ++tries) {
                step = sqlite3_backup_step(backup, -1);
                if (step != SQLITE_BUSY && step != SQLITE_LOCKED)
                    break;
                sqlite3_sleep(100);
            }
            copied = step == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
        // The copy keeps the demo's journal mode, so that it locks as the demo does.
        copied = copied && sqlite3_exec(target, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(target);
    sqlite3_close(source);
    return copied;
}

} // namespace

bool copyDemoDatabase(const QString &folder)
{
    const QDir demo(vdb::demoDatabaseDirectory());
    const QStringList files = demo.entryList({QStringLiteral("*.db")}, QDir::Files);
    if (files.isEmpty())
        return false;
    for (const QString &file : files) {
        if (!copyOwnerFile(demo.filePath(file), QDir(folder).filePath(file)))
            return false;
    }
    return true;
}

} // namespace vandrel::testing
