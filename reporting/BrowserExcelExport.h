#pragma once
#include <QList>
#include <QString>
#include <memory>

class QWidget;
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class TExcelObject;
}

namespace reporting {

class StatusPanel;

// Pictures of the Excel buttons of both navigators, enabled and disabled.
constexpr int ExcelEnabledImage = 10;
constexpr int ExcelDisabledImage = 11;

// The browser's worksheet export behind its two Excel buttons: every field and every row
// of an open data set into a new workbook, named after a title, with the progress in
// panel 0 of the status bar; then the workbook opened with the desktop's application.
// Failures are reported here (their sound and message); nothing raises.
class BrowserExcelExport {
public:
    BrowserExcelExport(QWidget *window, vdb::Session *session, StatusPanel *status);
    ~BrowserExcelExport();

    // controls: the grid and the navigator of the data set, disabled while it is walked
    // so that they do not follow every exported row.
    void run(vdb::DataSet *dataSet, const QString &title, const QList<QWidget *> &controls);

    // The export object of the last export (null before the first).
    vandrel::TExcelObject *ExcelObject() const { return m_excelObject.get(); }

private:
    QWidget *m_window;
    vdb::Session *m_session;
    StatusPanel *m_status;
    std::unique_ptr<vandrel::TExcelObject> m_excelObject;
};

} // namespace reporting
