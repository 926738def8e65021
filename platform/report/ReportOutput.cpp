#include "report/ReportOutput.h"
#include "report/PageModel.h"

#include "core/Errors.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vreport {

void setUpReportPage(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
}

namespace {

int drawPages(const PageModel &pages, QPagedPaintDevice &device, QPainter &painter, double dpi, int from, int to,
              const PageListener &beforePage = {})
{
    const int total = to - from + 1;
    int drawn = 0;
    for (int page = from; page <= to; ++page) {
        if (beforePage && !beforePage(drawn + 1, total))
            break;
        if (page > from)
            device.newPage();
        pages.paintPage(painter, page, dpi);
        ++drawn;
    }
    return drawn;
}

} // namespace

void writePdf(const PageModel &pages, const QString &fileName, int resolution)
{
    {
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly))
            throw vandrel::Error(QStringLiteral("Cannot write %1: %2").arg(fileName, probe.errorString()));
    }
    QPdfWriter writer(fileName);
    writer.setResolution(resolution);
    setUpReportPage(writer);
    QPainter painter;
    if (!painter.begin(&writer))
        throw vandrel::Error(QStringLiteral("Cannot write %1.").arg(fileName));
    drawPages(pages, writer, painter, resolution, 0, pages.pageCount() - 1);
    painter.end();
}

int printPages(const PageModel &pages, QPrinter &printer, const PageListener &beforePage)
{
    setUpReportPage(printer);
    int from = 0;
    int to = pages.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(0, printer.fromPage() - 1);
        to = std::min(to, printer.toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw vandrel::Error(QStringLiteral("The printer could not be started."));
    const int drawn = drawPages(pages, printer, painter, printer.resolution(), from, to, beforePage);
    if (drawn == 0)
        printer.abort(); // stopped before the first page: no empty sheet
    painter.end();
    return drawn;
}

} // namespace vreport
