#include "ReportingStatements.h"
#include <QTest>
class TestReportingStatements : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_MAIN(TestReportingStatements)
#include "test_reporting_statements.moc"
