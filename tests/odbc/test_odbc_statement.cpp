/*
 * Runs prepared statements from an ODBC connection against a scratch database, checking marker
 * rewriting, typed round trips, column descriptions, long reads, the UTF-8 view, row counts, row
 * ids, re-execution and error reporting. Before every slot, init makes a fresh database and
 * connection, and cleanup drops them, so table t starts from nothing each time. Data-driven slots
 * pair a _data method, which fills rows of SQL, bound values and expected results, with one test
 * body that prepares, binds, executes and fetches. Some checks reach the ODBC-specific statement
 * type through dynamic_cast for members the general interface lacks.
 */
#include "ScratchDatabase.h"

#include "db/odbc/OdbcBackend.h"
#include "db/odbc/OdbcStatement.h"

#include <QTest>

using namespace vdb;

// BoundValue and FieldType are used as QTest data columns, and QTest stores column values in
// QVariant, so both types must be declared as metatypes for addColumn and QFETCH to compile.
Q_DECLARE_METATYPE(vdb::BoundValue)
Q_DECLARE_METATYPE(vdb::FieldType)

namespace {

// Picks the variable type from the variant's runtime type. Int and LongLong become Integer widened
// to qint64, Double becomes Float and QDateTime becomes Date. Anything else, including QString and
// an invalid variant, becomes String with the variant unchanged. For example, {"a", 2} holds an
// Int and binds as Integer 2, while {"v", QVariant()} falls to the default and binds as a String
// NULL.
BoundValue boundValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return {VariableType::Integer, value.toLongLong()};
    case QMetaType::Double:
        return {VariableType::Float, value};
    case QMetaType::QDateTime:
        return {VariableType::Date, value};
    default:
        return {VariableType::String, value};
    }
}

} // namespace

// Prepared statements through the SQLite ODBC driver: markers, typed values, column
// descriptions, long values and row counts.
class TestOdbcStatement : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rewritesMarkers_data();
    void rewritesMarkers();
    void roundTripsTypedValues_data();
    void roundTripsTypedValues();
    void describesBeforeExecution_data();
    void describesBeforeExecution();
    void nonQueryHasNoColumns();
    void readsLongTextWhole();
    void readsLongBinaryWhole();
    void givesUtf8Text_data();
    void givesUtf8Text();
    void countsAffectedRows_data();
    void countsAffectedRows();
    void insertTellsItsRowId();
    void reexecutesWithNewValues();
    void reportsBadInput();
    void statementOutlivingItsConnectionFailsCleanly();

private:
    // Owns the scratch database that m_connection is opened on. Both are replaced for each slot.
    std::unique_ptr<ScratchDatabase> m_database;
    std::unique_ptr<Connection> m_connection;
};

void TestOdbcStatement::init()
{
    SKIP_WITHOUT_DRIVER();
    m_database = std::make_unique<ScratchDatabase>();
    m_connection = m_database->connect();
}

// The connection is released before the database it was opened on, which is the reverse of the
// order in init.
void TestOdbcStatement::cleanup()
{
    m_connection.reset();
    m_database.reset();
}

void TestOdbcStatement::rewritesMarkers_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("result");

    // With a bound to 2, the expression is 2 + 2 * 10 = 22. The name A is still listed only once.
    QTest::newRow("repeated marker binds every occurrence")
        << "select :a + :a * 10" << QVariantMap{{"a", 2}} << QStringList{"A"} << "22";
    // The markers :Name and :NAME and the key "name" all refer to one marker, which is reported
    // upper-cased.
    QTest::newRow("names matched without regard to case")
        << "select :Name || '-' || :NAME" << QVariantMap{{"name", "ab"}} << QStringList{"NAME"} << "ab-ab";
    QTest::newRow("marker inside a literal is text")
        << "select ':a' || :b" << QVariantMap{{"B", "x"}} << QStringList{"B"} << ":ax";
    QTest::newRow("marker in a line comment")
        << "select :b -- and :a\n" << QVariantMap{{"b", "y"}} << QStringList{"B"} << "y";
    QTest::newRow("marker in a block comment")
        << "select /* :x */ :y" << QVariantMap{{"y", 7}} << QStringList{"Y"} << "7";
    // The names come in order of first appearance in the SQL, Z then A, not alphabetically.
    QTest::newRow("order of first occurrence")
        << "select :z || :a || :z" << QVariantMap{{"z", "1"}, {"a", "2"}} << QStringList{"Z", "A"} << "121";
    QTest::newRow("numbered marker") << "select :1 * 3" << QVariantMap{{"1", 5}} << QStringList{"1"} << "15";
    // Nothing is bound, so :never stays NULL and "is null" yields 1.
    QTest::newRow("unbound marker is NULL") << "select :never is null" << QVariantMap{} << QStringList{"NEVER"} << "1";
    QTest::newRow("bound NULL") << "select :v" << QVariantMap{{"v", QVariant()}} << QStringList{"V"} << "<null>";
}

