// Several programs writing one settings file at the same time keep each other's values.
#include "settings/SettingsRoutines.h"
#include "settings/SettingsStore.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

class TestSettingsConcurrency : public QObject {
    Q_OBJECT
private slots:
    void concurrentWritersLoseNothing_data()
    {
        QTest::addColumn<int>("writers");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("repeats");
        // Losses come from narrow races (a program reading the file while another
        // replaces it), so the short scenario runs many times over.
        QTest::newRow("six programs closing once") << 6 << 1 << 8;
        QTest::newRow("six programs, many closes") << 6 << 4 << 1;
    }
    void concurrentWritersLoseNothing()
    {
        QFETCH(int, writers);
        QFETCH(int, rounds);
        QFETCH(int, repeats);
        // Each repeat uses its own file; a failed check returns only from runWriters, so the loop
        // stops itself at the first failure.
        for (int repeat = 0; repeat < repeats; ++repeat) {
            runWriters(writers, rounds);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    void runWriters(int writers, int rounds)
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("HKEY_CURRENT_USER.reg");
        // The settings file is named through the environment, which the writer programs started
        // below inherit, so they all write this one file.
        qputenv("VANDREL_SETTINGS_FILE", file.toUtf8());

        // A value written before the writers start must survive them all.
        QVERIFY(OpenSettingsKey("Concurrent\\Shared"));
        // Written before any writer starts.
        WriteSetting("Before", "kept");
        CloseSettingsKey();

        std::vector<std::unique_ptr<QProcess>> processes;
        for (int writer = 0; writer < writers; ++writer) {
            auto process = std::make_unique<QProcess>();
            // The writers' output goes straight to this test's output.
            process->setProcessChannelMode(QProcess::ForwardedChannels);
            // Each writer gets its number and round count; all are started before any is waited
            // on, so they run at the same time.
            process->start(vandrel::test::testPath("SETTINGS_WRITER"), {QString::number(writer), QString::number(rounds)});
            processes.push_back(std::move(process));
        }
        for (auto &process : processes) {
            // Each writer gets up to two minutes; exit code 1 means it could not open a key, and 2
            // means wrong arguments.
            QVERIFY(process->waitForFinished(120000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }

        QVERIFY(OpenSettingsKey("Concurrent\\Shared"));
        QString before;
        ReadSetting("Before", "", before);
        QCOMPARE(before, QString("kept"));
        for (int writer = 0; writer < writers; ++writer) {
            // Each writer wrote writer * 1000 + round under its own name, for example 3004 for
            // writer 3 in round 4, and every one must be there.
            for (int round = 0; round < rounds; ++round)
                QCOMPARE(ReadIntSetting(QString("Writer%1Round%2").arg(writer).arg(round), -1), writer * 1000 + round);
        }
        // One value under the name all writers spelled differently; the last write won.
        const int last = ReadIntSetting("LastWriter", -1);
        // The shared value is read under yet another spelling; it must be the number of one of the
        // writers.
        QVERIFY2(last >= 0 && last < writers, qPrintable(QString::number(last)));
        const QStringList names = SettingsRegistry()->valueNames();
        // Exactly one stored name matches "lastwriter" ignoring case, so the writers' different
        // spellings did not make separate values.
        QCOMPARE(names.filter("lastwriter", Qt::CaseInsensitive).size(), 1);
        CloseSettingsKey();

        for (int writer = 0; writer < writers; ++writer) {
            // Each writer's own key must hold the text value of every one of its rounds.
            QVERIFY(OpenSettingsKey(QString("Concurrent\\Writer%1").arg(writer)));
            for (int round = 0; round < rounds; ++round) {
                QString value;
                ReadSetting(QString("Round%1").arg(round), "", value);
                QCOMPARE(value, QString("writer %1 round %2").arg(writer).arg(round));
            }
            CloseSettingsKey();
        }
    }
};

QTEST_GUILESS_MAIN(TestSettingsConcurrency)
#include "test_settings_concurrency.moc"
