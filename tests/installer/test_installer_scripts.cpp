// The scripts that ship with the installer, against the demo database's suite schema:
// the object script's tables are the demo's, its reference rows (krv_data.sql) load
// into emptied tables as the demo's rows, and SQL*Plus (a stand-in on the PATH) gets
// no password on its command line and outlives the window.
#include "InstallerRig.h"

#include "core/DataPaths.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "process/ProcessLauncher.h"
#include "support/DemoCopy.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QString readUtf8Text(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty string instead of an error, so a missing script shows up
    // as a failed comparison.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString script(const QString &name)
{
    // Reads the scripts from the shipped data directory, not from any rig's copy.
    return readUtf8Text(QDir(vandrel::dataDirectory()).filePath(QStringLiteral("Install/Sql/") + name));
}

// The columns of each CREATE TABLE of the object script, in order.
QMap<QString, QStringList> scriptTables()
{
    QMap<QString, QStringList> tables;
    // Group 1 captures a KRV_ table name. Group 2 captures the lines between the one ending in "("
    // and the ")" line before TABLESPACE. The lazy .*? stops each match at the first such closing
    // line, and DotMatchesEverything lets it cross line breaks.
    static const QRegularExpression create(QStringLiteral("CREATE TABLE (KRV_\\w+) \\(\\n(.*?)\\n\\) TABLESPACE"),
                                           QRegularExpression::DotMatchesEverythingOption);
    auto it = create.globalMatch(script(QStringLiteral("cr8_krv_objects.sql")));
    while (it.hasNext()) {
        const auto match = it.next();
        QStringList columns;
        for (const QString &line : match.captured(2).split(u'\n')) {
            // The first word of each line is taken as a column name. For example, "  ID NUMBER NOT
            // NULL," gives ID, while lines starting with CONSTRAINT or USING are skipped.
            const QString name = line.trimmed().section(u' ', 0, 0);
            if (!name.isEmpty() && name != QStringLiteral("CONSTRAINT") && name != QStringLiteral("USING"))
                columns.append(name);
        }
        // QMap keeps its keys sorted, so keys() comes back alphabetical.
        tables.insert(match.captured(1), columns);
    }
    return tables;
}

QStringList query(vdb::Session &session, const QString &sql, const QVariantMap &values = {})
{
    vdb::DataSet set;
    set.setSession(&session);
    set.setSqlText(sql);
    // Every value is bound as a string variable named by its key, such as :T.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        set.declareVariable(it.key(), vdb::VariableType::String);
        set.setVariable(it.key(), it.value());
    }
    set.setQueryAllRecords(true);
    set.open();
    QStringList rows;
    for (int row = 0; row < set.recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < set.fieldCount(); ++column)
            values.append(set.isNull(row, column) ? QStringLiteral("<null>") : set.text(row, column));
        rows.append(values.join(u'|'));
    }
    return rows;
}

// The statements of a SQL*Plus script: its SQL commands ending in ";" (SET, PROMPT,
// "@" and comment lines are SQL*Plus's own, and PL/SQL blocks up to their "/", are left out).
QStringList sqlStatements(const QString &text)
{
    QStringList statements;
    QString current;
    bool inBlock = false;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        // A PL/SQL block can start only between statements. Its lines, up to and including the "/"
        // line, are skipped.
        if (current.isEmpty() && (trimmed.startsWith(QStringLiteral("DECLARE")) || trimmed == QStringLiteral("BEGIN")))
            inBlock = true;
        if (inBlock) {
            inBlock = trimmed != QStringLiteral("/");
            continue;
        }
        // Blank, comment, SET, @ and PROMPT lines are dropped only between statements, so they
        // survive inside a statement that spans several lines.
        if (current.isEmpty()
            && (trimmed.isEmpty() || trimmed.startsWith(QStringLiteral("--")) || trimmed.startsWith(QStringLiteral("SET "))
                || trimmed.startsWith(u'@') || trimmed.startsWith(QStringLiteral("PROMPT"))))
            continue;
        current += line + u'\n';
        // For example, "INSERT INTO T\nVALUES (1);" becomes "INSERT INTO T\nVALUES (1)", and a
        // "COMMIT;" line becomes "COMMIT".
        if (trimmed.endsWith(u';')) {
            current.chop(2); // the ";" and the line break
            statements.append(current);
            current.clear();
        }
    }
    return statements;
}

