#include <QtTest>
class TestExcelExport : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestExcelExport)
#include "test_excel_export.moc"
