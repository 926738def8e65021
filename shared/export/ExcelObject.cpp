#include "ExcelObject.h"
#include "ExportFiles.h"
#include "ExportValues.h"
#include "db/DataSet.h"
#include "db/ExactNumber.h"
#include "xlsx/XlsxWorkbook.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <exception>
#include <memory>

namespace vandrel {

namespace {

bool takesPart(const QList<bool> &columns, int field)
{
    return field < columns.size() && columns.at(field);
}

vxlsx::CellFormat signColour(double value)
{
    return value < 0 ? vxlsx::CellFormat::Red : vxlsx::CellFormat::Blue;
}

// A numeric cell: a number where every reader gives it back whole, else its digits as
// text (a sheet would round 12345678901234568 or 38 digits).
void writeNumber(vxlsx::Workbook &workbook, int row, int cell, const QVariant &value)
{
    if (const std::optional<double> number = vdb::shortNumber(value)) {
        workbook.writeNumber(row, cell, *number, signColour(*number));
        return;
    }
    const QString digits = vdb::numberText(value);
    workbook.writeString(row, cell, digits, digits.startsWith(u'-') ? vxlsx::CellFormat::Red : vxlsx::CellFormat::Blue);
}

// Closing a workbook writes all of it (the rows compressed into the file, then read back
// to check its end): a second and more for a long sheet, done on a worker thread while the
// host's window answers. The close cannot be stopped halfway: a cancel meanwhile waits for
// it, still answering, and then counts as the export's cancel.
void closeAnswering(vxlsx::Workbook &workbook, const ExportProgress::Yield &yield)
{
    if (!yield) {
        workbook.close();
        return;
    }
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            workbook.close();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    worker->start();
    const auto join = qScopeGuard([&] { worker->wait(); });
    bool cancelled = false;
    do {
        cancelled = !yield() || cancelled;
    } while (!worker->wait(QDeadlineTimer(10)));
    if (failure)
        std::rethrow_exception(failure);
    if (cancelled)
        throw ExportCancelled();
}

} // namespace

TExcelObject::TExcelObject(WorksheetHost host) : m_host(host), m_sheetRowLimit(vxlsx::MaxRows - 1) {}

std::optional<ExportFailure> TExcelObject::Run(vdb::Session *session, vdb::DataSet *dataSet,
                                               ExportProgress::Sink statusBar, const QString &title,
                                               const QList<bool> &columns, int maxRows)
{
    return runExport([&] {
        shareSession(session, dataSet);
        Session = session;
        DataSet = dataSet;
        StatusBar = std::move(statusBar);
        Title = title;
        FillWorksheet(columns, maxRows);
    });
}

void TExcelObject::FillWorksheet(const QList<bool> &columns, int maxRows)
{
    Title = vxlsx::sheetNameFor(Title);
    m_rowsWritten = 0;
    m_notice.clear();
    m_fileName = reserveWorkbookFile(m_folder.isEmpty() ? exportFolder() : m_folder, Title,
                                     QDateTime::currentDateTime());
    try {
        vxlsx::Workbook workbook(m_fileName);
        writeSheet(workbook, columns, maxRows);
        closeAnswering(workbook, Yield);
    } catch (...) {
        QFile::remove(m_fileName);
        throw;
    }
    DataSet->first();
}

void TExcelObject::writeSheet(vxlsx::Workbook &workbook, const QList<bool> &columns, int maxRows)
{
    workbook.addWorksheet(Title);
    vxlsx::PageSetup page;
    page.printGridlines = true;
    page.landscape = true;
    page.header = QStringLiteral("&C&B &A");
    page.footer = QStringLiteral("&LDate:&D &T&CPage:&P of &N");
    if (m_host == WorksheetHost::ExportDialog)
        page.repeatFirstRow = page.repeatLastRow = 0;
    workbook.setPageSetup(page);

    vdb::DataSet &ds = *DataSet;
    const int fields = ds.fieldCount();
    int cell = 0;
    for (int f = 0; f < fields; ++f)
        if (takesPart(columns, f))
            workbook.writeString(0, cell++, ds.fieldDef(f).name, vxlsx::CellFormat::Header);

    // row is the worksheet's 1-based row, as the progress text shows it.
    ExportProgress progress(StatusBar, 2, 1, Yield);
    int row = 2;
    // (row - 1 is the rows written: maxRows + 1 would overflow at the largest maximum.)
    while ((maxRows == -1 || row - 1 <= maxRows) && exportRowAt(ds, row - 2, progress)) {
        if (row - 1 > m_sheetRowLimit) {
            m_notice = QStringLiteral("A worksheet holds %1 rows: only the first %1 rows were written.")
                           .arg(m_sheetRowLimit);
            break;
        }
        cell = 0;
        for (int f = 0; f < fields; ++f) {
            if (takesPart(columns, f))
                writeCell(workbook, row - 1, cell++, row - 2, f);
            progress.fieldVisited();
        }
        ++m_rowsWritten;
        ++row;
        progress.rowDone(row);
    }
    progress.finish();
}

void TExcelObject::writeCell(vxlsx::Workbook &workbook, int row, int cell, int record, int field)
{
    using vdb::FieldType;
    using vxlsx::CellFormat;
    const vdb::DataSet &ds = *DataSet;
    if (ds.isNull(record, field))
        return; // an empty cell, never 0
    switch (ds.fieldDef(field).type) {
    case FieldType::String:
    case FieldType::RowId:
    case FieldType::LongText:
        workbook.writeString(row, cell, ds.text(record, field), CellFormat::Black);
        break;
    case FieldType::Integer:
    case FieldType::Float:
        writeNumber(workbook, row, cell, ds.value(record, field));
        break;
    case FieldType::Date: {
        // A database date has no time zone: its parts as fetched go to the sheet. A local
        // QDateTime per cell would look the zone up each time, a file check per cell.
        QDate date;
        QTime time;
        if (vdb::DateParts parts; ds.storedDate(record, field, parts)) {
            date = QDate(parts.year, parts.month, parts.day);
            time = QTime(parts.hour, parts.minute, parts.second);
        } else {
            const QDateTime value = ds.dateTime(record, field); // an edited cell
            date = value.date();
            time = value.time();
        }
        // Worksheet dates start in 1900; earlier ones are kept as text.
        if (date.year() < 1900)
            workbook.writeString(row, cell,
                                 date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ')
                                     + time.toString(QStringLiteral("HH:mm:ss")),
                                 CellFormat::Green);
        else
            workbook.writeDateTime(row, cell, date, time, CellFormat::DateTime);
        break;
    }
    case FieldType::Blob:
        workbook.writeString(row, cell, ds.text(record, field), CellFormat::Black); // as the grid shows it
        break;
    }
}

} // namespace vandrel