// The object script must contain exactly one DELETE per name in this list.
const QStringList ReferenceTables{"KRV_TABLES", "KRV_QUICKPICKS", "KRV_SEARCHES", "KRV_TABLE_SUMMARIES",
                                  "KRV_JOINS",  "KRV_TABLE_ACCESSES", "KRV_REPORTS"};

} // namespace

class TestInstallerScripts : public QObject {
    Q_OBJECT
private slots:
    // The object script creates exactly the demo's suite tables, column for column.
    void objectScriptTablesAreTheDemos()
    {
        const QMap<QString, QStringList> tables = scriptTables();
        vdb::Session demo;
        demo.connectAs({QStringLiteral("KRV"), QStringLiteral("demo1"), QStringLiteral("demo")});
        // The backslash escape makes the underscore literal, so Like does not treat it as a
        // wildcard.
        QStringList demoTables = query(demo, QStringLiteral("Select Table_Name From All_Tables Where Owner = 'KRV' "
                                                            "And Table_Name Like 'KRV\\_%' Escape '\\' Order By 1"));
        // The ordered query lines up with the map's sorted keys.
        QCOMPARE(QStringList(tables.keys()), demoTables);
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            const QStringList columns =
                query(demo,
                      QStringLiteral("Select Column_Name From All_Tab_Columns Where Owner = 'KRV' "
                                     "And Table_Name = :T Order By Column_Id"),
                      {{QStringLiteral("T"), it.key()}});
            QCOMPARE(it.value(), columns);
        }
    }

    // Both scripts keep passwords out of their log.
    void scriptsBeginQuiet()
    {
        for (const char *name : {"cr8_krv_objects.sql", "cr8_krv_role.sql"}) {
            const QString text = script(QString::fromLatin1(name));
            // The split happens only at line breaks not followed by "--". For "-- a\n-- b\nSET
            // ECHO OFF VERIFY OFF\n", field 0 is "-- a\n-- b" and field 1 is the SET line.
            const QString firstCommand = text.section(QRegularExpression(QStringLiteral("\\n(?!--)")), 1, 1);
            QCOMPARE(firstCommand, QStringLiteral("SET ECHO OFF VERIFY OFF"));
        }
    }

    // The object script's DELETEs and krv_data.sql, run into a copy of the demo, give
    // the demo's reference rows; the saved queries stay.
    void referenceRowsLoadAsTheDemos()
    {
        QTemporaryDir folder;
        // The script runs against a copy, so the demo stays intact for the comparison below.
        QVERIFY(vandrel::testing::copyDemoDatabase(folder.path()));
        vdb::Session copy;
        copy.connectAs({QStringLiteral("KRV"), QStringLiteral("demo1"), folder.path()});
        const QString savedNames = QStringLiteral("Select Name From Krv_User_Queries Order By Name");
        QStringList saved = query(copy, savedNames);
        // The Kept row is committed before the DELETEs run, which shows that they leave
        // Krv_User_Queries alone.
        copy.execute(QStringLiteral("Insert Into Krv_User_Queries (Name, Private, Sql_Text) Values ('Kept', 'N', 'select 1')"));
        copy.commit();

        QStringList deletes;
        for (const QString &statement : sqlStatements(script(QStringLiteral("cr8_krv_objects.sql")))) {
            if (statement.startsWith(QStringLiteral("DELETE FROM")))
                deletes.append(statement);
        }
        QCOMPARE(deletes.size(), ReferenceTables.size());
        for (const QString &statement : deletes)
            copy.execute(statement);
        copy.commit();
        for (const QString &table : ReferenceTables)
            QCOMPARE(query(copy, QStringLiteral("Select Count(*) From ") + table), QStringList{"0"});

        const QStringList inserts = sqlStatements(script(QStringLiteral("krv_data.sql")));
        // Requiring more than 100 statements guards against an empty or unread file, which would
        // give zero statements and pass trivially.
        QVERIFY(inserts.size() > 100);
        for (const QString &statement : inserts) {
            try {
                // COMMIT lines are sent to commit(); every other statement is executed.
                if (statement == QStringLiteral("COMMIT"))
                    copy.commit();
                else
                    copy.execute(statement);
            } catch (const vdb::DatabaseError &error) {
                // QFAIL stops at the first failing statement and reports its text.
                QFAIL(qPrintable(error.message() + QStringLiteral(" in:\n") + statement));
            }
        }

        vdb::Session demo;
        demo.connectAs({QStringLiteral("KRV"), QStringLiteral("demo1"), QStringLiteral("demo")});
        for (const QString &table : ReferenceTables) {
            const QString all = QStringLiteral("Select * From ") + table;
            QStringList loaded = query(copy, all);
            QStringList shipped = query(demo, all);
            // Select * has no Order By, so both sides are sorted before comparing.
            loaded.sort();
            shipped.sort();
            // Requiring shipped rows stops two empty tables from matching.
            QVERIFY(!shipped.isEmpty());
            QCOMPARE(loaded, shipped);
        }
        // The expected saved names are the original ones plus Kept.
        saved.append(QStringLiteral("Kept"));
        saved.sort();
        QStringList kept = query(copy, savedNames);
        kept.sort();
        QCOMPARE(kept, saved);
    }

    // SQL*Plus as started by step 3: only "-s /nolog" on its command line, the connect
    // on its input, its output in the log beside the script, and still running after
    // the window has closed.
    void sqlPlusOutlivesTheWindowWithoutPasswordInArguments()
    {
        QTemporaryDir bin;
        const QString record = bin.filePath(QStringLiteral("record"));
        QDir().mkpath(record);
        const QString fake = bin.filePath(QStringLiteral("sqlplus"));
        QFile file(fake);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\n"
                                  "echo \"$@\" > '%1/argv'\n"
                                  "pwd > '%1/folder'\n"
                                  "cat > '%1/stdin'\n"
                                  "echo $$ > '%1/pid'\n"
                                  "echo 'SQL*Plus stand-in done'\n"
                                  "i=0; while [ ! -e '%1/stop' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n")
                       .arg(record)
                       .toUtf8());
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);

        qint64 pid = 0;
        {
            InstallerRig rig;
            vandrel::setProcessLauncher(nullptr); // the system's: a real start
            Ui::TfrmAdministrator &ui = rig.ui();
            QTest::keyClicks(ui.edAppsPassword, QStringLiteral("Apps9"));
            clickButton(ui.RightButton1);
            clickButton(ui.RightButton2);
            chooseFromList(ui.cbQueryDataTblSpace, QStringLiteral("USERS"));
            chooseFromList(ui.cbQueryTempTblSpace, QStringLiteral("TEMP"));
            clickButton(ui.fcShapeBtn1);
            QCOMPARE(rig.messages.shown.size(), 1); // the start-up warning only
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record + QStringLiteral("/pid")), 20000);
            pid = readUtf8Text(record + QStringLiteral("/pid")).trimmed().toLongLong();
            QTRY_VERIFY_WITH_TIMEOUT(readUtf8Text(QDir(rig.sqlFolder()).filePath(QStringLiteral("cr8_krv_role.log")))
                                         .contains(QStringLiteral("stand-in done")),
                                     20000);
            // Both paths are made canonical so that symlinked temporary paths still compare equal.
            QCOMPARE(QDir(readUtf8Text(record + QStringLiteral("/folder")).trimmed()).canonicalPath(),
                     QDir(rig.sqlFolder()).canonicalPath());
            // The window closes inside this block, and the rig's destructor runs at the brace.
            rig.closeWindow();
        }
        qputenv("PATH", path);
        QVERIFY(pid > 0);
        // Signal 0 sends nothing. kill returns 0 only while the process still exists.
        QCOMPARE(::kill(pid_t(pid), 0), 0); // still running
        // The password must appear only on the process's input, never in its arguments.
        QCOMPARE(readUtf8Text(record + QStringLiteral("/argv")).trimmed(), QStringLiteral("-s /nolog"));
        QCOMPARE(readUtf8Text(record + QStringLiteral("/stdin")),
                 QStringLiteral("CONNECT SYS/demo1@demo AS SYSDBA\n@cr8_krv_role.sql SYS demo1 KRV WBZ APPS Apps9 "
                                "KRV_QUERY TOVLE USERS TEMP DEMO\nEXIT\n"));
        QFile stop(record + QStringLiteral("/stop"));
        QVERIFY(stop.open(QIODevice::WriteOnly));
        stop.close();
    }
};

QTEST_MAIN(TestInstallerScripts)
#include "test_installer_scripts.moc"
