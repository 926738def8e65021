// The settings routines over the store: first run, defaults, case of names, flags,
// types, the one-store-object lifecycle, damaged and unusable files.
#include "core/Errors.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRoutines.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <atomic>
#include <optional>

namespace {

// Prefix before the short names passed to OpenSettingsKey. The trailing backslash lets kRoot +
// "SQL Vandrel" form the full key path that the file and SettingsStore::open use.
const QString kRoot = QStringLiteral("Software\\Arvenmoor Consultants Inc.\\");

// Reads the file straight from disk, bypassing the store. An absent or unreadable file gives an
// empty list, so size checks fail instead of throwing.
QList<vandrel::SettingsFileEntry> fileEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return vandrel::parseSettingsFile(file.readAll());
}

// Writes a settings file as another program (or a hand edit) would have left it.
void writeFile(const QString &path, const QByteArray &text)
{
    // Truncate keeps a longer earlier file from leaving its tail behind. A failed QVERIFY returns
    // only from this helper; the calling test records the failure and keeps running.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

class TestSettingsRoutines : public QObject {
    Q_OBJECT
private:
    // One temporary folder serves the whole object; init gives each test its own file inside it.
    QTemporaryDir m_dir;
    QString m_file;

private slots:
    // The rows of a data-driven test share one function name, so removing the file first gives
    // every row a first run. The environment variable points the store at that file.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("%1.reg").arg(QTest::currentTestFunction()));
        QFile::remove(m_file);
        qputenv("VANDREL_SETTINGS_FILE", m_file.toUtf8());
    }
    // Closing here also covers tests that stop at a failed check, so every test starts with
    // SettingsRegistry() null.
    void cleanup()
    {
        CloseSettingsKey();
    }

    void firstRunCreatesTheKeyAndReadsDefaults()
    {
        QVERIFY(!QFile::exists(m_file));
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        QVERIFY(SettingsRegistry());
        // "stale" proves that ReadSetting overwrites the output with the default "" rather than
        // leaving it untouched.
        QString user = "stale";
        ReadSetting("Username", "", user);
        QCOMPARE(user, QString());
        QCOMPARE(ReadIntSetting("SQLStatInterval", 5), 5);
        QVERIFY(ReadFlagSetting("SoundEffects", 1));
        QVERIFY(!ReadFlagSetting("SQLTrace", 0));
        CloseSettingsKey();
        QVERIFY(!SettingsRegistry());

        // The key exists in the file although no value was written.
        const auto entries = fileEntries(m_file);
        // The file holds the key entry alone: opening created the key, and reading missing values
        // added nothing.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().keyPath, kRoot + "SQL Vandrel");
        // ExistingOnly succeeds because the key was created by the open alone.
        QVERIFY(vandrel::SettingsStore::open(kRoot + "SQL Vandrel", vandrel::SettingsStore::OpenMode::ExistingOnly));
    }

    // Each row writes "" under storedName and then reads readName with the default "default". A
    // result of "" means the names matched; "default" means they did not. Matching ignores case
    // but not blanks.
    void stringReads_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("readName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored empty string beats the default") << "Database" << "Database" << "";
        QTest::newRow("other case names the same value") << "UserName" << "USERNAME" << "";
        QTest::newRow("missing value gives the default") << "Username" << "Database" << "default";
        QTest::newRow("trailing blank is another name") << "Database " << "Database" << "default";
        QTest::newRow("and the other way round") << "Database" << "Database " << "default";
        // The name is matched as plain text after case folding only. "%2F" is not taken as an
        // escape, and '/' is not taken as a level.
        QTest::newRow("slash and percent in a name") << "P/1%2F" << "p/1%2f" << "";
        QTest::newRow("a slash is no level") << "a/b" << "b" << "default";
    }
    // The key is closed and reopened, so the value is read back after the store has been let go.
    void stringReads()
    {
        QFETCH(QString, storedName);
        QFETCH(QString, readName);
        QFETCH(QString, expected);
        QVERIFY(OpenSettingsKey("Reporting Vandrel"));
        WriteSetting(storedName, "");
        CloseSettingsKey();

        QVERIFY(OpenSettingsKey("Reporting Vandrel"));
        QString value;
        ReadSetting(readName, "default", value);
        QCOMPARE(value, expected);
    }

    // A write in another case replaces the value and also its stored spelling: valueNames returns
    // the last spelling written. Key names fold case too, so the file keeps one key section.
    void nameInOtherCaseIsOneValue()
    {
        QVERIFY(OpenSettingsKey("Query Vandrel"));
        WriteIntSetting("SQLStatInterVal", 7);
        CloseSettingsKey();
        QVERIFY(OpenSettingsKey("Query Vandrel"));
        QCOMPARE(ReadIntSetting("SQLStatInterval", 5), 7);
        WriteIntSetting("SQLStatInterval", 9); // the options dialog's spelling replaces it
        CloseSettingsKey();

        QVERIFY(OpenSettingsKey("QUERY VANDREL")); // key names ignore case as well
        QCOMPARE(ReadIntSetting("sqlstatinterval", 5), 9);
        QCOMPARE(SettingsRegistry()->valueNames(), QStringList{"SQLStatInterval"});
        CloseSettingsKey();
        // Entries with invalid data are key headers, so this counts key sections.
        int sections = 0;
        for (const auto &entry : fileEntries(m_file))
            sections += entry.data.isValid() ? 0 : 1;
        QCOMPARE(sections, 1);
    }

    // ReadFlagSetting is true only for exactly 1. ReadByteFlagSetting looks at the low byte alone:
    // 256 = 0x100 gives 0 and false, 257 = 0x101 gives 1 and true, and -1 gives 0xff and true.
    void flags_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("byteFlag");
        QTest::newRow("0 unchecked") << 0 << false << false;
        QTest::newRow("1 checked") << 1 << true << true;
        QTest::newRow("2 greyed") << 2 << false << true;
        QTest::newRow("256: low byte 0") << 256 << false << false;
        QTest::newRow("257: low byte 1") << 257 << false << true;
        QTest::newRow("-1") << -1 << false << true;
    }
    // A value is always written first, so the default 1 is never what the assertions see.
    void flags()
    {
        QFETCH(int, stored);
        QFETCH(bool, flag);
        QFETCH(bool, byteFlag);
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        WriteIntSetting("SoundEffects", stored);
        CloseSettingsKey();
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        QCOMPARE(ReadFlagSetting("SoundEffects", 1), flag);
        QCOMPARE(ReadByteFlagSetting("SoundEffects", 1), byteFlag);
    }

    void checkStatesTravelAsTheirStoredNumbers()
    {
        // Qt counts a checked box as 2; the store keeps 1 for checked and 2 for greyed.
        QCOMPARE(vandrel::settingFromCheckState(Qt::Checked), 1);
        QCOMPARE(vandrel::settingFromCheckState(Qt::PartiallyChecked), 2);
        QCOMPARE(vandrel::settingFromCheckState(Qt::Unchecked), 0);
        QCOMPARE(vandrel::checkStateFromSetting(1), Qt::Checked);
        QCOMPARE(vandrel::checkStateFromSetting(2), Qt::PartiallyChecked);
        // Any stored number other than 1 or 2 (7 here) gives Unchecked.
        QCOMPARE(vandrel::checkStateFromSetting(7), Qt::Unchecked);
    }

    // Reading a value with the routine of the other type throws vandrel::Error. The message quotes
    // the name as the caller spelled it: "left", not the stored "Left". A failed read does not
    // close the key.
    void wrongTypeRaisesNamingTheValue()
    {
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        WriteSetting("Username", "SCOTT");
        WriteIntSetting("Left", 40);
        WriteSetting("Top", "not a number");
        CloseSettingsKey();

        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        QString user;
        ReadSetting("Username", "", user);
        const int left = ReadIntSetting("Left", 0);
        // The QFAIL is reached only if the call returns, which catches a read that silently falls
        // back to the default.
        try {
            ReadIntSetting("Top", 0);
            QFAIL("reading a string as an integer must raise");
        } catch (const vandrel::Error &e) {
            QVERIFY2(e.message().contains("\"Top\""), qPrintable(e.message()));
        }
        try {
            QString text;
            ReadSetting("left", "", text);
            QFAIL("reading an integer as a string must raise");
        } catch (const vandrel::Error &e) {
            QVERIFY2(e.message().contains("\"left\""), qPrintable(e.message()));
        }
        // What was read before stays, and the key stays open for the caller.
        QCOMPARE(user, QString("SCOTT"));
        QCOMPARE(left, 40);
        QVERIFY(SettingsRegistry());
        QCOMPARE(ReadIntSetting("Left", 0), 40);
    }

    // Writing an integer under "COLOR" replaces the string under "Color". Had the string stayed,
    // ReadIntSetting would throw rather than return the number.
    void writeReplacesAValueOfTheOtherType()
    {
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        WriteSetting("Color", "clWindow");
        WriteIntSetting("COLOR", 0xC0FFFF);
        CloseSettingsKey();
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        QCOMPARE(ReadIntSetting("Color", 0), 0xC0FFFF);
    }

    // The first store is never closed by the test. Its "APPS" is still read back later, so
    // replacing the store keeps what was written through it.
    void secondOpenReplacesTheStoreAndKeepsItsWrites()
    {
        QVERIFY(OpenSettingsKey("Reporting Vandrel"));
        WriteSetting("Username", "APPS");
        // No close: the next open points every later read and write at its own key.
        QVERIFY(OpenSettingsKey("Join Vandrel"));
        WriteSetting("Username", "JOINER");
        QString value;
        ReadSetting("Username", "", value);
        QCOMPARE(value, QString("JOINER"));
        CloseSettingsKey();
        CloseSettingsKey(); // with nothing open it does nothing

        QVERIFY(OpenSettingsKey("Reporting Vandrel"));
        ReadSetting("Username", "", value);
        QCOMPARE(value, QString("APPS"));
    }

    // cleanup of the previous test guarantees that nothing is open here.
    void routinesWithoutAnOpenKeyRaise()
    {
        QVERIFY(!SettingsRegistry());
        QString value;
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, ReadSetting("Username", "", value));
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, WriteIntSetting("Left", 1));
    }

    // The columns are the path written, the same path in another case, and the key as the file
    // shows it. The first spelling is kept, a trailing separator is dropped, and ':' or '/' are
    // part of a level's name.
    void subKeys_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("keyInFile");
        QTest::newRow("nested, trailing separator")
            << "Vandrel Administrator\\Databases\\DEMO\\" << "Vandrel Administrator\\databases\\demo"
            << "Vandrel Administrator\\Databases\\DEMO";
        QTest::newRow("an alias with a slash and a colon")
            << "Vandrel Administrator\\Databases\\dbhost:1521/ORCL" << "Vandrel Administrator\\Databases\\DBHOST:1521/orcl"
            << "Vandrel Administrator\\Databases\\dbhost:1521/ORCL";
        QTest::newRow("percent and brackets")
            << "Vandrel Administrator\\Databases\\[100%]" << "Vandrel Administrator\\Databases\\[100%]"
            << "Vandrel Administrator\\Databases\\[100%]";
    }
    // The two entries are the key header and Tablespace, with the key first. The parent counts as
    // existing although the file holds only the leaf section; a sibling never written does not.
    void subKeys()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QFETCH(QString, keyInFile);
        QVERIFY(OpenSettingsKey(written));
        WriteSetting("Tablespace", "USERS");
        CloseSettingsKey();
        QVERIFY(OpenSettingsKey(read));
        QString value;
        ReadSetting("Tablespace", "", value);
        QCOMPARE(value, QString("USERS"));
        CloseSettingsKey();

        const auto entries = fileEntries(m_file);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.first().keyPath, kRoot + keyInFile);
        // A parent of a key exists; a sibling that was never written does not.
        using Mode = vandrel::SettingsStore::OpenMode;
        QVERIFY(vandrel::SettingsStore::open(kRoot + "Vandrel Administrator", Mode::ExistingOnly));
        QVERIFY(!vandrel::SettingsStore::open(kRoot + "Vandrel Administrator\\Databases\\PROD", Mode::ExistingOnly));
    }

    // The value tests quotes, backslashes and a newline in one string, plus -1 as an integer. The
    // string "640" must not turn into a number.
    void valuesAndTypesSurviveTheFile()
    {
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        WriteSetting("SqlPlus", "C:\\orant\\bin\\plus80w.exe \"quoted\"\nsecond line");
        WriteIntSetting("Width", -1);
        WriteSetting("Height", "640");
        CloseSettingsKey();

        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        QString path;
        ReadSetting("SqlPlus", "", path);
        QCOMPARE(path, QString("C:\\orant\\bin\\plus80w.exe \"quoted\"\nsecond line"));
        QCOMPARE(ReadIntSetting("Width", 0), -1);
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, ReadIntSetting("Height", 0)); // "640" stays a string
    }

    // The readable values survive. "Top" (not hex) and the truncated "Color" are gone, so they
    // read back their defaults 7 and 3 rather than raising a type error. 0x28 is 40 and 800 is
    // written as 0x320. One write in one key rewrites the whole file, which drops the garbage from
    // both sections.
    void damagedFileKeepsGoodValuesAndHealsOnWrite()
    {
        writeFile(m_file, QByteArray("[Software\\Arvenmoor Consultants Inc.\\SQL Vandrel]\n"
                                     "\"Username\"=\"SCOTT\"\n"
                                     "garbage \x01\xff line\n"
                                     "\"Left\"=dword:00000028\n"
                                     "[Software\\Arvenmoor Consultants Inc.\\Query Vandrel]\n"
                                     "\"Database\"=\"DEMO\"\n"
                                     "\"Top\"=dword:zz\n"
                                     "\"Color\"=\"trunc"));
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        QString user;
        ReadSetting("Username", "", user);
        QCOMPARE(user, QString("SCOTT"));
        QCOMPARE(ReadIntSetting("Left", 0), 40);
        WriteIntSetting("Width", 800);
        CloseSettingsKey();

        QVERIFY(OpenSettingsKey("Query Vandrel"));
        QString database;
        ReadSetting("Database", "", database);
        QCOMPARE(database, QString("DEMO"));
        QCOMPARE(ReadIntSetting("Top", 7), 7);
        QCOMPARE(ReadIntSetting("Color", 3), 3);
        CloseSettingsKey();

        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray healed = file.readAll();
        QVERIFY2(!healed.contains("garbage") && !healed.contains("trunc"), healed.constData());
        QVERIFY2(healed.contains("\"Width\"=dword:00000320"), healed.constData());
    }

    // Two paths where no file can be made: one below a plain file, so its folder cannot be
    // created, and one at an existing folder. The open reports false instead of throwing, and no
    // store is set.
    void storeThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder below a plain file") << "below-file";
        QTest::newRow("a folder where the file should be") << "folder";
    }
    void storeThatCannotBeOpened()
    {
        QFETCH(QString, kind);
        const QString plainFile = m_dir.filePath("plain.txt");
        writeFile(plainFile, "not a folder");
        QString target = m_dir.filePath("folder.reg");
        if (kind == "below-file")
            target = plainFile + "/settings/HKEY_CURRENT_USER.reg";
        else
            QVERIFY(QDir(m_dir.path()).mkpath("folder.reg"));
        qputenv("VANDREL_SETTINGS_FILE", target.toUtf8());

        QVERIFY(!OpenSettingsKey("SQL Vandrel"));
        QVERIFY(!SettingsRegistry());
        QVERIFY(!vandrel::SettingsStore::open(kRoot + "SQL Vandrel"));
    }

    // Folders missing from the path are created. The file then holds two entries, the key and
    // Username.
    void openCreatesTheFilesFolder()
    {
        const QString nested = m_dir.filePath("config/Arvenmoor Consultants Inc./HKEY_CURRENT_USER.reg");
        qputenv("VANDREL_SETTINGS_FILE", nested.toUtf8());
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        WriteSetting("Username", "SCOTT");
        CloseSettingsKey();
        QCOMPARE(fileEntries(nested).size(), 2);
    }

    void openWaitsForAWriteInProgress()
    {
        // Another program holds the writers' lock while it replaces the file. An open
        // that read the file meanwhile could take the old contents for the new file, and
        // its next write would drop the other program's values.
        writeFile(m_file, "[Software\\Arvenmoor Consultants Inc.\\SQL Vandrel]\n\"Username\"=\"OLD\"\n");
        // A lock file at the settings path plus ".lock" stands for a writer at work. tryLock(0)
        // fails at once instead of waiting if the lock is already held.
        QLockFile writerLock(m_file + ".lock");
        QVERIFY(writerLock.tryLock(0));
        // opened is set by the reader thread and read here, hence atomic. seen is read only after
        // wait(), which orders it.
        std::atomic<bool> opened{false};
        std::optional<QString> seen;
        std::unique_ptr<QThread> reader(QThread::create([&] {
            if (auto store = vandrel::SettingsStore::open(kRoot + "SQL Vandrel"))
                seen = store->readString("Username");
            opened = true;
        }));
        reader->start();
        // After 200 ms the reader must still be blocked on the lock, not reading the old file.
        QTest::qWait(200);
        QVERIFY(!opened);

        // The file is replaced while the lock is held and released only afterwards. The reader
        // must then see the new content, "WRITTEN", within the 10-second bound.
        writeFile(m_file, "[Software\\Arvenmoor Consultants Inc.\\SQL Vandrel]\n\"Username\"=\"WRITTEN\"\n");
        writerLock.unlock();
        QVERIFY(reader->wait(10000));
        QCOMPARE(seen, std::optional<QString>("WRITTEN"));
    }

    void otherWritersValuesAreSeenAtTheNextOpen()
    {
        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        WriteSetting("Username", "SCOTT");
        CloseSettingsKey();
        // Another program rewrites the file behind this one's back.
        auto entries = fileEntries(m_file);
        // The appended value goes through formatSettingsFile, like any other writer's would. The
        // next OpenSettingsKey must read the file again rather than keep what it held before.
        entries.append({kRoot + "SQL Vandrel", "Database", QVariant(QStringLiteral("OTHER"))});
        writeFile(m_file, vandrel::formatSettingsFile(entries));

        QVERIFY(OpenSettingsKey("SQL Vandrel"));
        QString database;
        ReadSetting("Database", "", database);
        QCOMPARE(database, QString("OTHER"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsRoutines)
#include "test_settings_routines.moc"
