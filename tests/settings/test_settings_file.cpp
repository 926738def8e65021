// The settings file's text form: what survives a write and a read, and what a damaged
// file still yields.
#include "settings/SettingsFile.h"

#include <QTest>
#include <climits>

using vandrel::SettingsFileEntry;
using Entries = QList<SettingsFileEntry>;

namespace {

// Renders each entry as one line, so a failed QCOMPARE prints a readable diff. An entry whose data
// is invalid prints as "<key>", a header rather than a value. Only a QMetaType::Int prints as
// "int"; any other valid variant prints through toString as "string". A type change is therefore a
// mismatch even when the digits agree.
QString describeEntries(const Entries &entries)
{
    QStringList lines;
    for (const SettingsFileEntry &e : entries) {
        // For example, number(kKey, "Left", 100) renders as `"Left" int 100`, while text(kKey,
        // "Height", "640") renders as `"Height" string "640"`.
        const QString data = !e.data.isValid() ? QStringLiteral("<key>")
            : e.data.typeId() == QMetaType::Int ? QStringLiteral("int %1").arg(e.data.toInt())
                                                : QStringLiteral("string \"%1\"").arg(e.data.toString());
        lines.append(QStringLiteral("[%1] \"%2\" %3").arg(e.keyPath, e.valueName, data));
    }
    return lines.join(u'\n');
}

// An invalid QVariant is what marks a key entry; text and number differ only in the variant's
// type, QString or int, which describeEntries tells apart.
SettingsFileEntry key(const QString &path) { return {path, QString(), QVariant()}; }
SettingsFileEntry text(const QString &path, const QString &name, const QString &value) { return {path, name, QVariant(value)}; }
SettingsFileEntry number(const QString &path, const QString &name, int value) { return {path, name, QVariant(value)}; }

const QString kKey = QStringLiteral("Software\\Arvenmoor Consultants Inc.\\SQL Vandrel");
// kKey in brackets plus one newline. It must match kKey character for character, or the
// damaged-file rows would parse into some key other than the one `good` expects.
const QByteArray kHeader = "[Software\\Arvenmoor Consultants Inc.\\SQL Vandrel]\n";

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Each row puts a key entry before its values. The rows cover characters a line-based format
    // has to escape, plus names and values that differ only by a blank or by being empty.
    void roundTrip_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::newRow("plain values") << Entries{key(kKey), text(kKey, "Username", "SCOTT"), number(kKey, "Left", 100)};
        // "\r\n", a bare "\n" and a literal backslash followed by n must come back as three
        // distinct things.
        QTest::newRow("quotes, backslashes, line breaks")
            << Entries{key(kKey), text(kKey, "SqlPlus", "C:\\orant\\bin\\\"plus\".exe"),
                       text(kKey, "Memo", "line one\r\nline two\nthree\\n")};
        // "Name " and "Name" both come back as separate values, so neither writing nor parsing may
        // trim a name.
        QTest::newRow("names with =, quotes, brackets and blanks")
            << Entries{key(kKey), text(kKey, "a=\"b\"", "x"), text(kKey, "[Section]", "]"),
                       text(kKey, "Name ", "trailing blank"), text(kKey, "Name", "no blank")};
        // An empty value under a name and a value under the empty name (the key's default) must
        // stay apart.
        QTest::newRow("empty string and default value")
            << Entries{key(kKey), text(kKey, "Database", ""), text(kKey, "", "the key's default")};
        // The extremes check that an eight-digit bit pattern maps back onto the full signed range;
        // INT_MIN and -1 both have the top bit set.
        QTest::newRow("integer edges")
            << Entries{key(kKey), number(kKey, "Zero", 0), number(kKey, "Minus", -1),
                       number(kKey, "Min", INT_MIN), number(kKey, "Max", INT_MAX)};
        // Only the unquoted form is an integer, so a string that reads like a dword line must
        // still be written quoted and come back as text.
        QTest::newRow("text that looks like an integer stays a string")
            << Entries{key(kKey), text(kKey, "Width", "dword:00000001"), text(kKey, "Height", "640")};
        // The second key has no values; it must still survive as a header of its own.
        QTest::newRow("non-ASCII names and values")
            << Entries{key(kKey), text(kKey, "Größe", "Ærø ✓"), key("Software\\Ünïcode\\Key")};
        QTest::newRow("several keys, one without values")
            << Entries{key(kKey), number(kKey, "State", 2), key("Software\\Arvenmoor Consultants Inc.\\Query Vandrel\\Variables"),
                       key("Software\\Arvenmoor Consultants Inc.\\Join Vandrel"), text("Software\\Arvenmoor Consultants Inc.\\Join Vandrel", "Database", "DEMO")};
    }
    // Formats and then parses again. The rows pass only if order, type and every character survive
    // both steps.
    void roundTrip()
    {
        QFETCH(Entries, entries);
        const Entries back = vandrel::parseSettingsFile(vandrel::formatSettingsFile(entries));
        QCOMPARE(describeEntries(back), describeEntries(entries));
    }

    // The expected lines show -1 written as its 32-bit two's-complement pattern and 100 as 0x64:
    // eight lowercase hex digits, zero padded, each line ending in a single "\n". Passing the file
    // text shows the whole output when a check fails.
    void integersAreWrittenAsTheirBitPattern()
    {
        const QByteArray file = vandrel::formatSettingsFile({key(kKey), number(kKey, "Minus", -1), number(kKey, "Left", 100)});
        QVERIFY2(file.contains("\"Minus\"=dword:ffffffff\n"), file.constData());
        QVERIFY2(file.contains("\"Left\"=dword:00000064\n"), file.constData());
    }

    // Every row is expected to parse to `good`, which is the header, Username and Left. A line
    // that cannot be read is dropped by itself, and reading goes on with the lines after it.
    void damagedFileKeepsWhatItCanRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Entries>("expected");
        const Entries good{key(kKey), text(kKey, "Username", "SCOTT"), number(kKey, "Left", 100)};

        // "=\"x\"" has no quoted name and is dropped. A value under the empty name is written as
        // `""=`, so these differ.
        QTest::newRow("garbage lines between values")
            << kHeader + "\"Username\"=\"SCOTT\"\nthis is not a value\n=\"x\"\n\"Left\"=dword:00000064\n" << good;
        // A value with no closing quote and no final newline is dropped, and the values before it
        // are kept.
        QTest::newRow("truncated last line")
            << kHeader + "\"Username\"=\"SCOTT\"\n\"Left\"=dword:00000064\n\"Database\"=\"DEM" << good;
        QTest::newRow("truncated name")
            << kHeader + "\"Username\"=\"SCOTT\"\n\"Left\"=dword:00000064\n\"Datab" << good;
        // The explicit length 13 keeps the embedded zero bytes, which the char* constructor would
        // stop at.
        QTest::newRow("binary junk")
            << kHeader + "\"Username\"=\"SCOTT\"\n" + QByteArray("\x00\xff\xfe\x01\"\x80=\x00\x1b[2J\n", 13)
                   + "\"Left\"=dword:00000064\n\xc3\x28\xa0\xa1\n"
            << good;
        // The three bad values are: letters that are not hex, nine digits (one more than the eight
        // that formatting writes), and no digits at all. Each one is dropped.
        QTest::newRow("bad integers")
            << kHeader + "\"Username\"=\"SCOTT\"\n\"Left\"=dword:00000064\n\"Top\"=dword:xyz\n\"Width\"=dword:123456789\n\"Height\"=dword:\n"
            << good;
        // In the file, the C++ literal becomes `C:\temp`, whose backslash escape is unknown. The
        // row expects such a value to be dropped rather than guessed at, and the same for a
        // closing quote followed by more text.
        QTest::newRow("unknown escape and text after the closing quote")
            << kHeader + "\"Username\"=\"SCOTT\"\n\"Left\"=dword:00000064\n\"Path\"=\"C:\\temp\"\n\"Db\"=\"DEMO\" trailing\n"
            << good;
        // A value above the first header has no key to belong to.
        QTest::newRow("values before any key are dropped")
            << "\"Stray\"=\"value\"\n" + kHeader + "\"Username\"=\"SCOTT\"\n\"Left\"=dword:00000064\n" << good;
        // The rows test a header without its closing bracket and an empty "[]". Well-formed values
        // below either header are dropped; they are not attached to the previous key either.
        QTest::newRow("a malformed key header drops the values below it")
            << kHeader + "\"Username\"=\"SCOTT\"\n\"Left\"=dword:00000064\n[Software\\Broken\n\"Lost\"=\"value\"\n[]\n\"Lost too\"=\"x\"\n"
            << good;
        // chopped(1) removes the header's "\n" so that it can end in "\r\n" like the other lines.
        // Lines starting with ';' or '#' yield nothing.
        QTest::newRow("Windows line ends and comments")
            << QByteArray("; comment\r\n# another\r\n") + kHeader.chopped(1) + "\r\n\"Username\"=\"SCOTT\"\r\n\"Left\"=dword:00000064\r\n"
            << good;
        // Empty input and input of junk alone both give an empty list, not an error.
        QTest::newRow("empty file") << QByteArray() << Entries{};
        QTest::newRow("only junk") << QByteArray("\x01\x02\x03\xff", 4) << Entries{};
    }
    void damagedFileKeepsWhatItCanRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(Entries, expected);
        QCOMPARE(describeEntries(vandrel::parseSettingsFile(file)), describeEntries(expected));
    }

    // Trailing and doubled backslashes produce no empty levels, and a forward slash is not a
    // separator: "a/b" is one level.
    void keyLevelsIgnoreEmptyLevels()
    {
        QCOMPARE(vandrel::settingsKeyLevels("Vandrel Administrator\\Databases\\"),
                 (QStringList{"Vandrel Administrator", "Databases"}));
        QCOMPARE(vandrel::settingsKeyLevels("\\\\a\\\\b"), (QStringList{"a", "b"}));
        QCOMPARE(vandrel::settingsKeyLevels("a/b"), QStringList{"a/b"});
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