// QVariantMap iterates in key order, so the binds happen alphabetically and not in SQL order. In
// the "order of first occurrence" row, a is bound before z. Each row must produce exactly one
// result row.
void TestOdbcStatement::rewritesMarkers()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, values);
    QFETCH(QStringList, names);
    QFETCH(QString, result);

    auto statement = m_connection->prepare(sql);
    QCOMPARE(statement->markerNames(), names);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        statement->bind(it.key(), boundValue(it.value()));
    statement->execute();
    QVERIFY(statement->fetch());
    // isNull is checked first so that a NULL reads as "<null>" and is not confused with empty
    // text.
    QCOMPARE(statement->isNull(0) ? QStringLiteral("<null>") : statement->textValue(0), result);
    QVERIFY(!statement->fetch());
}

void TestOdbcStatement::roundTripsTypedValues_data()
{
    QTest::addColumn<QString>("declaredType");
    QTest::addColumn<BoundValue>("value");
    QTest::addColumn<FieldType>("fieldType");
    QTest::addColumn<QVariant>("expected"); // invalid: NULL

    // Half past noon on the leap day 29 February 2024. Several rows expect this same value back,
    // from both typed and text input.
    const QDateTime noon(QDate(2024, 2, 29), QTime(12, 34, 56));
    QTest::newRow("integer") << "integer" << BoundValue{VariableType::Integer, qint64(42)} << FieldType::Integer
                             << QVariant(qint64(42));
    // The value is 2^53 + 1. A double cannot hold it and would round it to 2^53, so the round trip
    // fails if the value passes through floating point anywhere.
    QTest::newRow("integer beyond double precision")
        << "integer" << BoundValue{VariableType::Integer, qint64(9007199254740993)} << FieldType::Integer
        << QVariant(qint64(9007199254740993));
    QTest::newRow("negative integer") << "integer" << BoundValue{VariableType::Integer, qint64(-7)}
                                      << FieldType::Integer << QVariant(qint64(-7));
    QTest::newRow("float") << "double" << BoundValue{VariableType::Float, 2.5} << FieldType::Float << QVariant(2.5);
    QTest::newRow("text beyond ASCII") << "varchar(40)" << BoundValue{VariableType::String, QStringLiteral("Grüße € 𝄞")}
                                       << FieldType::String << QVariant(QStringLiteral("Grüße € 𝄞"));
    // Binding an empty string stores NULL, so the expected value is the invalid QVariant.
    QTest::newRow("empty text is NULL, as in Oracle")
        << "varchar(40)" << BoundValue{VariableType::String, QString("")} << FieldType::String << QVariant();
    QTest::newRow("date") << "timestamp" << BoundValue{VariableType::Date, noon} << FieldType::Date << QVariant(noon);
    QTest::newRow("number") << "number(10,2)" << BoundValue{VariableType::Float, 1250.5} << FieldType::Float
                            << QVariant(1250.5);
    // The surrounding spaces are dropped when the text is converted, and 12 is stored as an
    // integer.
    QTest::newRow("integer given as text") << "integer" << BoundValue{VariableType::Integer, QStringLiteral(" 12 ")}
                                           << FieldType::Integer << QVariant(qint64(12));
    // A fraction in an Integer variable is kept as 2.5 instead of being truncated, so the double
    // column reads back as Float.
    QTest::newRow("integer variable holding a fraction")
        << "double" << BoundValue{VariableType::Integer, 2.5} << FieldType::Float << QVariant(2.5);
    QTest::newRow("text in a number variable goes as text")
        << "varchar(40)" << BoundValue{VariableType::Integer, QStringLiteral("twelve")} << FieldType::String
        << QVariant(QStringLiteral("twelve"));
    // The month/day/year text must parse to the same timestamp as noon.
    QTest::newRow("date variable in display form")
        << "timestamp" << BoundValue{VariableType::Date, QStringLiteral("02/29/2024 12:34:56")} << FieldType::Date
        << QVariant(noon);
    // A String variable holding ISO-like text still reads back as a Date, because the column's
    // declared type is timestamp.
    QTest::newRow("date stored from a text") << "timestamp" << BoundValue{VariableType::String, QStringLiteral("2024-02-29 12:34:56")}
                                  << FieldType::Date << QVariant(noon);
    QTest::newRow("null integer") << "integer" << BoundValue{VariableType::Integer, QVariant()} << FieldType::Integer
                                  << QVariant();
    QTest::newRow("null float") << "double" << BoundValue{VariableType::Float, QVariant()} << FieldType::Float
                                << QVariant();
    QTest::newRow("null text") << "varchar(40)" << BoundValue{VariableType::String, QVariant()} << FieldType::String
                               << QVariant();
    QTest::newRow("null date") << "timestamp" << BoundValue{VariableType::Date, QVariant()} << FieldType::Date
                               << QVariant();
}

