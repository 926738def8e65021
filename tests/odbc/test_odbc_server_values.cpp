// The ODBC backend against a real server (PostgreSQL through psqlODBC): values as the
// server holds them (text in every script, numbers beyond a double) reach the grid and
// the exports unchanged, and the password stays where nobody else reads it.
#include "PostgresRequired.h"

#include "SheetReader.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "db/odbc/OdbcRowBlock.h"
#include "dbwidgets/DataGrid.h"
#include "export/ExcelObject.h"
#include "export/ExportObject.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using vandrel::testing::LocalPostgresServer;

namespace {

// The messages the program logged while a test ran.
QStringList g_logged;
QtMessageHandler g_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_logged.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A decimal text without the zeros a scale adds ("1.500" -> "1.5", "7.000" -> "7").
QString withoutTrailingZeros(QString text)
{
    if (text.contains(u'.') && !text.contains(u'e', Qt::CaseInsensitive)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// The value a data set gives as decimal text: whole numbers in 64 bits, doubles that give
// the database's value back, the database's own text otherwise.
QString decimalTextOfValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return withoutTrailingZeros(QString::number(value.toDouble(), 'f', 9));
    default:
        return withoutTrailingZeros(value.toString());
    }
}

// All the text a process list shows: every process's command line.
QString processList()
{
    QString all;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(proc.filePath(entry + QStringLiteral("/cmdline")));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromLocal8Bit(file.readAll().replace('\0', ' ')) + u'\n';
    }
    return all;
}

} // namespace

class TestOdbcServerValues : public QObject {
    Q_OBJECT
    LocalPostgresServer m_server;
    std::unique_ptr<vdb::Session> m_session;

    QString firstValue(const QString &sql, const QVariantMap &variables = {})
    {
        vdb::DataSet ds;
        ds.setSession(m_session.get());
        ds.setSqlText(sql);
        for (auto it = variables.begin(); it != variables.end(); ++it) {
            ds.declareVariable(it.key(), vdb::VariableType::String);
            ds.setVariable(it.key(), it.value());
        }
        ds.open();
        return ds.recordCount() > 0 ? ds.text(0, 0) : QStringLiteral("<no row>");
    }

private slots:
    void initTestCase()
    {
        START_SERVER_OR_SKIP(m_server);
        m_session = std::make_unique<vdb::Session>();
        m_session->setLogon(m_server.logon());
        m_session->connect();
    }

    void cleanupTestCase() { m_session.reset(); }

