#include "DemoBuild.h"

#include "DictionaryWriter.h"
#include "OracleTypes.h"
#include "ScriptRunner.h"
#include "SqliteDatabase.h"
#include "Statistics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace demo {

namespace {

const QString kBenchOwner = QStringLiteral("BIG");
const QString kSysOwner = QStringLiteral("SYS");

QStringList ownerFolders(const QString &scriptsDir)
{
    QDir dir(scriptsDir);
    if (!dir.exists())
        throw BuildError(QStringLiteral("%1: no such folder").arg(scriptsDir));
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        if (!isOracleName(folder))
            throw BuildError(QStringLiteral("%1: folder \"%2\" is not an owner name (upper-case Oracle name)")
                                 .arg(scriptsDir, folder));
    }
    if (!folders.contains(kSysOwner))
        throw BuildError(QStringLiteral("%1: no SYS folder (SYS holds the dictionary tables)").arg(scriptsDir));
    return folders;
}

QStringList scriptsIn(const QString &dirPath)
{
    QStringList paths;
    if (dirPath.isEmpty())
        return paths;
    const QDir dir(dirPath);
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// Settings for a file that is built once and then only read: no journal, no syncs.
void prepareForBulkWrite(SqliteDatabase &db, const QString &schema = QStringLiteral("main"))
{
    db.execute(QStringLiteral("PRAGMA \"%1\".journal_mode = OFF").arg(schema));
    db.execute(QStringLiteral("PRAGMA \"%1\".synchronous = OFF").arg(schema));
}

void buildOwnerFromScripts(const QString &path, const QString &scriptDir)
{
    SqliteDatabase db(path);
    prepareForBulkWrite(db);
    db.execute(QStringLiteral("BEGIN"));
    for (const QString &script : scriptsIn(scriptDir))
        runScriptFile(db, script);
    db.execute(QStringLiteral("COMMIT"));
}

void checkForeignKeys(SqliteDatabase &db, const QString &owner)
{
    SqliteStatement check(db, QStringLiteral("PRAGMA \"%1\".foreign_key_check").arg(owner));
    if (check.step()) {
        throw BuildError(QStringLiteral("%1.%2: a row (rowid %3) references a missing %4 row")
                             .arg(owner, check.text(0), check.text(1), check.text(2)));
    }
}

QHash<QString, qint64> schemaVersions(SqliteDatabase &db, const QStringList &owners)
{
    QHash<QString, qint64> versions;
    for (const QString &owner : owners)
        versions.insert(owner, db.scalar(QStringLiteral("PRAGMA \"%1\".schema_version").arg(owner)).toLongLong());
    return versions;
}

// Scripts that need several owners at once (data that copies or checks across owners)
// run after the dictionary is derived; they may add rows but not change a schema, or
// the derived rows would no longer describe it.
void runCrossOwnerScripts(SqliteDatabase &db, const QStringList &owners, const QString &dir)
{
    const QStringList scripts = scriptsIn(dir);
    if (scripts.isEmpty())
        return;
    const QHash<QString, qint64> before = schemaVersions(db, owners);
    db.execute(QStringLiteral("BEGIN"));
    for (const QString &script : scripts)
        runScriptFile(db, script);
    db.execute(QStringLiteral("COMMIT"));
    const QHash<QString, qint64> after = schemaVersions(db, owners);
    for (const QString &owner : owners) {
        if (before.value(owner) != after.value(owner))
            throw BuildError(QStringLiteral("%1: a cross-owner script changed the schema of %2; schemas belong in %2's own scripts")
                                 .arg(dir, owner));
    }
}

void deriveDictionary(const QString &folder, const QStringList &owners, const QString &crossOwnerDir)
{
    SqliteDatabase db(QStringLiteral(":memory:"));
    for (const QString &owner : owners) {
        db.attach(QDir(folder).filePath(owner + QStringLiteral(".db")), owner);
        prepareForBulkWrite(db, owner);
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"SYS\".sqlite_master WHERE name IN ('ALL_OBJECTS', 'ALL_TABLES')")).toInt() != 2)
        throw BuildError(QStringLiteral("SYS: the scripts must create the dictionary tables (ALL_OBJECTS, ALL_TABLES, ...)"));

    db.execute(QStringLiteral("BEGIN"));
    DictionaryWriter writer(db);
    const QList<OwnerAccount> accounts = writer.writeUsers(owners);
    GeneratedNames names;
    QList<OwnerSchema> derived;
    for (const OwnerAccount &account : accounts) {
        derived.append(writer.writeOwner(readOwnerSchema(db, account.name, names), account));
    }
    db.execute(QStringLiteral("COMMIT"));

    runCrossOwnerScripts(db, owners, crossOwnerDir);

    db.execute(QStringLiteral("BEGIN"));
    writer.writeObjectBaseTable();
    gatherStatistics(db, derived);
    db.execute(QStringLiteral("COMMIT"));
    for (const QString &owner : owners)
        checkForeignKeys(db, owner);
}

