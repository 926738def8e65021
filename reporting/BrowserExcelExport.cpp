#include "BrowserExcelExport.h"

#include "StatusPanel.h"

#include "db/DataSet.h"
#include "export/ExcelObject.h"
#include "exportform/ExportOutcome.h"
#include "widgets/WaitCursor.h"

#include <QWidget>

namespace reporting {

namespace {
// Panel 0's picture after an export, whether it succeeded or failed.
constexpr int AfterExportImage = 1;
} // namespace

BrowserExcelExport::BrowserExcelExport(QWidget *window, vdb::Session *session, StatusPanel *status)
    : m_window(window), m_session(session), m_status(status)
{
}

BrowserExcelExport::~BrowserExcelExport() = default;

void BrowserExcelExport::run(vdb::DataSet *dataSet, const QString &title, const QList<QWidget *> &controls)
{
    for (QWidget *control : controls)
        control->setEnabled(false);
    m_status->setImage(-1);

    std::optional<vandrel::ExportFailure> failure;
    {
        const vandrel::WaitCursor waiting; // while the rows are written; gone before any message
        m_excelObject = std::make_unique<vandrel::TExcelObject>(vandrel::WorksheetHost::ReportingBrowser);
        // Every field takes part and every row is written.
        const QList<bool> everyField(dataSet->fieldCount(), true);
        failure = m_excelObject->Run(m_session, dataSet, [this](const QString &text) { m_status->setText(text); },
                                     title, everyField, -1);
    }

    if (failure)
        vandrel::showExportFailure(m_window, *failure);
    m_status->setImage(AfterExportImage);
    for (QWidget *control : controls)
        control->setEnabled(true);
    if (!failure)
        vandrel::openExportedWorkbook(m_window, *m_excelObject);
}

} // namespace reporting
