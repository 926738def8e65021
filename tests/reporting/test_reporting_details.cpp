#include "ReportingStatements.h"
#include <QTest>
class TestReportingdetails : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_MAIN(TestReportingdetails)
#include "test_reporting_details.moc"
