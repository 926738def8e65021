// The installer's steps without a window: the schema account's statements against a
// recording road (refusing each in turn), the identifier checks, the DBA revoke
// decision, the import batch file, the SQL*Plus starts, and the settings.
#include "RecordingStatements.h"

#include "AdministratorSettings.h"
#include "DbaGrants.h"
#include "ImportBatchFile.h"
#include "SchemaAccount.h"
#include "SchemaInputs.h"
#include "ScriptStart.h"

#include "core/Errors.h"
#include "settings/SettingsRoutines.h"
#include "support/SettingsChecks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace installer;

namespace {

// The expected statement texts are compared exactly with what the recording road receives, so
// their spacing, leading blanks and line breaks must match the generated DDL character for
// character; the order here (Drop, Create, Grant, two quotas, Statistics) is the order the step
// sends them.
const QString Drop = QStringLiteral("Drop User krv Cascade");
const QString Create = QStringLiteral("         Create User krv\n       Identified By Wbz1\n  Default TableSpace KRVD\n"
                                      "Temporary TableSpace TEMP");
const QString Grant = QStringLiteral("Grant CONNECT,\n      CREATE ANY INDEX\nTo   krv");
const QString QuotaData = QStringLiteral("Alter User krv\nQuota Unlimited on KRVD");
const QString QuotaIndex = QStringLiteral("Alter User krv\nQuota Unlimited on KRVX");
const QString Statistics = QStringLiteral("Grant Select on sys.v_$sesstat \nTo   krv");

// The captions the step reports through its callback; each row of the first test names the one
// expected last.
const QString Creating = QStringLiteral("Vandrel Administrator - Creating Schema krv");
const QString Dropping = QStringLiteral("Vandrel Administrator - Dropping User krv");
const QString Granting = QStringLiteral("Vandrel Administrator - Granting Privileges to krv");
const QString Quotas = QStringLiteral("Vandrel Administrator - Altering Tablespace Quotas");
const QString Created = QStringLiteral("Vandrel Administrator - Schema krv created please press NEXT");

// Builds inputs whose values are exactly the ones spelled into the statement texts above; dropUser
// decides whether Drop is expected before Create.
AccountInputs account(bool dropUser)
{
    AccountInputs in;
    in.user = QStringLiteral("krv");
    in.password = QStringLiteral("Wbz1");
    in.dataTablespace = QStringLiteral("KRVD");
    in.indexTablespace = QStringLiteral("KRVX");
    in.tempTablespace = QStringLiteral("TEMP");
    in.dropUser = dropUser;
    return in;
}

// Runs the call and returns the what() text of any std::exception it throws, or an empty string
// when it returns normally, so an empty result is read as success by the callers below.
QString messageThrownBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::exception &error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

} // namespace

