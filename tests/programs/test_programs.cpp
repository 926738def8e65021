#include "support/TestPaths.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each program must come up on a machine without a display and keep running until it is
// told to stop: an early exit or a crash at start-up fails here, with the program's own
// output in the failure message.
class TestPrograms : public QObject {
    Q_OBJECT
private slots:
    void startsAndKeepsRunning_data();
    void startsAndKeepsRunning();
};

void TestPrograms::startsAndKeepsRunning_data()
{
    QTest::addColumn<QString>("program");
    for (const char *program : {"SQL_Vandrel", "Query_Vandrel", "JoinVandrel", "RepVandrel", "Rundock",
                                "Vandrel_Administrator"})
        QTest::newRow(program) << QString::fromLatin1(program);
}

void TestPrograms::startsAndKeepsRunning()
{
    QFETCH(QString, program);
    const QString path = QDir(vandrel::test::testPath("VANDREL_PROGRAM_DIR"))
                             .filePath(program + QStringLiteral(VANDREL_PROGRAM_SUFFIX));
    QVERIFY2(QFileInfo(path).isExecutable(), qPrintable(path + QStringLiteral(" is not built")));

    // A scratch working folder: the programs look for their data files relative to it
    // first, and anything a program writes there is thrown away.
    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workDir.path());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path, {});
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

    const bool ended = process.waitForFinished(1500);
    if (ended) {
        const QString how = process.exitStatus() == QProcess::CrashExit
                                ? QStringLiteral("crashed")
                                : QStringLiteral("exited with code %1").arg(process.exitCode());
        QFAIL(qPrintable(QStringLiteral("%1 %2 right after start:\n%3%4")
                             .arg(program, how, QString::fromLocal8Bit(process.readAllStandardOutput()),
                                  QString::fromLocal8Bit(process.readAllStandardError()))));
    }
    QCOMPARE(process.state(), QProcess::Running);

    process.kill();
    QVERIFY(process.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestPrograms)
#include "test_programs.moc"
