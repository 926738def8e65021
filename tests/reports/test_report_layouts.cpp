// Every report laid out over the demo database: titles, captions, a known value of each,
// the exact footers, and the reports' own edge cases.
#include "ReportCatalog.h"
#include "ReportRunner.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "report/PageModel.h"
#include "report/ReportOutput.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

QStringList allTexts(const vreport::PageModel &pages)
{
    QStringList texts;
    for (int page = 0; page < pages.pageCount(); ++page)
        texts << pages.pageTexts(page);
    return texts;
}

// The PDFs stay in VANDREL_KEEP_REPORT_PDFS when it names a folder, to look at them.
QString pdfText(const vreport::PageModel &pages, const QString &name)
{
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("VANDREL_KEEP_REPORT_PDFS");
    const QString pdf = keep.isEmpty() ? dir.filePath(QStringLiteral("report.pdf")) : QDir(keep).filePath(name + QStringLiteral(".pdf"));
    vreport::writePdf(pages, pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

class ReportLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachReportOnTheDemo_data();
    void eachReportOnTheDemo();
    void loginReportCoversTenDays();
    void programDocument_data();
    void programDocument();
    void unknownProgramPrintsHeaderAndFooterOnly();
    void profilesWithoutValue();

private:
    vreport::PageModel run(int position, const QString &programName = {});
    vdb::Session m_session;
};

void ReportLayoutsTest::initTestCase()
{
    m_session.setLogon({QStringLiteral("APPS"), QStringLiteral("apps"), QStringLiteral("demo")});
    m_session.connect();
}

vreport::PageModel ReportLayoutsTest::run(int position, const QString &programName)
{
    ReportRunner runner(&m_session);
    runner.setDate(QDate(2026, 12, 1));
    runner.setBindVariablesAsker([programName](vdb::DataSet &main) {
        main.deleteVariables();
        main.declareVariable(QStringLiteral("CONC_PROG_NAME"), vdb::VariableType::String);
        main.setVariable(QStringLiteral("CONC_PROG_NAME"), programName);
    });
    return runner.layOut(*reportAtPosition(position));
}

void ReportLayoutsTest::eachReportOnTheDemo_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("knownValue");
    QTest::addColumn<QString>("footer");
    const QString footer = QStringLiteral("Produced by the Vandrel Series software suite.");
    QTest::newRow("0 flexfield") << 0 << "Accounting Flexfield Structure" << "Dynamic Insertion"
                                 << "Operations Accounting Flex" << footer;
    QTest::newRow("1 vendors") << 1 << "Active Vendor Listing" << "Vendor #" << "Advantage Corporation" << footer;
    QTest::newRow("2 logins") << 2 << "Application Login Report" << "(Login Information for the last 10 days)"
                              << "SYSADMIN" << footer;
    QTest::newRow("3 printers") << 3 << "Application Printer Report" << "Len" << "ap_line_1" << footer;
    QTest::newRow("4 program") << 4 << "Concurrent Program Installation Document" << "Subroutine Name::"
                               << "GLTRBAL" << footer;
    QTest::newRow("6 request groups") << 6 << "Reports in a Request Group" << "Request Group Name"
                                      << "System Administrator Reports" << footer;
    QTest::newRow("7 table") << 7 << "Table Summary and Description" << "Table Owner:" << "AP_CHECKS_ALL"
                             << footer;
    QTest::newRow("8 search words") << 8 << "Reporting Vandrel Search Word Listing" << "Search Word"
                                    << "Account Combination" << footer;
    QTest::newRow("9 responsibilities") << 9 << "User Responsibility Listing" << "Responsibility Name" << "JSMITH"
                                        << footer;
    QTest::newRow("10 vendor tax") << 10 << "Vendor Tax Listing" << "Vendor#" << "94-1234567" << footer;
}

