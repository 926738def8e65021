// Two sessions on one demo folder, as the query editor and the workbench use it at once:
// an owner's file takes one writer at a time, until it commits. The second writer is
// told which owner another session holds, loses nothing, and gets through afterwards.
// No reader keeps a writer from committing.
#include "db/Backend.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "explain/ExplainPlan.h"
#include "support/DemoCopy.h"
#include "support/MachineSkip.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace vdb;

namespace {

// The session of the other program: the query editor's own backend, or the sqlite3 shell
// as a program of its own (its file locks are another process's).
class OtherWriter {
public:
    virtual ~OtherWriter() = default;
    // Changes one row of SCOTT.EMP and keeps the change uncommitted.
    virtual void changeWithoutCommit() = 0;
    virtual void commit() = 0;
};

class SessionWriter : public OtherWriter {
public:
    explicit SessionWriter(const QString &folder)
    {
        m_session.setLogon({QStringLiteral("SCOTT"), QString(), folder});
        m_session.connect();
    }
    void changeWithoutCommit() override
    {
        m_session.execute(QStringLiteral("update emp set sal = 1111 where empno = 7369"));
    }
    void commit() override { m_session.commit(); }

private:
    Session m_session;
};

class ShellWriter : public OtherWriter {
public:
    explicit ShellWriter(const QString &folder)
    {
        m_shell.start(QStringLiteral("sqlite3"), {QDir(folder).filePath(QStringLiteral("SCOTT.db"))});
        if (!m_shell.waitForStarted())
            throw std::runtime_error("the sqlite3 shell does not start");
    }
    ~ShellWriter() override
    {
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(5000))
            m_shell.kill();
    }
    void changeWithoutCommit() override
    {
        run("BEGIN; UPDATE emp SET sal = 1111 WHERE empno = 7369;");
    }
    void commit() override { run("COMMIT;"); }

private:
    // Runs the statements and waits until the shell has answered after them.
    void run(const char *statements)
    {
        m_shell.write(statements);
        m_shell.write("\nSELECT 'done';\n");
        QByteArray answer;
        QElapsedTimer waited;
        waited.start();
        while (!answer.contains("done") && waited.elapsed() < 10000) {
            m_shell.waitForReadyRead(200);
            answer += m_shell.readAllStandardOutput();
        }
        if (!answer.contains("done"))
            throw std::runtime_error("the sqlite3 shell did not answer: " + m_shell.readAllStandardError().toStdString());
    }

    QProcess m_shell;
};

QString text(Session &session, const QString &sql)
{
    DataSet ds;
    ds.setSession(&session);
    ds.setSqlText(sql);
    ds.open();
    return ds.text(0, 0);
}

} // namespace

class TestDemoSessions : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // The workbench's grid on KRV_SEARCHES (over a hundred rows), its first 25 read.
    void openHalfRead(Session &workbench, DataSet &grid, const QString &sql)
    {
        workbench.connectAs({QStringLiteral("APPS"), QString(), m_folder.path()});
        grid.setSession(&workbench);
        grid.setFetchBuffer(25);
        grid.setSqlText(sql);
        grid.open();
        QCOMPARE(grid.recordCount(), 25);
    }

