/*
 * Fills the benchmark owner BIG with a ledger table of generated rows and an optional set of empty
 * tables and views, all inside one transaction. A fixed-seed generator draws every value in a
 * fixed order, so a given BenchOwnerSize gives the same rows at every build. The ledger rows take
 * dates from a five-year calendar, and some of the nullable columns are left empty at set odds.
 */
#include "BenchOwner.h"

#include "SqliteDatabase.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace demo {

namespace {

// A small linear congruential generator: fast, and the same sequence everywhere.
class Generator {
public:
    quint32 next(quint32 bound)
    {
        // One 64-bit step per draw; all state lives in m_state, so draws depend only on how many
        // came before.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the upper 31 bits, whose period is longer than the low bits', then reduces them to
        // 0 .. bound-1.
        return quint32(m_state >> 33) % bound;
    }

private:
    quint64 m_state = 20010312;
};

const std::array<const char *, 24> kWords{
    "Office",  "supplies", "freight", "consulting", "services", "travel",   "hardware", "software",
    "license", "renewal",  "quarter", "adjustment", "accrual",  "reversal", "vendor",   "invoice",
    "rebate",  "utility",  "rent",    "maintenance", "shipping", "training", "catering", "repairs"};
const std::array<const char *, 4> kCurrencies{"USD", "EUR", "GBP", "CAD"};
const std::array<const char *, 3> kStatuses{"P", "U", "E"};

QString description(Generator &random)
{
    // Each word costs one more draw, so the number of draws per row varies with the row.
    const quint32 words = random.next(14); // 0 .. 13 words: empty to about 130 characters
    QStringList parts;
    for (quint32 i = 0; i < words; ++i)
        parts.append(QString::fromLatin1(kWords[random.next(kWords.size())]));
    return parts.join(u' ');
}

void createLedger(SqliteDatabase &db, qint64 rows)
{
    db.execute(QStringLiteral(R"SQL(
CREATE TABLE LEDGER_ENTRIES (
    ENTRY_ID       NUMBER(15)   NOT NULL,
    ACCOUNT_ID     NUMBER(15)   NOT NULL,
    BATCH_NAME     VARCHAR2(30),
    DESCRIPTION    VARCHAR2(240),
    AMOUNT         NUMBER(12,2) NOT NULL,
    TAX_AMOUNT     NUMBER(12,2),
    CURRENCY_CODE  VARCHAR2(15) NOT NULL,
    ENTRY_DATE     DATE         NOT NULL,
    POSTED_DATE    DATE,
    STATUS         CHAR(1)      NOT NULL,
    CONSTRAINT LEDGER_ENTRIES_PK PRIMARY KEY (ENTRY_ID)
)
)SQL"));
    SqliteStatement insert(db, QStringLiteral("INSERT INTO LEDGER_ENTRIES VALUES (?,?,?,?,?,?,?,?,?,?)"));
    Generator random;
    const QDate firstDay(2019, 1, 1);
    QStringList days;
    // 1,825 ISO dates, from 2019-01-01 to index 1824; entry and posting dates are picked by index
    // into this list.
    for (int day = 0; day < 5 * 365; ++day)
        days.append(firstDay.addDays(day).toString(Qt::ISODate));
    for (qint64 id = 1; id <= rows; ++id) {
        const int day = int(random.next(quint32(days.size())));
        const quint32 seconds = random.next(86400);
        // Seconds of the day as HH:MM:SS, e.g. 3725 gives " 01:02:05".
        const QString time = QStringLiteral(" %1:%2:%3")
                                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0'));
        // Draws 0 .. 19,999,999 cents less 20,000 units, so amounts run from -20000.00 to
        // 179999.99; a draw of 2,000,150 gives 1.50.
        const double amount = (double(random.next(20000000)) - 2000000.0) / 100.0;
        // About 8 rows in 10 are posted; only those get a posted date and status P, the rest get U
        // or E.
        const bool posted = random.next(10) < 8;
        // The braced list evaluates its elements left to right, so the draws keep their order
        // within a row; adding or reordering a draw changes every later row. BATCH-<id/500> groups
        // ids 500 .. 999 as BATCH-1, and the tax is 7.5% rounded to cents (100.00 gives 7.50).
        insert.run({id, 1000 + random.next(5000),
                    random.next(5) == 0 ? QVariant() : QVariant(QStringLiteral("BATCH-%1").arg(id / 500)),
                    random.next(17) == 0 ? QVariant() : QVariant(description(random)), amount,
                    random.next(3) == 0 ? QVariant() : QVariant(qRound(amount * 7.5) / 100.0),
                    QString::fromLatin1(kCurrencies[random.next(kCurrencies.size())]), days.at(day) + time,
                    posted ? QVariant(days.at(qMin(day + 1 + int(random.next(20)), int(days.size()) - 1)) + time) : QVariant(),
                    QString::fromLatin1(kStatuses[posted ? 0 : 1 + random.next(2)])});
    }
    // Built after the inserts, so the rows are not indexed one at a time.
    db.execute(QStringLiteral("CREATE INDEX LEDGER_ENTRIES_N1 ON LEDGER_ENTRIES (ACCOUNT_ID)"));
}

void createExtraObjects(SqliteDatabase &db, int count)
{
    // Tables take the larger half: 5 objects give 3 tables and 2 views. Since there are never more
    // views than tables, each view's BIG_TABLE_<i> exists.
    const int tables = (count + 1) / 2;
    for (int i = 1; i <= tables; ++i) {
        db.execute(QStringLiteral("CREATE TABLE BIG_TABLE_%1 (ID NUMBER(10) NOT NULL, NAME VARCHAR2(30), CREATED DATE)")
                       .arg(i, 5, 10, QLatin1Char('0')));
    }
    for (int i = 1; i <= count - tables; ++i) {
        db.execute(QStringLiteral("CREATE VIEW BIG_VIEW_%1 AS SELECT ID, NAME FROM BIG_TABLE_%1")
                       .arg(i, 5, 10, QLatin1Char('0')));
    }
}

} // namespace

void buildBenchOwner(SqliteDatabase &db, const BenchOwnerSize &size)
{
    db.execute(QStringLiteral("BEGIN"));
    if (size.ledgerRows > 0)
        createLedger(db, size.ledgerRows);
    if (size.extraObjects > 0)
        createExtraObjects(db, size.extraObjects);
    db.execute(QStringLiteral("COMMIT"));
}

} // namespace demo
