// vandrel_demo_builder: builds the demo schema space (one SQLite file per owner) from
// the SQL scripts of data/demo and derives SYS's dictionary rows from the result.
#include "DemoBuild.h"
#include "KrvInserts.h"
#include "SqliteDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Exits with 2 on a usage error, with 1 when the build raises BuildError (whose message goes to
// stderr), and with 0 on success.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the demo database: one <OWNER>.db per owner folder."));
    parser.addHelpOption();
    const QCommandLineOption scripts(QStringLiteral("scripts"), QStringLiteral("Folder of owner folders with *.sql scripts."), QStringLiteral("dir"));
    const QCommandLineOption crossOwner(QStringLiteral("cross-owner"), QStringLiteral("Folder of scripts run with every owner attached."), QStringLiteral("dir"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Folder that receives the owner files."), QStringLiteral("dir"));
    // The counts default to "0", so absent options still parse, as 0.
    const QCommandLineOption bigRows(QStringLiteral("big-rows"), QStringLiteral("Rows of the generated table BIG.LEDGER_ENTRIES."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption manyObjects(QStringLiteral("many-objects"), QStringLiteral("Further generated tables and views of BIG."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption krvInserts(QStringLiteral("krv-inserts"), QStringLiteral("Also write the suite's reference rows as an Oracle INSERT script."), QStringLiteral("file"));
    parser.addOptions({scripts, crossOwner, output, bigRows, manyObjects, krvInserts});
    // process() itself prints help or an unknown-option error and ends the program.
    parser.process(app);

    if (!parser.isSet(scripts) || !parser.isSet(output)) {
        std::fprintf(stderr, "vandrel_demo_builder: --scripts and --output are required\n");
        return 2;
    }
    demo::BuildOptions options;
    options.scriptsDir = parser.value(scripts);
    // The cross-owner folder stays an empty string when the option is absent.
    options.crossOwnerDir = parser.value(crossOwner);
    options.outputDir = parser.value(output);
    bool rowsOk = false;
    bool objectsOk = false;
    options.bench.ledgerRows = parser.value(bigRows).toLongLong(&rowsOk);
    options.bench.extraObjects = parser.value(manyObjects).toInt(&objectsOk);
    // Text that is not a whole number fails the conversion, and a negative count is refused;
    // either way nothing is built.
    if (!rowsOk || !objectsOk || options.bench.ledgerRows < 0 || options.bench.extraObjects < 0) {
        std::fprintf(stderr, "vandrel_demo_builder: --big-rows and --many-objects take a count\n");
        return 2;
    }
    try {
        demo::buildDemoDatabase(options);
        // The INSERT script is written after the build and is given the path of the KRV.db in the
        // output folder.
        if (parser.isSet(krvInserts))
            demo::writeKrvInserts(QDir(options.outputDir).filePath(QStringLiteral("KRV.db")), parser.value(krvInserts));
    } catch (const demo::BuildError &error) {
        // qPrintable turns the QString message into the local 8-bit text that fprintf expects.
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