// The programs open the owner files in the write-ahead-log mode (no reader keeps a writer
// from committing). The mode is kept in the file; set here, a logon writes nothing. Each
// file is closed before it moves, which checkpoints its log: the finished file is whole
// on its own, with no -wal or -shm file beside it, so a plain copy of it is a database.
void useWriteAheadLog(const QString &folder, const QStringList &owners)
{
    for (const QString &owner : owners) {
        SqliteDatabase db(QDir(folder).filePath(owner + QStringLiteral(".db")));
        if (db.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString() != QLatin1String("wal"))
            throw BuildError(QStringLiteral("%1: cannot use the write-ahead log").arg(owner));
    }
}

void removeFolder(const QString &path)
{
    if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
        throw BuildError(QStringLiteral("%1: cannot remove").arg(path));
}

// Moves the finished owner files over the previous ones (each move replaces one file
// at once) and removes owner files that no longer have an owner. The target folder
// may hold other files (the build's own); they stay.
void putInPlace(const QString &built, const QString &target, const QStringList &owners)
{
    if (!QDir().mkpath(target))
        throw BuildError(QStringLiteral("%1: cannot create").arg(target));
    QStringList files;
    for (const QString &owner : owners)
        files.append(owner + QStringLiteral(".db"));
    for (const QString &file : files) {
        // A log left by a program that had the previous file open belongs to that file:
        // beside the new one it would be read into it.
        for (const char *suffix : {"-wal", "-shm"})
            QFile::remove(QDir(target).filePath(file + QLatin1String(suffix)));
        std::error_code error;
        std::filesystem::rename(QDir(built).filePath(file).toStdString(), QDir(target).filePath(file).toStdString(), error);
        if (error)
            throw BuildError(QStringLiteral("%1: cannot put %2 in place: %3").arg(target, file, QString::fromStdString(error.message())));
    }
    const QDir targetDir(target);
    for (const QString &stale : targetDir.entryList({QStringLiteral("*.db")}, QDir::Files)) {
        if (files.contains(stale))
            continue;
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(targetDir.filePath(stale + QLatin1String(suffix)));
    }
    removeFolder(built);
}

} // namespace

void buildDemoDatabase(const BuildOptions &options)
{
    QStringList owners = ownerFolders(options.scriptsDir);
    if (options.bench.wanted()) {
        if (owners.contains(kBenchOwner))
            throw BuildError(QStringLiteral("%1: the owner %2 is generated; it has no scripts").arg(options.scriptsDir, kBenchOwner));
        owners.append(kBenchOwner);
        owners.sort();
    }
    const QString target = QDir::cleanPath(QDir(options.outputDir).absolutePath());
    const QString building = target + QStringLiteral(".building");
    // Nothing reaches the target folder until every owner and the dictionary are built.
    removeFolder(building);
    if (!QDir().mkpath(building))
        throw BuildError(QStringLiteral("%1: cannot create").arg(building));
    try {
        for (const QString &owner : owners) {
            const QString path = QDir(building).filePath(owner + QStringLiteral(".db"));
            if (owner == kBenchOwner && options.bench.wanted()) {
                SqliteDatabase db(path);
                prepareForBulkWrite(db);
                buildBenchOwner(db, options.bench);
            } else {
                buildOwnerFromScripts(path, QDir(options.scriptsDir).filePath(owner));
            }
        }
        deriveDictionary(building, owners, options.crossOwnerDir);
        useWriteAheadLog(building, owners);
        putInPlace(building, target, owners);
    } catch (...) {
        QDir(building).removeRecursively();
        throw;
    }
}

} // namespace demo
