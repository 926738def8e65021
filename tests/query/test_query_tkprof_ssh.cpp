#include "DataModule.h"
#include "LocalSshServer.h"
#include "support/MachineSkip.h"
#include "QueryCharts.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SQLFormUi.h"
#include "TkProfPage.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "rexec/SshRemoteExecutor.h"
#include "support/TestPaths.h"
#include "tkprof/TkProfReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using querytest::QueryProgram;
using vandrel::ProgramCommandLine;

namespace {

void typeIntoRemoteField(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void touch(const QString &path, const QDateTime &when)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("trace\n");
    file.flush(); // else the write at close would set the time to now
    file.setFileTime(when, QFileDevice::FileModificationTime);
}

} // namespace

// The TkProf page end to end against an SSH server of the test's own, whose PATH has a
// fake oraenv and a fake tkprof that writes a recorded report: the trace file list from
// the demo's trace folder, a run on a picked file with its report parsed, and the
// refusals a user sees.
class TestQueryTkProfSsh : public QObject {
    Q_OBJECT
    vandrel::testing::LocalSshServer m_server;
    std::unique_ptr<querytest::RecordedServices> m_services;
    std::unique_ptr<QueryProgram> m_program;
    QByteArray m_savedTmpDir;

    Ui::SQLForm &ui() { return m_program->window->form(); }
    // Short paths, as a short dump folder gives them: "ls -m" would put several on a line.
    QTemporaryDir m_traceFolder{QStringLiteral("/tmp/tq-XXXXXX")};
    QString traceFolder() const { return m_traceFolder.path(); }
    // The trace files, newest first.
    QStringList m_traceFiles;

private slots:
    void initTestCase()
    {
        qunsetenv("SSH_AUTH_SOCK");
        if (!m_server.start())
            SKIP_FOR_THE_MACHINE(m_server.why());
        m_server.addTool(QStringLiteral("oraenv"), "ORACLE_HOME=/fake/home; export ORACLE_HOME\n");
        // tkprof trace output [options...]: writes the recorded report, keeps its arguments.
        m_server.addTool(QStringLiteral("tkprof"),
                         QStringLiteral("#!/bin/sh\n[ -r \"$1\" ] || { echo \"could not open trace file $1\" >&2; exit 1; }\n"
                                        "for a in \"$ORACLE_SID\" \"$@\"; do echo \"[$a]\"; done > args.txt\n"
                                        "cp '%1' \"$2\"\n")
                             .arg(vandrel::test::testPath("TKPROF_FIXTURES") + QStringLiteral("/report_example.txt"))
                             .toUtf8());
        // The demo's trace folder is the temporary folder: eight trace files, one with a
        // blank and a quote in its name.
        QVERIFY(m_traceFolder.isValid());
        const QDateTime now = QDateTime::currentDateTime();
        const QStringList names = {"ora 3 it's.trc", "ora_2.trc", "ora_1.trc", "a.trc", "b.trc", "c.trc", "d.trc", "e.trc"};
        for (int k = 0; k < names.size(); ++k) {
            m_traceFiles << traceFolder() + u'/' + names[k];
            touch(m_traceFiles.last(), now.addSecs(-100 * (k + 1)));
        }
        m_savedTmpDir = qgetenv("TMPDIR");
        qputenv("TMPDIR", traceFolder().toLocal8Bit());
    }
    void cleanupTestCase()
    {
        if (m_savedTmpDir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmpDir);
    }
    void init()
    {
        querytest::resetProgramState();
        m_services = std::make_unique<querytest::RecordedServices>();
        m_server.trustHostKey();
        const QString sshDirectory = m_server.sshDirectory();
        vandrel::rexec::setRemoteExecutorFactory([sshDirectory](QObject *parent) {
            auto *executor = new vandrel::rexec::SshRemoteExecutor(parent);
            executor->setSshDirectory(sshDirectory);
            return executor;
        });
        m_program = std::make_unique<QueryProgram>(ProgramCommandLine::fromText("SCOTT tiger demo"));
        m_program->window->show();
        ui().PageControl1->setCurrentWidget(ui().tbTkProfSheet);
        typeIntoRemoteField(ui().edHost, m_server.hostText());
        typeIntoRemoteField(ui().edUser, m_server.user());
        ui().edPassword->clear(); // the test's key logs on
    }
    void cleanup()
    {
        m_program.reset();
        vandrel::rexec::setRemoteExecutorFactory({});
        m_services.reset();
    }