class TestInstallerSteps : public QObject {
    Q_OBJECT
private slots:
    // Step 1 in full, and refused at each statement: the statements sent up to the
    // refusal (none after it) and the caption at the stage reached.
    void schemaAccountStatements_data()
    {
        // refuse is the 1-based position of the statement the road refuses, with 0 meaning none is
        // refused.
        QTest::addColumn<bool>("dropUser");
        QTest::addColumn<int>("refuse");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("caption");
        const QStringList all{Create, Grant, QuotaData, QuotaIndex, Statistics};
        QTest::newRow("without drop") << false << 0 << all << Created;
        QTest::newRow("with drop") << true << 0 << (QStringList{Drop} + all) << Created;
        QTest::newRow("create refused") << false << 1 << QStringList{Create} << Creating;
        QTest::newRow("grant refused") << false << 2 << QStringList{Create, Grant} << Granting;
        // all.mid(0, 3) is Create, Grant, QuotaData: the refused third statement is itself
        // recorded, and nothing after it.
        QTest::newRow("data quota refused") << false << 3 << all.mid(0, 3) << Quotas;
        QTest::newRow("index quota refused") << false << 4 << all.mid(0, 4) << Quotas;
        // Refusing the fifth statement still records all five, and the caption stays at Quotas:
        // the statistics grant is sent under the quota caption, not under a caption of its own.
        QTest::newRow("statistics grant refused") << false << 5 << all << Quotas;
        QTest::newRow("drop refused: nothing created") << true << 1 << QStringList{Drop} << Dropping;
        // With the drop first, refuse 2 hits Create (Drop is 1), yet the expected caption is still
        // Dropping, unlike the row without drop, where a refused Create leaves Creating.
        QTest::newRow("with drop, create refused") << true << 2 << QStringList{Drop, Create} << Dropping;
        // Drop plus the five others makes six, so refuse 6 hits the statistics grant, the last
        // statement.
        QTest::newRow("with drop, last grant refused") << true << 6 << (QStringList{Drop} + all) << Quotas;
    }
    void schemaAccountStatements()
    {
        QFETCH(bool, dropUser);
        QFETCH(int, refuse);
        QFETCH(QStringList, sent);
        QFETCH(QString, caption);
        RecordingStatements road;
        // Arms the road to throw at the refuse-th statement; the rows above fix the message it
        // throws.
        road.refuse = refuse;
        QStringList captions;
        bool created = false;
        bool refused = false;
        try {
            created = CreateSchemaAccount(account(dropUser), road, [&](const QString &c) { captions.append(c); });
        } catch (const vdb::DatabaseError &error) {
            refused = true;
            QCOMPARE(error.message(), QStringLiteral("ORA-01031: insufficient privileges"));
        }
        // Exactly one of the two outcomes holds: a refusal throws instead of returning, and a full
        // run returns true.
        QCOMPARE(refused, refuse != 0);
        QCOMPARE(created, refuse == 0);
        QCOMPARE(road.statements, sent);
        // Only the last caption is checked; the captions before it are free to change.
        QCOMPARE(captions.last(), caption);
    }

    // A statement that succeeds with a warning stops the step: nothing after it runs and
    // the caption never claims success.
    void warningCodeStopsTheStep()
    {
        RecordingStatements road;
        // The first statement succeeds but carries a warning; the step must treat that as a stop,
        // and its message must carry the code 24344.
        road.warnAt = 1;
        QStringList captions;
        const QString error = messageThrownBy([&] {
            CreateSchemaAccount(account(false), road, [&](const QString &c) { captions.append(c); });
        });
        QVERIFY2(error.contains(QStringLiteral("24344")), qPrintable(error));
        // Only Create was sent: the warning on statement 1 stopped Grant and the rest.
        QCOMPARE(road.statements, QStringList{Create});
        QVERIFY(!captions.contains(Created));
    }

    // Any empty input: nothing runs, nothing is said.
    void emptyInputDoesNothing_data()
    {
        QTest::addColumn<int>("field");
        // Row names 0 to 4 index the fields array below, in the order user, password, data, index,
        // temporary tablespace.
        for (int field = 0; field < 5; ++field)
            QTest::newRow(qPrintable(QString::number(field))) << field;
    }
    void emptyInputDoesNothing()
    {
        QFETCH(int, field);
        // Drop is requested, so an empty field must also stop the Drop statement, not only Create.
        AccountInputs in = account(true);
        QString *fields[] = {&in.user, &in.password, &in.dataTablespace, &in.indexTablespace, &in.tempTablespace};
        fields[field]->clear();
        RecordingStatements road;
        QStringList captions;
        // An empty field makes the step return false without throwing and without any caption,
        // unlike a malformed name, which throws.
        QVERIFY(!CreateSchemaAccount(in, road, [&](const QString &c) { captions.append(c); }));
        QVERIFY(road.statements.isEmpty());
        QVERIFY(captions.isEmpty());
    }

