// The password scan the programs' tests run over the settings after closing a window.
#include "support/SettingsChecks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using vandrel::testing::findStoredPasswords;

class TestSettingsChecks : public QObject {
    Q_OBJECT
private:
    // The temporary directory lives as long as the test object, so the file written in
    // initTestCase stays for every test.
    QTemporaryDir m_dir;
    QString m_file;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath("scan.reg");
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds names that look like passwords, a value holding a password within a
        // longer string, a value that is a password in full, and a key whose path contains one.
        file.write("[Software\\Arvenmoor Consultants Inc.\\SQL Vandrel]\n"
                   "\"Username\"=\"SCOTT\"\n"
                   "\"Database\"=\"DEMO\"\n"
                   "\"Left\"=dword:00000064\n"
                   "[Software\\Arvenmoor Consultants Inc.\\Query Vandrel]\n"
                   "\"UnixPwd\"=\"\"\n"
                   "\"Connect\"=\"scott/tiger@DEMO\"\n"
                   "[Software\\Arvenmoor Consultants Inc.\\Vandrel Administrator\\Databases\\DEMO]\n"
                   "\"SystemPassword\"=\"manager\"\n"
                   "\"Owner\"=\"abc\"\n"
                   "[Software\\Arvenmoor Consultants Inc.\\Sessions\\scott/tiger]\n");
    }

    void scan_data()
    {
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QStringList>("found");
        // With no passwords given, only value names are matched, whatever their values, even an
        // empty one.
        QTest::newRow("names alone, whole tree") << QStringList{} << QString() << QStringList{"UnixPwd", "SystemPassword"};
        // The last, empty name is a finding with no value name: the last key, whose path holds the
        // given password and which has no values.
        QTest::newRow("a given password inside a value") << QStringList{"tiger"} << QString()
                                                         << QStringList{"UnixPwd", "Connect", "SystemPassword", ""};
        // The two-letter password does not match inside "abc"; the three-letter one matches the
        // whole Owner value.
        QTest::newRow("short password counts only as a whole value") << QStringList{"ab", "abc"} << QString()
                                                                     << QStringList{"UnixPwd", "SystemPassword", "Owner"};
        // The key path matches in any case; that key has neither a password-like name nor the
        // given password, so nothing is found.
        QTest::newRow("one key, any case") << QStringList{"tiger"} << "software\\arvenmoor consultants inc.\\sql vandrel"
                                           << QStringList{};
        // A key path also covers its sub-keys, here the one under Databases.
        QTest::newRow("a key and its sub-keys") << QStringList{} << "Software\\Arvenmoor Consultants Inc.\\Vandrel Administrator"
                                                << QStringList{"SystemPassword"};
    }
    void scan()
    {
        QFETCH(QStringList, passwords);
        QFETCH(QString, keyPath);
        QFETCH(QStringList, found);
        QStringList names;
        // Findings are compared by value name and in order, which follows the file's order.
        for (const auto &finding : findStoredPasswords(m_file, passwords, keyPath))
            names.append(finding.valueName);
        QCOMPARE(names, found);
    }

    void missingFileHasNothingToReport()
    {
        // A missing file gives no findings, and describing no findings gives an empty result.
        QVERIFY(findStoredPasswords(m_dir.filePath("none.reg"), {"tiger"}).isEmpty());
        QVERIFY(vandrel::testing::describeFindings({}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettingsChecks)
#include "test_settings_checks.moc"