    void listPickRunAndParse()
    {
        QTest::mouseClick(ui().fcShapeBtn2, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui().Label4->text(), QStringLiteral("DONE: exit status 0"), 20000);
        // Every file, newest first.
        QStringList listed;
        for (int k = 0; k < ui().edTraceCombo->count(); ++k)
            listed << ui().edTraceCombo->itemText(k);
        QCOMPARE(listed, m_traceFiles);
        QVERIFY(!ui().cbNewTrace->isChecked());

        typeIntoRemoteField(m_program->window->tkProfPage().edOracleSid, QStringLiteral("PROD'1"));
        ui().edTraceCombo->setCurrentIndex(0);
        QTest::mouseClick(ui().btnTkProf, Qt::LeftButton);
        QCOMPARE(ui().Label4->text(), QStringLiteral("Running TkProf On Server..."));
        QTRY_COMPARE_WITH_TIMEOUT(ui().Label4->text(), QStringLiteral("Queries Found in Trace File."), 20000);
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));

        // Each value arrived as one word, as typed.
        const QList<QByteArray> args = readFile(m_server.home() + QStringLiteral("/args.txt")).trimmed().split('\n');
        QCOMPARE(args.value(0), QByteArray("[PROD'1]"));
        QCOMPARE(args.value(1), "[" + (traceFolder() + QStringLiteral("/ora 3 it's.trc")).toUtf8() + "]");
        QCOMPARE(args.value(2), QByteArray("[QueryVandrel.trc]"));
        QCOMPARE(args.value(3), QByteArray("[sys=no]"));
        QCOMPARE(args.value(4), QByteArray("[Sort=( prsela, exeela, fchela )]"));

        QVERIFY(ui().Memo2->lines().contains(query::OverallTotalsHeading));
        QVERIFY(ui().MemoStats->lines().value(8).startsWith(QStringLiteral("BlockReadsPerRow:4.0000")));
        QCOMPARE(query::tkProfBars(ui().tkChart).size(), 8);
        QVERIFY(!query::Options.TkProfRunning);
    }

    // A failing tkprof prints no report, not even the one an earlier run left behind.
    void failingTkProf()
    {
        QFile::copy(vandrel::test::testPath("TKPROF_FIXTURES") + QStringLiteral("/report_example.txt"), m_server.home() + QStringLiteral("/QueryVandrel.trc"));
        ui().edTraceCombo->setEditText(QStringLiteral("/nowhere/ora_9.trc"));
        QTest::mouseClick(ui().btnTkProf, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui().Label4->text(), QStringLiteral("DISCONNECTED: exit status 1LAST ERROR: "), 20000);
        QCOMPARE(ui().MemoStats->lines(), QStringList{"STDERR: could not open trace file /nowhere/ora_9.trc"});
        QVERIFY(m_program->window->tkProfPage().parseLines().isEmpty());
        QVERIFY(ui().Memo2->lines().join(QString()).isEmpty());
        QVERIFY(query::Options.TkProfRunning); // until Terminate
    }

    void refusals_data()
    {
        QTest::addColumn<int>("hostKeys"); // 0 trusted, 1 unknown, 2 changed
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::newRow("unknown host key") << 1 << QString() << "CONNECTION FAILED: the host key of 127.0.0.1 is not known";
        QTest::newRow("changed host key") << 2 << QString() << "CONNECTION FAILED: the host key of 127.0.0.1 has CHANGED";
        QTest::newRow("wrong user") << 0 << "no_such_user_here"
                                    << "CONNECTION FAILED: login of no_such_user_here refused by 127.0.0.1";
    }
    void refusals()
    {
        QFETCH(int, hostKeys);
        QFETCH(QString, user);
        QFETCH(QString, status);
        if (hostKeys == 1)
            m_server.forgetHostKey();
        if (hostKeys == 2)
            m_server.replaceHostKey();
        if (!user.isEmpty())
            typeIntoRemoteField(ui().edUser, user);
        typeIntoRemoteField(ui().edPassword, QStringLiteral("never-shown"));
        QTest::mouseClick(ui().fcShapeBtn2, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ui().Label4->text().startsWith(status), 20000);
        QVERIFY(!ui().Label4->text().contains(QStringLiteral("never-shown")));
        QCOMPARE(ui().edTraceCombo->count(), 0);
    }
};

QTEST_MAIN(TestQueryTkProfSsh)
#include "test_query_tkprof_ssh.moc"