// Creates t with the row's declared type, inserts through a marker and reads the value back. It
// checks the described column type, then reads through the accessor that matches the expected
// variant's type.
void TestOdbcStatement::roundTripsTypedValues()
{
    QFETCH(QString, declaredType);
    QFETCH(BoundValue, value);
    QFETCH(FieldType, fieldType);
    QFETCH(QVariant, expected);

    run(*m_connection, QStringLiteral("create table t (v %1)").arg(declaredType));
    auto insert = m_connection->prepare(QStringLiteral("insert into t (v) values (:v)"));
    insert->bind(QStringLiteral("v"), value);
    insert->execute();

    auto select = run(*m_connection, QStringLiteral("select v from t"));
    QCOMPARE(select->columns().value(0).type, fieldType);
    QVERIFY(select->fetch());
    QCOMPARE(select->isNull(0), !expected.isValid());
    switch (expected.typeId()) {
    case QMetaType::LongLong:
        QCOMPARE(select->integerValue(0), expected.toLongLong());
        // The decimal text must match too, e.g. "9007199254740993". That text would differ by one
        // if the integer had been read as a double.
        QCOMPARE(select->textValue(0), expected.toString());
        break;
    case QMetaType::Double:
        QCOMPARE(select->floatValue(0), expected.toDouble());
        break;
    case QMetaType::QString:
        QCOMPARE(select->textValue(0), expected.toString());
        break;
    case QMetaType::QDateTime:
        QCOMPARE(select->dateValue(0), expected.toDateTime());
        break;
    default: // NULL reads as nothing in every type
        // These are the empty values of each accessor: 0, 0.0, a null QString and an invalid
        // QDateTime.
        QCOMPARE(select->integerValue(0), 0);
        QCOMPARE(select->floatValue(0), 0.0);
        QCOMPARE(select->textValue(0), QString());
        QVERIFY(!select->dateValue(0).isValid());
    }
}