private slots:
    void init()
    {
        // A copy of the demo database per case: the cases change rows.
        const QDir copy(m_folder.path());
        for (const QString &file : copy.entryList(QDir::Files))
            QVERIFY(QFile::remove(copy.filePath(file)));
        QVERIFY2(vandrel::testing::copyDemoDatabase(m_folder.path()),
                 "The demo database has not been built (target vandrel_demo_db).");
    }

    void secondWriterIsToldAndGetsThroughAfterTheCommit_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("a session of another window") << "session";
        QTest::newRow("another program") << "program";
    }
    void secondWriterIsToldAndGetsThroughAfterTheCommit()
    {
        QFETCH(QString, other);
        if (other == QLatin1String("program") && QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            SKIP_FOR_THE_MACHINE("The sqlite3 shell is not installed (Debian package sqlite3).");
        const QString folder = m_folder.path();
        std::unique_ptr<OtherWriter> first;
        if (other == QLatin1String("session"))
            first = std::make_unique<SessionWriter>(folder);
        else
            first = std::make_unique<ShellWriter>(folder);

        // The second session (logged on as another owner) has a change of its own pending.
        Session second;
        second.setLogon({QStringLiteral("APPS"), QString(), folder});
        second.connect();
        second.execute(QStringLiteral("create table notes (line varchar2(40))"));
        second.execute(QStringLiteral("insert into notes values ('kept')"));
        QVERIFY(second.inTransaction());

        first->changeWithoutCommit();
        // Another row of the same owner: refused after a short wait, with a message that
        // names the owner and what to do.
        const QString change = QStringLiteral("update scott.emp set sal = 2222 where empno = 7499");
        try {
            second.execute(change);
            QFAIL("the change must wait for the other session's commit");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("Another session of the %1 database has uncommitted changes to SCOTT; "
                                                 "commit or roll back there, then try again.")
                                      .arg(QFileInfo(folder).fileName()));
        }
        // Nothing lost: the second session's own change is still pending.
        QVERIFY(second.inTransaction());
        QCOMPARE(text(second, QStringLiteral("select line from notes")), QStringLiteral("kept"));

        first->commit();
        QCOMPARE(second.execute(change), 1);
        second.commit();

        Session reader;
        reader.setLogon({QStringLiteral("SCOTT"), QString(), folder});
        reader.connect();
        QCOMPARE(text(reader, QStringLiteral("select sal from emp where empno = 7369")), QStringLiteral("1111"));
        QCOMPARE(text(reader, QStringLiteral("select sal from emp where empno = 7499")), QStringLiteral("2222"));
        QCOMPARE(text(reader, QStringLiteral("select line from apps.notes")), QStringLiteral("kept"));
    }

    // No reader keeps a writer from committing, however far through its result: the
    // owner files are in the write-ahead-log mode. A reader's open transaction keeps the
    // view it began with until it ends.
    void aReaderInAnOpenTransactionLetsTheWriterCommit()
    {
        const QString folder = m_folder.path();
        Session writer;
        writer.setLogon({QStringLiteral("SCOTT"), QString(), folder});
        writer.connect();
        writer.execute(QStringLiteral("update emp set sal = 1111 where empno = 7369"));

        Session reader;
        reader.setLogon({QStringLiteral("APPS"), QString(), folder});
        reader.connect();
        reader.execute(QStringLiteral("create table notes (line varchar2(40))"));
        reader.execute(QStringLiteral("insert into notes values ('open')"));
        QCOMPARE(text(reader, QStringLiteral("select sal from scott.emp where empno = 7369")), QStringLiteral("800"));

        writer.commit();
        QVERIFY(!writer.inTransaction());
        QCOMPARE(text(reader, QStringLiteral("select sal from scott.emp where empno = 7369")), QStringLiteral("800"));
        reader.commit();
        QCOMPARE(text(reader, QStringLiteral("select sal from scott.emp where empno = 7369")), QStringLiteral("1111"));
    }

    // The workbench's grid has fetched the first 25 of KRV_SEARCHES' rows (over a hundred) and keeps
    // its statement open; meanwhile the query editor explains a statement and saves a
    // query into the same owner's tables, and both go through. The grid then reads the
    // rest of its rows.
    void aHalfReadResultBlocksNoExplainAndNoSave()
    {
        const QString folder = m_folder.path();
        Session workbench;
        DataSet grid;
        openHalfRead(workbench, grid, QStringLiteral("select * from krv.krv_searches"));

        Session editor;
        editor.connectAs({QStringLiteral("APPS"), QString(), folder});
        DataSet plan;
        vandrel::ExplainPlan explain(editor, plan);
        QVERIFY(!explain.Explain(vandrel::NoStatementId, {QStringLiteral("select * from krv_searches where table_id = 1")})
                     .isEmpty());

        DataSet saved;
        saved.setSession(&editor);
        saved.setQueryAllRecords(true);
        saved.setCommitOnPost(true);
        saved.setSqlText(QStringLiteral("select a.rowid, a.* from krv_user_queries a order by a.name"));
        saved.open();
        saved.insert();
        saved.setFieldValue(saved.fieldIndex(QStringLiteral("NAME")), QStringLiteral("Søgning 検索"));
        saved.setFieldValue(saved.fieldIndex(QStringLiteral("APPLICATION_ID")), 0);
        saved.post();
        QVERIFY(!editor.inTransaction());

        // A third program logs on meanwhile and sees the saved query.
        Session third;
        third.connectAs({QStringLiteral("KRV"), QString(), folder});
        QCOMPARE(text(third, QStringLiteral("select count(*) from krv_user_queries where name = 'Søgning 検索'")),
                 QStringLiteral("1"));

        QCOMPARE(grid.recordCount(), 25);
        grid.last();
        QCOMPARE(QString::number(grid.recordCount()), text(third, QStringLiteral("select count(*) from krv.krv_searches")));
    }

    // The workbench's grid has read 25 of KRV_SEARCHES' rows when another program saves
    // a query into the same owner; an edit of a row in the grid then goes through: the
    // grid reads its remaining rows first, and another program sees the change.
    void aHalfReadGridWritesAfterAnotherProgramCommits_data() { secondWriterIsToldAndGetsThroughAfterTheCommit_data(); }
    void aHalfReadGridWritesAfterAnotherProgramCommits()
    {
        QFETCH(QString, other);
        const QString folder = m_folder.path();
        Session workbench;
        DataSet grid;
        grid.setCommitOnPost(true);
        openHalfRead(workbench, grid, QStringLiteral("select a.rowid, a.* from krv.krv_searches a"));

        const QString save = QStringLiteral("insert into krv_user_queries (name, private) values ('Søgning 検索', 'N')");
        if (other == QLatin1String("session")) {
            Session editor;
            editor.connectAs({QStringLiteral("KRV"), QString(), folder});
            editor.execute(save);
            editor.commit();
        } else {
            QProcess shell;
            shell.start(QStringLiteral("sqlite3"), {QDir(folder).filePath(QStringLiteral("KRV.db")), save});
            QVERIFY(shell.waitForFinished(30000));
            QCOMPARE(shell.exitCode(), 0);
        }

        grid.setRecNo(3);
        grid.edit();
        const QString word = QStringLiteral("Überweisung 送金");
        grid.setFieldValue(grid.fieldIndex(QStringLiteral("SEARCH_WORD")), word);
        try {
            grid.post();
        } catch (const DatabaseError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QVERIFY(grid.allFetched());
        QVERIFY(!workbench.inTransaction());

        Session third;
        third.connectAs({QStringLiteral("KRV"), QString(), folder});
        QCOMPARE(QString::number(grid.recordCount()), text(third, QStringLiteral("select count(*) from krv_searches")));
        QCOMPARE(text(third, QStringLiteral("select count(*) from krv_searches where search_word = '%1'").arg(word)),
                 QStringLiteral("1"));
    }

    // A change over a view of an owner that another session has committed to since is
    // refused at once (it would write over what this session has not seen), with what
    // to do; it goes through once the session's transaction has ended.
    void aChangeOverAStaleViewIsToldWhatToDo()
    {
        const QString folder = m_folder.path();
        Session editor;
        editor.connectAs({QStringLiteral("APPS"), QString(), folder});
        editor.execute(QStringLiteral("create table notes (line varchar2(40))"));
        editor.execute(QStringLiteral("insert into notes values ('open')"));
        QCOMPARE(text(editor, QStringLiteral("select count(*) from scott.emp where empno = 7369")), QStringLiteral("1"));
        // The transaction reads other owners too, which nobody changes.
        for (const QString &table : {QStringLiteral("krv.krv_searches"), QStringLiteral("hr.per_all_people_f"),
                                     QStringLiteral("gl.gl_code_combinations")})
            QVERIFY(text(editor, QStringLiteral("select count(*) from ") + table).toInt() > 0);

        Session other;
        other.connectAs({QStringLiteral("SCOTT"), QString(), folder});
        other.execute(QStringLiteral("update emp set sal = 1111 where empno = 7369"));
        other.commit();

        const QString change = QStringLiteral("update scott.emp set sal = 2222 where empno = 7499");
        try {
            editor.execute(change);
            QFAIL("the change over a stale view must be refused");
        } catch (const DatabaseError &e) {
            // Only the owner that changed, not every owner this session reads.
            QCOMPARE(e.message(), QStringLiteral("Another session of the %1 database has committed changes to SCOTT "
                                                 "since this session's open transaction read it; commit or roll back "
                                                 "here, then try again.")
                                      .arg(QFileInfo(folder).fileName()));
        }
        QVERIFY(editor.inTransaction());
        editor.commit();
        QCOMPARE(editor.execute(change), 1);
        editor.commit();
        QCOMPARE(text(other, QStringLiteral("select sal from emp where empno = 7499")), QStringLiteral("2222"));
    }
};

QTEST_MAIN(TestDemoSessions)
#include "test_demo_sessions.moc"
