#include "ReportingStatements.h"
#include <QTest>
class TestReportingwindow : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_MAIN(TestReportingwindow)
#include "test_reporting_window.moc"