// The size column is only compared for String rows. The 0 in the other rows is never checked.
void TestOdbcStatement::describesBeforeExecution_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("name");
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<int>("size");

    // The SQLite driver describes a prepared statement before it runs; the types are the
    // declared ones. It reports NUMERIC with a scale as DOUBLE, which is still a float.
    QTest::newRow("integer") << "i" << "I" << FieldType::Integer << 0;
    QTest::newRow("small integer") << "si" << "SI" << FieldType::Integer << 0;
    QTest::newRow("numeric with scale") << "n2" << "N2" << FieldType::Float << 0;
    QTest::newRow("double") << "d" << "D" << FieldType::Float << 0;
    QTest::newRow("varchar") << "vc" << "VC" << FieldType::String << 20;
    QTest::newRow("char") << "c" << "C" << FieldType::String << 3;
    QTest::newRow("text is long text") << "tx" << "TX" << FieldType::LongText << 0;
    QTest::newRow("date") << "dt" << "DT" << FieldType::Date << 0;
    QTest::newRow("timestamp") << "ts" << "TS" << FieldType::Date << 0;
    QTest::newRow("blob") << "b" << "B" << FieldType::Blob << 0;
    // Oracle type names the driver does not know: it reports them as text.
    QTest::newRow("Oracle NUMBER") << "num" << "NUM" << FieldType::Float << 0;
    QTest::newRow("Oracle VARCHAR2") << "v2" << "V2" << FieldType::String << 30;
    QTest::newRow("Oracle CLOB") << "cl" << "CL" << FieldType::LongText << 0;
    QTest::newRow("Oracle RAW") << "rw" << "RW" << FieldType::Blob << 0;
    // Selecting rowid yields the RowId field type, not Integer.
    QTest::newRow("integer rowid is the row locator") << "rowid" << "ROWID" << FieldType::RowId << 0;
    // An unquoted alias is upper-cased, so short_Name becomes SHORT_NAME. The quoted alias in the
    // next row keeps its case and its space.
    QTest::newRow("plain alias upper-cased") << "vc as short_Name" << "SHORT_NAME" << FieldType::String << 20;
    QTest::newRow("quoted alias kept") << "vc as \"Two words\"" << "Two words" << FieldType::String << 20;
    // Oracle reports a quoted name that is a plain identifier the same way.
    QTest::newRow("identifier with # and $") << "i as \"line#$\"" << "LINE#$" << FieldType::Integer << 0;
}

// execute is never called here, so the name, type and size must all come from prepare alone.
void TestOdbcStatement::describesBeforeExecution()
{
    QFETCH(QString, expression);
    QFETCH(QString, name);
    QFETCH(FieldType, type);
    QFETCH(int, size);

    run(*m_connection, QStringLiteral("create table t (i integer, si smallint, n2 numeric(10,2), d double, "
                                      "vc varchar(20), c char(3), tx text, dt date, ts timestamp, b blob, "
                                      "num number(10,2), v2 varchar2(30), cl clob, rw raw(16))"));
    auto statement = m_connection->prepare(QStringLiteral("select %1 from t").arg(expression));
    QVERIFY(statement->returnsRows());
    const QList<ColumnInfo> columns = statement->columns();
    QCOMPARE(columns.size(), 1);
    QCOMPARE(columns[0].name, name);
    QCOMPARE(columns[0].type, type);
    // For String columns the size is the declared length, e.g. varchar(20) gives 20 and char(3)
    // gives 3.
    if (type == FieldType::String)
        QCOMPARE(columns[0].size, size);
}

// A prepared insert reports no rows and no columns. After execute, fetch returns false rather than
// throwing.
void TestOdbcStatement::nonQueryHasNoColumns()
{
    run(*m_connection, QStringLiteral("create table t (a integer)"));
    auto insert = m_connection->prepare(QStringLiteral("insert into t values (1)"));
    QVERIFY(!insert->returnsRows());
    QVERIFY(insert->columns().isEmpty());
    insert->execute();
    QVERIFY(!insert->fetch());
}