void ReportLayoutsTest::eachReportOnTheDemo()
{
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, knownValue);
    QFETCH(QString, footer);
    const vreport::PageModel pages = run(position, QStringLiteral("GLTRBAL"));
    const QStringList texts = allTexts(pages);
    QVERIFY(pages.pageCount() >= 1);
    QCOMPARE(pages.pageTexts(0).first(), title);
    QVERIFY2(texts.contains(caption), qPrintable(texts.join(QLatin1String(" | ")).left(2000)));
    QVERIFY2(texts.contains(knownValue), qPrintable(texts.join(QLatin1String(" | ")).left(2000)));
    for (int page = 0; page < pages.pageCount(); ++page)
        QCOMPARE(pages.pageTexts(page).last(), footer);
    if (position != 7) {
        QVERIFY(texts.contains(QStringLiteral("Date:")));
        QVERIFY(texts.contains(QLocale::system().toString(QDate(2026, 12, 1), QLocale::ShortFormat)));
    } else {
        QVERIFY(!texts.contains(QStringLiteral("Date:")));
    }
    const QString printed = pdfText(pages, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(printed.contains(title), qPrintable(printed.left(500)));
    QVERIFY(printed.contains(footer));
}

void ReportLayoutsTest::loginReportCoversTenDays()
{
    // The demo's logins run from fourteen days back to today: those of the last ten days
    // are listed, the older ones are not.
    vdb::DataSet logins;
    logins.setSession(&m_session);
    logins.setQueryAllRecords(true);
    logins.setSqlText(QStringLiteral("select count(*) recent, (select count(*) from fnd_login_responsibilities"
                                     " where start_time <= sysdate-10) older"
                                     " from fnd_login_responsibilities where start_time > sysdate-10"));
    logins.open();
    const int recent = int(logins.integer(0, 0));
    QVERIFY2(recent > 0 && logins.integer(0, 1) > 0, "the demo needs logins on both sides of ten days");

    const vreport::PageModel pages = run(2);
    const QStringList texts = allTexts(pages);
    const QDateTime tenDaysBack = QDateTime::currentDateTime().addDays(-10);
    static const QRegularExpression dateTime(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}"));
    int starts = 0;
    for (const vreport::DrawItem &item : pages.page(0).items) {
        if (item.rect.left() != 442 || !dateTime.match(item.text).hasMatch())
            continue;
        ++starts;
        const QDateTime start = QDateTime::fromString(item.text.left(19), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        QVERIFY2(!start.isValid() || start > tenDaysBack, qPrintable(item.text));
    }
    QCOMPARE(starts, recent);
}

void ReportLayoutsTest::programDocument_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("value sets with and without table")
        << "GLTRBAL"
        << QStringList{"Executable Registration Information:", "Incompatibilities", "Parameters", "Value Set Definitions",
                       "If the Value Set is Table dependent, the following information is provided:"}
        << QStringList{};
    QTest::newRow("incompatible with a program and a set, no parameters")
        << "APXPBBLD" << QStringList{"Program", "Set", "Parameters", "Value Set Definitions"}
        << QStringList{"If the Value Set is Table dependent, the following information is provided:"};
}

void ReportLayoutsTest::programDocument()
{
    QFETCH(QString, program);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QStringList texts = allTexts(run(4, program));
    QVERIFY(texts.contains(program));
    for (const QString &text : present)
        QVERIFY2(texts.contains(text), qPrintable(text));
    for (const QString &text : absent)
        QVERIFY2(!texts.contains(text), qPrintable(text));
}

void ReportLayoutsTest::unknownProgramPrintsHeaderAndFooterOnly()
{
    const vreport::PageModel pages = run(4, QStringLiteral("NO_SUCH_PROGRAM"));
    QCOMPARE(pages.pageCount(), 1);
    const QStringList texts = pages.pageTexts(0);
    QVERIFY(!texts.contains(QStringLiteral("Incompatibilities")));
    QCOMPARE(texts.first(), QStringLiteral("Concurrent Program Installation Document"));
    QCOMPARE(texts.last(), QStringLiteral("Produced by the Vandrel Series software suite."));
}

void ReportLayoutsTest::profilesWithoutValue()
{
    const vreport::PageModel pages = run(5);
    const QStringList texts = allTexts(pages);
    QVERIFY(texts.contains(QStringLiteral("No Profile Option Value")));
    QVERIFY(texts.contains(QStringLiteral("Site")));
    QCOMPARE(pages.pageTexts(0).last(), QStringLiteral("Produced by Vandrel Series software suite."));
}

QTEST_MAIN(ReportLayoutsTest)
#include "test_report_layouts.moc"
