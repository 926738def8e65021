/*
 * Checks, through data-driven QtTest slots, that ScanBindVariables collects marker names from SQL
 * text, that the stored "type;value" form parses and formats back to the same text, and that
 * number and date text converts as expected. Each *_data slot builds a table whose rows QTest runs
 * one by one through the slot of the same name without the suffix, which reads the columns with
 * QFETCH in the order they were added. The runner starts without a GUI application.
 */
#include "bindvars/BindValues.h"
#include "bindvars/BindVariableScanner.h"
#include "bindvars/BindVariableStore.h"
#include "bindvars/ParamEditItems.h"
#include "core/Errors.h"

#include <QTest>

// The scanner, the stored "type;value" form and the value conversions: pure functions.
class TestBindVariableScanner : public QObject {
    Q_OBJECT
private slots:
    // Each row gives SQL and the expected names in order of first occurrence, upper-cased and kept
    // once whatever their case or whether the marker is ":" or "&"; markers inside literals,
    // quoted identifiers, comments and q-quoting are skipped.
    void scan_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        const QStringList none;
        QTest::newRow("no markers") << "select * from dual" << none;
        QTest::newRow("order of first occurrence")
            << "select * from emp where dept = :dept and hired > :Hired and dept <> :DEPT" << QStringList{"DEPT", "HIRED"};
        QTest::newRow("one name whatever its case or marker")
            << "select :p1, &P1, :p1 from dual" << QStringList{"P1"};
        QTest::newRow("literal hides a marker")
            << "select 'a :x b' from dual where y = :y" << QStringList{"Y"};
        QTest::newRow("time format inside a literal")
            << "select to_char(sysdate, 'HH24:MI:SS') from dual" << none;
        QTest::newRow("doubled quote keeps the literal going")
            << "select 'it''s :x' from dual where z = :z" << QStringList{"Z"};
        QTest::newRow("quoted identifier hides a marker")
            << "select \"a:x\" from t where b = :b" << QStringList{"B"};
        QTest::newRow("line comment hides a marker")
            << "select 1 -- :a\nfrom dual where c = :c" << QStringList{"C"};
        QTest::newRow("block comment hides a marker")
            << "select /* :a\n :b */ 1 from dual where d = :d" << QStringList{"D"};
        QTest::newRow("literal, comment and block before two names")
            << "select ':A' x -- :C here\n, /* :D */ :B, :E from dual" << QStringList{"B", "E"};
        QTest::newRow("PL/SQL assignment")
            << "begin :x := 5; end;" << QStringList{"X"};
        QTest::newRow("assignment to a local") << "begin v := :n; end;" << QStringList{"N"};
        // A doubled marker such as "::" or "&&" counts as one, so "a::b" yields B while the column
        // name a before it yields nothing.
        QTest::newRow("a run of markers counts as one") << "select a::b, &&c from t" << QStringList{"B", "C"};
        // A marker with no name after it adds nothing.
        QTest::newRow("marker at the very end") << "select 1 from dual where a = :" << none;
        QTest::newRow("name at the very end") << "select 1 from dual where a = :last" << QStringList{"LAST"};
        // Digits may start a name: ":1" and ":2x" give 1 and 2X.
        QTest::newRow("a name may begin with a digit") << "select :1, :2x from dual" << QStringList{"1", "2X"};
        // "$" and "#" do not continue a name, so ":a$b" stops at A and ":c#d" at C.
        QTest::newRow("dollar and hash end a name") << "select :a$b, :c#d from dual" << QStringList{"A", "C"};
        QTest::newRow("single hyphen and slash are ordinary")
            << "select 5-:a, 6/:b from dual" << QStringList{"A", "B"};
        // An unterminated literal, block comment, identifier or q-quote hides the rest of the text
        // but keeps the names found before it.
        QTest::newRow("unterminated literal keeps what came before")
            << "select :a from dual where x = 'open :b" << QStringList{"A"};
        QTest::newRow("unterminated block comment keeps what came before")
            << "select :a from dual /* :b" << QStringList{"A"};
        QTest::newRow("unterminated identifier keeps what came before")
            << "select :a, \"open :b" << QStringList{"A"};
        QTest::newRow("line comment at the end without a line feed") << "select :a -- :b" << QStringList{"A"};
        QTest::newRow("alternative quoting hides a marker, an apostrophe inside")
            << "select q'[it's :x]', Q'{:y}', q'!a:z'!' from t where a = :a" << QStringList{"A"};
        QTest::newRow("national and alternative national literals hide a marker")
            << "select N':x', nq'<:y>' from t where b = :b" << QStringList{"B"};
        // The q prefix counts only at the start of a word: in "faq':x'" the quote begins an
        // ordinary literal, which still hides :x.
        QTest::newRow("q inside a name is no prefix") << "select faq':x' from t where c = :c" << QStringList{"C"};
        QTest::newRow("unterminated alternative quoting keeps what came before")
            << "select :a from t where x = q'[open :b]" << QStringList{"A"};
        // Only ASCII letters continue a name, so the é ends "abé" at AB.
        QTest::newRow("non-ASCII letters end a name") << QString::fromUtf8("select :abé from dual")
                                                      << QStringList{"AB"};
    }
    void scan()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        TDCParamEditItems items;
        items.Add("STALE"); // scanning starts from an empty list
        ScanBindVariables(sql, items);
        QStringList found;
        // Every found item must be untyped, empty-valued and owned by the list it was added to.
        for (int i = 0; i < items.Count(); ++i) {
            found << items.Items(i).Name;
            QCOMPARE(items.Items(i).DataType, quint8(TDCParamEditItem::NoType));
            QVERIFY(items.Items(i).Value.isEmpty());
            QCOMPARE(items.Items(i).Owner, &items);
        }
        QCOMPARE(found, names);
    }

    // IndexOf matches without regard to case and gives -1 for an unknown name; Items raises
    // vandrel::Error outside 0..Count()-1, here 2 and -1 with two items.
    void listLookupAndIndexError()
    {
        TDCParamEditItems items;
        items.Add("DEPT");
        items.Add("HIRED");
        QCOMPARE(items.IndexOf("hired"), 1);
        QCOMPARE(items.IndexOf("nope"), -1);
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, items.Items(2));
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, items.Items(-1));
        items.Clear();
        QCOMPARE(items.Count(), 0);
    }

    // The type number comes before the first semicolon and everything after it is the value, so
    // "3;a;b" keeps "a;b". Types 1 to 3 pass; 259 is refused even though it is 3 when cut to a
    // byte, which a parse that truncated to quint8 would accept.
    void storedValue_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::newRow("string") << "3;abc" << true << 3 << "abc";
        QTest::newRow("value with a semicolon") << "3;a;b" << true << 3 << "a;b";
        QTest::newRow("empty value") << "1;" << true << 1 << "";
        QTest::newRow("date") << "2;12/31/2024" << true << 2 << "12/31/2024";
        QTest::newRow("no semicolon") << "3abc" << false << 0 << "";
        QTest::newRow("empty") << "" << false << 0 << "";
        QTest::newRow("type not a number") << "x;abc" << false << 0 << "";
        QTest::newRow("type 0") << "0;abc" << false << 0 << "";
        QTest::newRow("type 4") << "4;abc" << false << 0 << "";
        QTest::newRow("type past a byte") << "259;abc" << false << 0 << "";
        QTest::newRow("negative type") << "-1;abc" << false << 0 << "";
    }
    void storedValue()
    {
        QFETCH(QString, stored);
        QFETCH(bool, valid);
        QFETCH(int, type);
        QFETCH(QString, value);
        const auto parsed = bindvars::parseStoredBindValue(stored);
        QCOMPARE(parsed.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(int(parsed->dataType), type);
        QCOMPARE(parsed->value, value);
        // A valid parse must format back to exactly the stored text, so the two functions
        // round-trip.
        QCOMPARE(bindvars::formatStoredBindValue(parsed->dataType, parsed->value), stored);
    }

    // Only a plain number with "." as separator passes: blanks around it and an exponent are
    // accepted, while a comma, trailing text or "inf" are refused.
    void numberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "10" << true << 10.0;
        QTest::newRow("decimal point") << "12.5" << true << 12.5;
        QTest::newRow("blanks around") << " -3.25 " << true << -3.25;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("decimal comma") << "12,5" << false << 0.0;
        QTest::newRow("thousands") << "1,000" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("trailing junk") << "12abc" << false << 0.0;
        QTest::newRow("not finite") << "inf" << false << 0.0;
    }
    void numberText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        // The decimal separator is "." whatever the locale says.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto number = bindvars::numberFromText(text);
        QLocale::setDefault(saved);
        QCOMPARE(number.has_value(), valid);
        if (valid)
            QCOMPARE(*number, value);
    }

    // Dates read as month/day/year with a four-digit year and an optional time with or without
    // seconds; a date alone gives midnight. An invalid expected QDateTime marks a row that must be
    // refused, such as "31/12/2024" with month 31.
    void dateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("mask form") << "12/31/2024" << QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        QTest::newRow("short month and day") << "1/2/2024" << QDateTime(QDate(2024, 1, 2), QTime(0, 0));
        QTest::newRow("with time") << "01/02/2024 13:45:10" << QDateTime(QDate(2024, 1, 2), QTime(13, 45, 10));
        QTest::newRow("with minutes") << "01/02/2024 13:45" << QDateTime(QDate(2024, 1, 2), QTime(13, 45));
        QTest::newRow("day first is refused") << "31/12/2024" << QDateTime();
        QTest::newRow("unfilled mask") << "12//2024" << QDateTime();
        QTest::newRow("text") << "abc" << QDateTime();
        QTest::newRow("two-digit year") << "12/31/24" << QDateTime();
    }
    void dateText()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto date = bindvars::dateTimeFromText(text);
        // The expected value's validity doubles as the flag for whether parsing must succeed.
        QCOMPARE(date.has_value(), expected.isValid());
        if (date)
            QCOMPARE(*date, expected);
    }
};

QTEST_GUILESS_MAIN(TestBindVariableScanner)
#include "test_bindvar_scanner.moc"