    // Text in every script goes in as a bound variable and comes back unchanged; the
    // server holds the characters themselves (its own length and comparison agree).
    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese") << QStringLiteral("中文字符测试：数据库");
        QTest::newRow("Japanese") << QStringLiteral("日本語のテキスト、カタカナ");
        QTest::newRow("Greek") << QStringLiteral("Ελληνικά κείμενα");
        QTest::newRow("Arabic") << QStringLiteral("النص العربي");
        QTest::newRow("accented") << QStringLiteral("Ærøskøbing café naïve Łódź ß");
        QTest::newRow("emoji") << QStringLiteral("Emoji 😀🎉 and 𝄞");
        QTest::newRow("quotes and markers") << QStringLiteral("it's :NAME -- not a comment");
    }

    void textRoundTrip()
    {
        QFETCH(QString, text);
        m_session->execute(QStringLiteral("drop table if exists texts"));
        m_session->execute(QStringLiteral("create table texts (id integer, txt varchar(100))"));
        m_session->execute(QStringLiteral("insert into texts values (1, :T)"), {{QStringLiteral("T"), text}});
        m_session->commit();

        vdb::DataSet ds;
        ds.setSession(m_session.get());
        ds.setSqlText(QStringLiteral("select txt, char_length(txt) as len from texts where id = 1"));
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.value(0, 0).toString(), text);
        QCOMPARE(ds.value(0, 1).toLongLong(), qlonglong(text.toUcs4().size()));
        // Shown in the grid as it is.
        vandrel::DataGrid grid;
        grid.setDataSet(&ds);
        QCOMPARE(grid.model()->index(0, 0).data().toString(), text);
        // The same text as a bound condition finds the row.
        QCOMPARE(firstValue(QStringLiteral("select count(*) from texts where txt = :T"), {{QStringLiteral("T"), text}}),
                 QStringLiteral("1"));
    }

    // Rows come from the driver a block at a time, each text in a room of its own: texts
    // shorter than that room, exactly as long, longer (up to several thousand characters,
    // surrogate pairs among them) and NULL, and numbers of 38 digits, all whole in every
    // row across the blocks, read a fetch buffer at a time. The same from a driver that
    // says it cannot position its cursor on a row of a block (the layer made to believe
    // so), which cannot read a long text of a block's row again.
    void longTextsAndNumbersWholeAcrossBlocks_data()
    {
        QTest::addColumn<bool>("ignorePositioning");
        QTest::newRow("driver positions rows") << false;
        QTest::newRow("driver positions no rows") << true;
    }

    void longTextsAndNumbersWholeAcrossBlocks()
    {
        QFETCH(bool, ignorePositioning);
        vdb::odbc::OdbcRowBlock::setIgnorePositioning(ignorePositioning);
        const auto restore = qScopeGuard([] { vdb::odbc::OdbcRowBlock::setIgnorePositioning(false); });
        const QString piece = QStringLiteral("Ærø東😀"); // 6 UTF-16 units
        vdb::DataSet ds;
        ds.setSession(m_session.get());
        ds.setFetchBuffer(100);
        ds.setSqlText(QStringLiteral("select g, case when g % 7 = 0 then null else repeat('Ærø東😀', (g * 37) % 1500) end "
                                     "as txt, (10::numeric ^ 37 + g)::numeric(38,0) as big "
                                     "from generate_series(1, 700) g"));
        ds.open();
        while (ds.fetchMore() > 0) {
        }
        QCOMPARE(ds.recordCount(), 700);
        for (int row = 0; row < 700; ++row) {
            const int g = row + 1;
            const QString text = ds.value(row, 1).toString();
            if (g % 7 == 0)
                QVERIFY2(ds.value(row, 1).isNull(), qPrintable(QString::number(g)));
            else
                QVERIFY2(text == piece.repeated((g * 37) % 1500),
                         qPrintable(QStringLiteral("row %1: %2 characters").arg(g).arg(text.size())));
            const QString digits = QString::number(g);
            QCOMPARE(ds.value(row, 2).toString(), u'1' + QString(37 - digits.size(), u'0') + digits);
        }
    }

    // A driver that describes a decimal column as a double (psqlODBC when told so, as some
    // drivers do for an unconstrained NUMBER): its values arrive as the server holds them,
    // by the exact-number rule (a whole number within 64 bits, a double that gives the
    // value back, the digits otherwise); a column of doubles stays doubles.
    void decimalsDescribedAsDoublesStayExact()
    {
        vdb::LogonValues logon = m_server.logon();
        logon.database += QStringLiteral(";NumericAs=8"); // SQL_DOUBLE
        vdb::Session session;
        session.setLogon(logon);
        session.connect();
        vdb::DataSet ds;
        ds.setSession(&session);
        ds.setSqlText(QStringLiteral("select x::numeric as n, x::float8 as d from (values (1, '9007199254740993'), "
                                     "(2, '0.1'), (3, '-12345678901234567890.125'), (4, '1234567890123456789'), "
                                     "(5, null)) v(k, x) order by k"));
        ds.open();
        QCOMPARE(ds.recordCount(), 5);
        QCOMPARE(ds.fieldDef(0).type, vdb::FieldType::Float); // as the driver describes it
        QCOMPARE(ds.value(0, 0), QVariant(9007199254740993LL));
        QCOMPARE(ds.value(1, 0), QVariant(0.1));
        QCOMPARE(ds.value(2, 0), QVariant(QStringLiteral("-12345678901234567890.125")));
        QCOMPARE(ds.value(3, 0), QVariant(1234567890123456789LL));
        QVERIFY(ds.value(4, 0).isNull());
        // The doubles' column: the server's doubles, rounded as the server rounded them.
        QCOMPARE(ds.text(0, 1), QStringLiteral("9007199254740992"));
        QCOMPARE(ds.value(1, 1), QVariant(0.1));
    }

    // Bound variables of every kind go in and come back as the types the columns have;
    // NULL stays NULL.
    void boundVariablesKeepTheirTypes()
    {
        m_session->execute(QStringLiteral("drop table if exists kinds"));
        m_session->execute(QStringLiteral("create table kinds (i bigint, f double precision, d timestamp, "
                                          "s varchar(40), n varchar(10), t text)"));
        const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 45, 10));
        const QString longText = QStringLiteral("Łódź 長い文章 ").repeated(2000); // past one piece of a fetch
        m_session->execute(QStringLiteral("insert into kinds values (:I, :F, :D, :S, :N, :T)"),
                           {{QStringLiteral("I"), 9007199254740993LL},
                            {QStringLiteral("F"), 2.5},
                            {QStringLiteral("D"), stamp},
                            {QStringLiteral("S"), QStringLiteral("Ωmega")},
                            {QStringLiteral("N"), QVariant()},
                            {QStringLiteral("T"), longText}});
        vdb::DataSet ds;
        ds.setSession(m_session.get());
        ds.setSqlText(QStringLiteral("select i, f, d, s, n, t from kinds"));
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        const QList<vdb::FieldType> types{vdb::FieldType::Integer, vdb::FieldType::Float,  vdb::FieldType::Date,
                                          vdb::FieldType::String,  vdb::FieldType::String, vdb::FieldType::LongText};
        for (int column = 0; column < types.size(); ++column)
            QCOMPARE(ds.fieldDef(column).type, types[column]);
        QCOMPARE(ds.value(0, 0).toLongLong(), 9007199254740993LL);
        QCOMPARE(ds.value(0, 1).toDouble(), 2.5);
        QCOMPARE(ds.value(0, 2).toDateTime(), stamp);
        QCOMPARE(ds.value(0, 3).toString(), QStringLiteral("Ωmega"));
        QVERIFY(ds.value(0, 4).isNull());
        QCOMPARE(ds.value(0, 5).toString(), longText);
        m_session->rollback();
    }

    // Rows arrive a fetch buffer at a time; a refused statement says what the server
    // said and leaves the transaction usable; commit, rollback and a disconnect are seen
    // by another client as on Oracle.
    void fetchBuffersErrorsAndTransactions()
    {
        vdb::Session other;
        other.setLogon(m_server.logon());
        other.connect();
        const auto countSeenByOther = [&] {
            vdb::DataSet ds;
            ds.setSession(&other);
            ds.setSqlText(QStringLiteral("select count(*) from rows25"));
            ds.open();
            const int count = ds.value(0, 0).toInt();
            other.rollback();
            return count;
        };
        m_session->execute(QStringLiteral("drop table if exists rows25"));
        m_session->execute(QStringLiteral("create table rows25 (n integer)"));
        m_session->commit();
        m_session->execute(QStringLiteral("insert into rows25 select g from generate_series(1, 25) g"));
        QVERIFY(m_session->inTransaction());
        QCOMPARE(countSeenByOther(), 0);

        try {
            m_session->execute(QStringLiteral("update rows25 set nosuch = 1"));
            QFAIL("The server took a column that does not exist.");
        } catch (const vdb::DatabaseError &error) {
            QVERIFY2(error.message().contains(QLatin1String("\"nosuch\"")), qPrintable(error.message()));
        }
        m_session->commit(); // the rows from before the refused statement
        QCOMPARE(countSeenByOther(), 25);

        vdb::DataSet ds;
        ds.setSession(m_session.get());
        ds.setFetchBuffer(10);
        ds.setSqlText(QStringLiteral("select n from rows25 order by n"));
        ds.open();
        QCOMPARE(ds.recordCount(), 10);
        QCOMPARE(ds.fetchMore(), 10);
        QCOMPARE(ds.fetchMore(), 5);
        QVERIFY(ds.allFetched());
        QCOMPARE(ds.text(24, 0), QStringLiteral("25"));
        ds.close();

        m_session->execute(QStringLiteral("insert into rows25 values (26)"));
        m_session->rollback();
        QCOMPARE(countSeenByOther(), 25);
        m_session->execute(QStringLiteral("insert into rows25 values (27)"));
        m_session->disconnect(); // rolls the open work back
        QCOMPARE(countSeenByOther(), 25);
        m_session->connect();
    }

    // NUMERIC values as the server holds them, beyond a double's 15 to 17 digits, reach the
    // data set, the grid, the INSERT script and the worksheet digit for digit.
    void numbersExact()
    {
        m_session->execute(QStringLiteral("drop table if exists amounts"));
        m_session->execute(QStringLiteral("create table amounts (id integer, whole numeric, fixed numeric(38, 9))"));
        const QList<QStringList> rows{
            {QStringLiteral("1"), QStringLiteral("9007199254740993"),
             QStringLiteral("12345678901234567890123456789.123456789")},
            {QStringLiteral("2"), QStringLiteral("12345678901234567890123456789"), QStringLiteral("-98765.4321")},
            {QStringLiteral("3"), QStringLiteral("-9007199254740993"), QStringLiteral("9007199254740993.5")},
        };
        for (const QStringList &row : rows)
            m_session->execute(QStringLiteral("insert into amounts values (%1)").arg(row.join(QStringLiteral(", "))));
        m_session->commit();

        vdb::DataSet ds;
        ds.setSession(m_session.get());
        ds.setSqlText(QStringLiteral("select id, whole, fixed from amounts order by id"));
        ds.open();
        QCOMPARE(ds.recordCount(), int(rows.size()));
        vandrel::DataGrid grid;
        grid.setDataSet(&ds);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 1; column <= 2; ++column) {
                const QString expected = rows[row][column];
                QCOMPARE(decimalTextOfValue(ds.value(row, column)), expected);
                QCOMPARE(withoutTrailingZeros(grid.model()->index(row, column).data().toString()), expected);
            }
        }
        // Whole values within 64 bits read as whole numbers.
        QCOMPARE(ds.value(0, 1).typeId(), int(QMetaType::LongLong));
        QCOMPARE(ds.value(0, 1).toLongLong(), 9007199254740993LL);

        QStringList statements;
        vandrel::TExportObject script;
        const auto scriptFailure = script.Run(m_session.get(), &ds, {}, &statements, QStringLiteral("AMOUNTS"), {}, -1);
        QVERIFY2(!scriptFailure, qPrintable(scriptFailure ? scriptFailure->message : QString()));
        const QString scriptText = statements.join(QString());
        for (const QStringList &row : rows)
            for (const QString &number : row.mid(1)) {
                const QRegularExpression exact(QStringLiteral("(?<![\\d.])") + QRegularExpression::escape(number)
                                               + QStringLiteral("(\\.?0*)(?![\\d])"));
                QVERIFY2(exact.match(scriptText).hasMatch(), qPrintable(number + QStringLiteral(" in\n") + scriptText));
            }

        QTemporaryDir folder;
        vandrel::TExcelObject excel;
        excel.setFolder(folder.path());
        const auto sheetFailure = excel.Run(m_session.get(), &ds, {}, QStringLiteral("Amounts"), {true, true, true}, -1);
        QVERIFY2(!sheetFailure, qPrintable(sheetFailure ? sheetFailure->message : QString()));
        // Read back as a spreadsheet program reads it (openpyxl): a number cell as the
        // double it holds, written in its shortest form; a text cell as its text.
        const QStringList lines = spreadsheetRows(excel.fileName(), false, 2);
        QCOMPARE(lines.size(), rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            const QStringList cells = lines[row].split(u'|');
            QCOMPARE(cells.size(), 2);
            QCOMPARE(withoutTrailingZeros(cells[0]), rows[row][1]);
            QCOMPARE(withoutTrailingZeros(cells[1]), rows[row][2]);
        }
    }

    // The password, given on the logon or written into the connection string, reaches
    // neither a message, the session's logon values the programs store, the program's log,
    // the server's log nor the process list.
    void passwordStaysHidden()
    {
        const QString password = m_server.password();
        g_logged.clear();
        g_previousHandler = qInstallMessageHandler(recordMessage);
        QStringList messages;
        const QList<vdb::LogonValues> refused{
            {m_server.user(), password + QStringLiteral("x"), m_server.connectionString()},
            {m_server.user(), password, m_server.connectionString().replace(QLatin1String("Database=postgres"),
                                                                           QLatin1String("Database=nosuch"))},
            {QStringLiteral("nobody"), QString(),
             m_server.connectionString() + QStringLiteral(";PWD=") + password},
        };
        for (const vdb::LogonValues &logon : refused) {
            vdb::Session session;
            session.setLogon(logon);
            try {
                session.connect();
                QFAIL("A logon that the server refuses succeeded.");
            } catch (const vdb::DatabaseError &error) {
                messages << error.message();
            }
        }
        // The password written into the connection string, as a user may type it.
        vdb::Session session;
        session.setLogon({m_server.user(), QString(), m_server.connectionString() + QStringLiteral(";PWD=") + password});
        session.connect();
        const QString processes = processList();
        const QString stored = session.database() + u'\n' + session.username();
        session.disconnect();
        qInstallMessageHandler(g_previousHandler);

        QVERIFY(!messages.join(u'\n').contains(password));
        QVERIFY2(messages.join(u'\n').contains(QLatin1String("password authentication failed")),
                 qPrintable(messages.join(u'\n')));
        QVERIFY2(!stored.contains(password), qPrintable(stored));
        QVERIFY(stored.contains(QLatin1String("Port=")));
        QVERIFY(!g_logged.join(u'\n').contains(password));
        QVERIFY(!m_server.serverLog().contains(password));
        QVERIFY(!processes.contains(password));
    }
};

QTEST_MAIN(TestOdbcServerValues)
#include "test_odbc_server_values.moc"