void TestOdbcStatement::readsLongTextWhole()
{
    // Far beyond one read piece, with characters of two, three and four UTF-8 bytes, so
    // the pieces split inside multi-byte characters and surrogate pairs.
    QString text;
    // The loop stops once the text reaches 100000 UTF-16 units. Each line carries its own counter,
    // so a piece that is repeated or dropped changes the result.
    for (int i = 0; text.size() < 100000; ++i)
        text += QStringLiteral("line %1: ß € 𝄞\n").arg(i);

    run(*m_connection, QStringLiteral("create table t (v text)"));
    auto insert = m_connection->prepare(QStringLiteral("insert into t values (:v)"));
    insert->bind(QStringLiteral("V"), {VariableType::String, text});
    insert->execute();

    auto select = run(*m_connection, QStringLiteral("select v, length(v) from t"));
    QCOMPARE(select->columns().value(0).type, FieldType::LongText);
    QVERIFY(select->fetch());
    // The sizes are compared first, so a truncated read fails as a length mismatch before the full
    // comparison.
    QCOMPARE(select->textValue(0).size(), text.size());
    QCOMPARE(select->textValue(0), text);
}

void TestOdbcStatement::readsLongBinaryWhole()
{
    run(*m_connection, QStringLiteral("create table t (b blob)"));
    // SQLite's randomblob fills 200000 random bytes, so the expected content is only known through
    // the same row's hex(b).
    run(*m_connection, QStringLiteral("insert into t values (randomblob(200000))"));
    auto select = run(*m_connection, QStringLiteral("select b, hex(b) from t"));
    QCOMPARE(select->columns().value(0).type, FieldType::Blob);
    QVERIFY(select->fetch());
    QCOMPARE(select->blobValue(0).size(), 200000);
    // The hex text from column 1 is decoded as an independent copy to compare against the blob
    // read from column 0.
    QCOMPARE(select->blobValue(0), QByteArray::fromHex(select->textValue(1).toLatin1()));
}

void TestOdbcStatement::givesUtf8Text_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("hasFastPath");
    QTest::addColumn<QByteArray>("utf8"); // a null QByteArray: NULL

    QTest::newRow("text beyond ASCII") << "vc" << true << QByteArray("Grüße €");
    // Empty text gives a non-null, zero-length view. It is distinct from the null row that
    // follows.
    QTest::newRow("empty text") << "''" << true << QByteArray("");
    QTest::newRow("null text") << "cast(null as varchar(10))" << true << QByteArray();
    QTest::newRow("date") << "dt" << true << QByteArray("2021-06-15 13:45:10");
    QTest::newRow("null date") << "nd" << true << QByteArray();
    // An integer column offers no UTF-8 view, so utf8Value returns false and the view is not
    // checked.
    QTest::newRow("integer has none") << "i" << false << QByteArray();
}

// The reference form of dynamic_cast throws std::bad_cast if the statement is not an
// OdbcStatement. A NULL value shows as a view whose data pointer is null, while empty text has a
// pointer and zero length.
void TestOdbcStatement::givesUtf8Text()
{
    QFETCH(QString, expression);
    QFETCH(bool, hasFastPath);
    QFETCH(QByteArray, utf8);

    run(*m_connection, QStringLiteral("create table t (vc varchar(20), dt timestamp, nd timestamp, i integer)"));
    run(*m_connection, QStringLiteral("insert into t values ('Grüße €', '2021-06-15 13:45:10', null, 7)"));
    auto statement = run(*m_connection, QStringLiteral("select %1 from t").arg(expression));
    QVERIFY(statement->fetch());
    const auto &odbc = dynamic_cast<const odbc::OdbcStatement &>(*statement);
    QByteArrayView view;
    QCOMPARE(odbc.utf8Value(0, view), hasFastPath);
    if (!hasFastPath)
        return;
    QCOMPARE(view.data() == nullptr, utf8.isNull());
    QCOMPARE(view.toByteArray(), utf8);
}

void TestOdbcStatement::countsAffectedRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint64>("rows");

    // The table holds 1 to 5. a <= 3 hits three rows, a > 100 hits none and a = 5 hits one. The
    // insert copies all five rows as 11 to 15.
    QTest::newRow("update some") << "update t set a = a where a <= 3" << qint64(3);
    QTest::newRow("update none") << "update t set a = a where a > 100" << qint64(0);
    QTest::newRow("delete one") << "delete from t where a = 5" << qint64(1);
    QTest::newRow("insert from select") << "insert into t select a + 10 from t" << qint64(5);
}