    // What may stand in DDL: a plain identifier of at most 30 characters. A refusal
    // names the field, runs nothing, and never shows a password.
    void identifiers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("KRV") << "KRV" << true;
        QTest::newRow("krv") << "krv" << true;
        QTest::newRow("with $ and #") << "K$R#V_1" << true;
        // 30 characters is the longest accepted; the 31-character row is the first refused.
        QTest::newRow("30 characters") << QString(30, u'K') << true;
        QTest::newRow("31 characters") << QString(31, u'K') << false;
        QTest::newRow("leading digit") << "1AB" << false;
        QTest::newRow("blank inside") << "A B" << false;
        QTest::newRow("quote") << "A'B" << false;
        QTest::newRow("double quote") << "A\"B" << false;
        // $ and # are allowed inside a name (the "K$R#V_1" row) but not as its first character.
        QTest::newRow("leading $") << "$AB" << false;
        QTest::newRow("leading #") << "#AB" << false;
        QTest::newRow("statement") << "KRV;DROP" << false;
    }
    void identifiers()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        // label is the prefix the refusal message must start with; member points into
        // AccountInputs so one loop sets each field in turn; secret marks the field whose value
        // must not appear in the message.
        struct Field {
            QString label;
            QString AccountInputs::*member;
            bool secret;
        };
        const Field fields[] = {{QStringLiteral("Database Schema"), &AccountInputs::user, false},
                                {QStringLiteral("Schema Password"), &AccountInputs::password, true},
                                {QStringLiteral("Data TableSpace"), &AccountInputs::dataTablespace, false},
                                {QStringLiteral("Index TableSpace"), &AccountInputs::indexTablespace, false},
                                {QStringLiteral("Temporary TableSpace"), &AccountInputs::tempTablespace, false}};
        for (const Field &field : fields) {
            AccountInputs in = account(false);
            // Sets only this field to the row's value; the other four keep the valid values from
            // account(), so any refusal comes from this field.
            in.*field.member = value;
            RecordingStatements road;
            // The caption callback is ignored here; only the thrown message and the statements
            // matter.
            const QString error = messageThrownBy([&] { CreateSchemaAccount(in, road, [](const QString &) {}); });
            if (accepted) {
                QVERIFY2(error.isEmpty(), qPrintable(error));
                // An accepted value only has to not throw; the statements it sends are not checked
                // on this path.
                continue;
            }
            QVERIFY2(error.startsWith(field.label), qPrintable(error));
            QVERIFY(road.statements.isEmpty());
            // For the password field the refusal names the field but must not echo the rejected
            // value.
            if (field.secret)
                QVERIFY2(!error.contains(value), qPrintable(error));
        }
    }

    // Step 2's empty Applications password is refused like any other bad name.
    void emptyValueIsRefusedByName()
    {
        const QString error = messageThrownBy([] {
            // The third member true marks the password entry as secret; its empty value must be
            // refused with a thrown message, not skipped.
            requirePlainIdentifiers({{labels::AppsUser, QStringLiteral("APPS")}, {labels::AppsPassword, QString(), true}});
        });
        QVERIFY2(error.startsWith(QStringLiteral("APPS Password is empty")), qPrintable(error));
    }

    // The revoke at close takes back only what this run granted: connected or not, the
    // account granted, SYS, an account that held DBA before, a changed combo text.
    void revokeDecision_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("heldBefore");
        QTest::addColumn<QStringList>("revoked");
        QTest::newRow("nothing granted") << true << QStringList{} << QStringList{} << QStringList{};
        // The grant was for "krv" but the revoke names "KRV": accounts are upper-cased before the
        // revoke is built.
        QTest::newRow("granted") << true << QStringList{"krv"} << QStringList{} << QStringList{"Revoke DBA\nFrom KRV"};
        QTest::newRow("granted, not connected") << false << QStringList{"KRV"} << QStringList{} << QStringList{};
        // Granting to "sys" still sends a statement (the grant count below must equal the rows)
        // but leaves nothing to revoke.
        QTest::newRow("SYS") << true << QStringList{"sys"} << QStringList{} << QStringList{};
        // SYSTEM is listed in the road's DBA holders, so the lookup finds it already held DBA and
        // the revoke must leave it alone.
        QTest::newRow("held DBA before") << true << QStringList{"SYSTEM"} << QStringList{"SYSTEM"} << QStringList{};
        // The combo then named another account: each account granted is revoked once.
        QTest::newRow("combo changed since") << true << QStringList{"KRV", "KRV2", "krv"} << QStringList{}
                                             << QStringList{"Revoke DBA\nFrom KRV", "Revoke DBA\nFrom KRV2"};
    }
    void revokeDecision()
    {
        QFETCH(bool, connected);
        QFETCH(QStringList, granted);
        QFETCH(QStringList, heldBefore);
        QFETCH(QStringList, revoked);
        RecordingStatements road;
        // The road answers the grant's lookups from this set; an account in it counts as holding
        // DBA before this run.
        road.dbaHolders = QSet<QString>(heldBefore.cbegin(), heldBefore.cend());
        DbaGrants grants;
        for (const QString &account : granted)
            grants.grant(road, account);
        // Lookups are recorded upper-cased, so this checks that "sys" was never looked up.
        QVERIFY(!road.lookups.contains(QStringLiteral("SYS"))); // SYS is never looked up or revoked
        // Each grant call sends exactly one statement, whatever the lookup found, so the revokes
        // start right after grantCount.
        const int grantCount = road.statements.size();
        QCOMPARE(grantCount, granted.size());
        // Not connected means no revoke statement is sent at all.
        grants.revokeAll(road, connected);
        QCOMPARE(road.statements.mid(grantCount), revoked);
        // The list of accounts to revoke is emptied after revokeAll whether or not anything was
        // sent.
        QVERIFY(grants.accountsToRevoke().isEmpty());
    }

    // A refused grant records nothing; a refused revoke still lets the others run.
    void refusedGrantsAndRevokes()
    {
        RecordingStatements road;
        // The first statement, the grant to KRV, is refused and throws; nothing may be kept for a
        // later revoke.
        road.refuse = 1;
        DbaGrants grants;
        QVERIFY(!messageThrownBy([&] { grants.grant(road, QStringLiteral("KRV")); }).isEmpty());
        QVERIFY(grants.accountsToRevoke().isEmpty());

        // The refused grant is statement 1; the grants to KRV and KRV2 are 2 and 3, so 4 refuses
        // the revoke for KRV, and the revoke for KRV2 must still follow as statement 5.
        road.refuse = 4;
        grants.grant(road, QStringLiteral("KRV"));
        grants.grant(road, QStringLiteral("KRV2"));
        // revokeAll throws, but only after trying every account.
        QVERIFY(!messageThrownBy([&] { grants.revokeAll(road, true); }).isEmpty());
        // mid(3) skips the three grant statements; the refused revoke is recorded, and so is the
        // one after it.
        QCOMPARE(road.statements.mid(3), (QStringList{"Revoke DBA\nFrom KRV", "Revoke DBA\nFrom KRV2"}));
    }

    // The batch file: four CR LF lines, no password, "@alias" only with an alias, the
    // path always quoted (the command interpreter splits a bare one at a blank and at
    // & | < > ^); a second write replaces the first.
    void batchFile_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("command");
        // The import options are fixed text: FROMUSER is always KRV, while UserId and TOUSER take
        // the user as given, here lower-case "krv".
        const QString rest = QStringLiteral(
            " Buffer=8192000 File=krv.dmp Grants=N Indexes=N Log=import_log.wri Commit=Y FROMUSER=KRV TOUSER=krv IGNORE=Y");
        QTest::newRow("alias") << "C:\\ORAWIN95\\bin\\IMP.EXE" << "PROD"
                               << "\"C:\\ORAWIN95\\bin\\IMP.EXE\" UserId=krv@PROD" + rest;
        // With an empty alias the UserId has no "@" part.
        QTest::newRow("no alias") << "/opt/oracle/bin/imp" << "" << "\"/opt/oracle/bin/imp\" UserId=krv" + rest;
        QTest::newRow("path with blanks") << "C:\\Program Files\\Oracle\\imp.exe" << "PROD"
                                          << "\"C:\\Program Files\\Oracle\\imp.exe\" UserId=krv@PROD" + rest;
        // Each path holds one of & | < > ^ and must come out unchanged inside the quotes.
        for (const char *path : {"C:\\Ora&Co\\bin\\IMP.EXE", "C:\\a|b\\imp.exe", "C:\\<a>\\imp.exe",
                                 "C:\\a^b\\imp.exe"})
            QTest::newRow(path) << QString::fromLatin1(path) << "PROD"
                                << "\"" + QString::fromLatin1(path) + "\" UserId=krv@PROD" + rest;
    }
    void batchFile()
    {
        QFETCH(QString, executable);
        QFETCH(QString, alias);
        QFETCH(QString, command);
        QTemporaryDir folder;
        const QString path = folder.filePath(ImportBatchFileName);
        QFile old(path);
        // A longer file already exists, so the write must replace its content rather than
        // overwrite the start of it and leave a tail.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'x'));
        old.close();
        writeImportBatchFile(folder.path(), executable, QStringLiteral("krv"), alias);
        // The second write must give the same text as one write, not add to it.
        writeImportBatchFile(folder.path(), executable, QStringLiteral("krv"), alias);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        // Four lines, each ending in CR LF: Echo Off, the import command, an empty line, Pause.
        QCOMPARE(text, "@Echo Off\r\n" + command + "\r\n\r\nPause\r\n");
        QVERIFY(!text.contains(QStringLiteral("Wbz1")));
    }

    // What may not go into the batch file or the SQL*Plus connect, named by its field.
    void unsafeAliasAndPath_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        // Each alias holds one unsafe character: a blank, a double quote, a shell metacharacter, a
        // percent sign or a tab.
        for (const char *alias : {"PR OD", "PR\"OD", "PR&OD", "PR|OD", "PR<OD", "PR>OD", "PR^OD", "PR%OD", "PR\tOD"})
            QTest::newRow(alias) << QString::fromLatin1(alias) << "imp" << "Database";
        // These rows keep the valid alias "PROD", so the refusal comes from the path: a double
        // quote, a %...% variable, or a CR LF that would start a second command line.
        for (const char *path : {"C:\\a\"b\\imp.exe", "C:\\%TEMP%\\imp.exe", "imp\r\ndel *.*"})
            QTest::newRow(path) << "PROD" << QString::fromLatin1(path) << "Import Executable";
    }
    void unsafeAliasAndPath()
    {
        QFETCH(QString, alias);
        QFETCH(QString, path);
        QFETCH(QString, field);
        const QString error = messageThrownBy([&] {
            // The alias is checked first; in the path rows it passes, so the path check is the one
            // that throws.
            requireSafeAlias(alias);
            requireSafeExecutablePath(path);
        });
        QVERIFY2(error.startsWith(field), qPrintable(error));
        // Allowed: a dotted alias and an ordinary path with blanks.
        requireSafeAlias(QStringLiteral("prod.example.com:1521/ORCL"));
        requireSafeExecutablePath(QStringLiteral("C:\\Program Files\\imp.exe"));
    }

    // The two script calls: names upper-cased, passwords as typed, the empty alias as a
    // double-quoted blank; the connect and the call reach SQL*Plus on its input only.
    void scriptCalls_data()
    {
        QTest::addColumn<bool>("role");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("connect");
        // Names are upper-cased in the arguments ("apps" to APPS, "prod" to PROD) while the
        // password "aPPs" stays as typed; the connect line keeps "krv" and "prod" as typed.
        QTest::newRow("objects, alias") << false << "prod"
                                        << QStringList{"KRV", "Wbz1", "APPS", "aPPs", "KRVD", "KRVX", "PROD"}
                                        << "CONNECT krv/Wbz1@prod";
        QTest::newRow("objects, no alias") << false << ""
                                           << QStringList{"KRV", "Wbz1", "APPS", "aPPs", "KRVD", "KRVX", "\" \""}
                                           << "CONNECT krv/Wbz1";
        // The role call takes eleven arguments: the SYSDBA logon, the schema, the Applications
        // account, the query account and its two tablespaces, and the alias last.
        QTest::newRow("role, alias") << true << "prod"
                                     << QStringList{"SYS", "Change0n", "KRV", "Wbz1", "APPS", "aPPs", "KRV_QUERY",
                                                    "Tovle", "USERS", "TEMP", "PROD"}
                                     << "CONNECT sys/Change0n@prod AS SYSDBA";
        QTest::newRow("role, no alias") << true << ""
                                        << QStringList{"SYS", "Change0n", "KRV", "Wbz1", "APPS", "aPPs", "KRV_QUERY",
                                                       "Tovle", "USERS", "TEMP", "\" \""}
                                        << "CONNECT sys/Change0n AS SYSDBA";
    }
    void scriptCalls()
    {
        QFETCH(bool, role);
        QFETCH(QString, alias);
        QFETCH(QStringList, arguments);
        QFETCH(QString, connect);
        const ScriptCall call =
            role ? roleScriptCall(QStringLiteral("sys"), QStringLiteral("Change0n"), QStringLiteral("krv"),
                                  QStringLiteral("Wbz1"), QStringLiteral("apps"), QStringLiteral("aPPs"),
                                  QStringLiteral("krv_query"), QStringLiteral("Tovle"), QStringLiteral("users"),
                                  QStringLiteral("temp"), alias)
                 : objectScriptCall(QStringLiteral("krv"), QStringLiteral("Wbz1"), QStringLiteral("apps"),
                                    QStringLiteral("aPPs"), QStringLiteral("krvd"), QStringLiteral("krvx"), alias);
        QCOMPARE(call.arguments, arguments);
        // Expected script names, used both for the "@" line and for the log file's name.
        const QString script = role ? QStringLiteral("cr8_krv_role.sql") : QStringLiteral("cr8_krv_objects.sql");
        const vandrel::ProgramStart start = scriptRunStart(QStringLiteral("sqlplus"), QStringLiteral("/sql"), call);
        QCOMPARE(start.program, QStringLiteral("sqlplus"));
        // Only "-s /nolog" goes on the command line; the connect string with its passwords goes
        // through standard input alone.
        QCOMPARE(start.arguments, (QStringList{"-s", "/nolog"}));
        QCOMPARE(start.workingFolder, QStringLiteral("/sql"));
        // chopped(4) drops ".sql", so the role call logs to "/sql/cr8_krv_role.log".
        QCOMPARE(start.outputFile, QStringLiteral("/sql/") + script.chopped(4) + QStringLiteral(".log"));
        QVERIFY(start.detached);
        QVERIFY(start.environment.isEmpty());
        // Standard input is three newline-ended lines: the CONNECT, "@script" followed by the
        // arguments joined by single blanks, and EXIT.
        QCOMPARE(*start.standardInput, connect + "\n@" + script + " " + arguments.join(u' ') + "\nEXIT\n");
    }

    // The values per database survive a close and a start; the logon pre-fill comes
    // from "LOCAL" only; a "\" in the alias opens no sub-key; no password is stored.
    void settingsRoundTrip()
    {
        QTemporaryDir folder;
        // Points the settings routines at a file in the temporary folder, so the test starts from
        // empty settings.
        qputenv("VANDREL_SETTINGS_FILE", folder.filePath(QStringLiteral("settings.reg")).toLocal8Bit());
        const InstallerDefaults defaults;
        DatabaseValues first;
        // Reading a database with nothing stored succeeds and yields the defaults' user names,
        // with tablespaces and the import executable left empty.
        QVERIFY(readDatabaseValues(QStringLiteral("PROD"), defaults, first));
        QCOMPARE(first.appsUser, QStringLiteral("APPS"));
        QCOMPARE(first.arvenmoorUser, QStringLiteral("KRV"));
        QCOMPARE(first.queryUser, QStringLiteral("KRV_QUERY"));
        QVERIFY(first.dataTablespace.isEmpty() && first.importExecutable.isEmpty());

        DatabaseValues values{"APPS2", "KRV2", "KRVD", "KRVX", "TEMP", "KRVQ", "USERS", "TEMP2", "C:\\imp.exe"};
        QVERIFY(writeDatabaseValues(QStringLiteral("PROD"), values));
        // An alias with a backslash must be stored under one escaped key (checked below), not
        // split into nested keys.
        QVERIFY(writeDatabaseValues(QStringLiteral("A\\B"), values));
        DatabaseValues back;
        // Read back as "prod" after writing "PROD": the database key must match regardless of
        // case.
        QVERIFY(readDatabaseValues(QStringLiteral("prod"), defaults, back));
        QCOMPARE(back.importExecutable, values.importExecutable);
        QCOMPARE(back.queryTempTablespace, values.queryTempTablespace);
        QCOMPARE(back.arvenmoorUser, values.arvenmoorUser);

        QString user;
        QString database;
        // Before anything is written under the empty name, the pre-fill gives "SYS" and no
        // database.
        QVERIFY(readLogonPrefill(user, database));
        QCOMPARE(user, QStringLiteral("SYS"));
        QVERIFY(database.isEmpty());
        // Writing under the empty name changes the pre-fill user to "Sys"; only this write affects
        // readLogonPrefill.
        QVERIFY(writeDatabaseValues(QString(), values));
        QVERIFY(readLogonPrefill(user, database));
        QCOMPARE(user, QStringLiteral("Sys"));

        // The backslash is stored as %5C, so "A\B" lands in the single key "A%5CB" under
        // Databases.
        QVERIFY(OpenSettingsKey(QStringLiteral("Vandrel Administrator\\Databases\\A%5CB")));
        QString stored;
        ReadSetting(QStringLiteral("Arvenmoor User"), QString(), stored);
        CloseSettingsKey();
        QCOMPARE(stored, QStringLiteral("KRV2"));
        // Scans the stored settings for the default passwords; any hit is described in the failure
        // message.
        const auto found = vandrel::testing::findStoredPasswordsInSettings({defaults.schemaPassword, defaults.queryPassword});
        QVERIFY2(found.isEmpty(), qPrintable(vandrel::testing::describeFindings(found)));
        // Clears the redirect so later tests do not read this temporary file.
        qunsetenv("VANDREL_SETTINGS_FILE");
    }

    // The installer's defaults: stored values win, nothing is written, a missing key
    // stays missing.
    void defaultsAreReadNeverWritten()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("settings.reg"));
        qputenv("VANDREL_SETTINGS_FILE", file.toLocal8Bit());
        // With no settings file the built-in defaults come back, and reading creates no file.
        const InstallerDefaults builtIn = InstallerDefaults::read();
        QCOMPARE(builtIn.schemaPassword, QStringLiteral("WBZ"));
        QCOMPARE(builtIn.queryPassword, QStringLiteral("TOVLE"));
        QCOMPARE(builtIn.queryUser, QStringLiteral("KRV_QUERY"));
        QCOMPARE(builtIn.sqlPlusProgram, QStringLiteral("sqlplus"));
        QVERIFY(!QFile::exists(file));

        // Values stored under the defaults key override the built-ins one by one; the key must be
        // closed again after the writes.
        QVERIFY(OpenSettingsKey(defaultsSettingsKey()));
        WriteSetting(QStringLiteral("Query User"), QStringLiteral("KRV_READER"));
        WriteSetting(QStringLiteral("SQL Plus Program"), QStringLiteral("/opt/oracle/bin/sqlplus"));
        CloseSettingsKey();
        const InstallerDefaults stored = InstallerDefaults::read();
        QCOMPARE(stored.queryUser, QStringLiteral("KRV_READER"));
        QCOMPARE(stored.sqlPlusProgram, QStringLiteral("/opt/oracle/bin/sqlplus"));
        // No "Schema Password" value was written, so the built-in stays: a missing value does not
        // clear its default.
        QCOMPARE(stored.schemaPassword, QStringLiteral("WBZ"));
        qunsetenv("VANDREL_SETTINGS_FILE");
    }
};

// Runs the tests without a GUI application object, as these steps need no window.
QTEST_GUILESS_MAIN(TestInstallerSteps)
#include "test_installer_steps.moc"