void TestOdbcStatement::countsAffectedRows()
{
    QFETCH(QString, sql);
    QFETCH(qint64, rows);

    run(*m_connection, QStringLiteral("create table t (a integer)"));
    run(*m_connection, QStringLiteral("insert into t values (1), (2), (3), (4), (5)"));
    QCOMPARE(run(*m_connection, sql)->rowsAffected(), rows);
}

// The row id is compared as text with the rowid that SQLite gives for the row just inserted. An
// update inserts nothing, so afterwards the id is an empty string.
void TestOdbcStatement::insertTellsItsRowId()
{
    run(*m_connection, QStringLiteral("create table t (a integer)"));
    run(*m_connection, QStringLiteral("insert into t values (10), (20)"));
    auto insert = run(*m_connection, QStringLiteral("insert into t values (30)"));
    const QString rowId = dynamic_cast<const odbc::OdbcStatement &>(*insert).lastInsertRowId();
    QCOMPARE(rowId, firstValue(*m_connection, QStringLiteral("select rowid from t where a = 30")));

    auto update = run(*m_connection, QStringLiteral("update t set a = a + 1"));
    QVERIFY(dynamic_cast<const odbc::OdbcStatement &>(*update).lastInsertRowId().isEmpty());
}

// The second execute runs while the first result set still has unread rows. It must discard them,
// so that only the row with a = 3 is returned afterwards.
void TestOdbcStatement::reexecutesWithNewValues()
{
    run(*m_connection, QStringLiteral("create table t (a integer)"));
    run(*m_connection, QStringLiteral("insert into t values (1), (2), (3)"));
    auto select = m_connection->prepare(QStringLiteral("select a from t where a >= :low order by a"));
    select->bind(QStringLiteral("low"), {VariableType::Integer, 1});
    select->execute();
    QVERIFY(select->fetch()); // leave the cursor open
    QCOMPARE(select->integerValue(0), 1);

    select->bind(QStringLiteral("low"), {VariableType::Integer, 3});
    select->execute();
    QVERIFY(select->isNull(0)); // no current row before the first fetch
    QVERIFY(select->fetch());
    QCOMPARE(select->integerValue(0), 3);
    QVERIFY(!select->fetch());
}

void TestOdbcStatement::reportsBadInput()
{
    // The SQLite driver compiles a statement it cannot describe only when it runs, so the
    // error may come from either step.
    try {
        // prepare and execute are chained in one expression, so a DatabaseError from either step
        // reaches the same handler.
        m_connection->prepare(QStringLiteral("selec 1"))->execute();
        QFAIL("a syntax error was accepted");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(QLatin1String("syntax error")), qPrintable(error.message()));
        // Beyond the message text, the error must carry a nonzero native code.
        QVERIFY(error.code() != 0);
    }

    try {
        // The column is missing as well, but only the table name is required to appear in the
        // message.
        run(*m_connection, QStringLiteral("select no_such_column from no_such_table"));
        QFAIL("a missing table was accepted");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(QLatin1String("no_such_table")), qPrintable(error.message()));
    }

    // The connection stays usable after both.
    QCOMPARE(firstValue(*m_connection, QStringLiteral("select 40 + 2")), QStringLiteral("42"));
}

// The statement is kept after its connection is destroyed. execute must throw DatabaseError, and
// fetch must return false without throwing, since an escaping exception would fail the slot.
void TestOdbcStatement::statementOutlivingItsConnectionFailsCleanly()
{
    auto statement = m_connection->prepare(QStringLiteral("select 1"));
    m_connection.reset();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, statement->execute());
    QVERIFY(!statement->fetch());
}

// Tests run under a QCoreApplication with no GUI. The moc output is included because this file
// declares the Q_OBJECT class.
QTEST_GUILESS_MAIN(TestOdbcStatement)
#include "test_odbc_statement.moc"
