#include "report/ReportOutput.h"
#include "report/PageModel.h"

#include "core/Errors.h"
#include "core/PartFiles.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vreport {

QPageLayout reportPageLayout(const QPageLayout &deviceLayout)
{
    // Full-page mode: the margins are the report's own, not checked against the minimum
    // margins of the device (a printer driver's), which would refuse zero margins.
    QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter, deviceLayout.minimumMargins());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void setUpReportPage(QPagedPaintDevice &device)
{
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    const QPageLayout wanted = reportPageLayout(device.pageLayout());
    const QPageLayout taken = device.pageLayout();
    if (!device.setPageLayout(wanted) || device.pageLayout().orientation() != QPageLayout::Portrait
        || !device.pageLayout().pageSize().isEquivalentTo(wanted.pageSize()))
        throw vandrel::Error(QStringLiteral("The report cannot be printed: the printer does not take its page "
                                            "(Letter, portrait, %1 by %2 mm) as it is set up now (%3, %4).")
                                 .arg(215.9)
                                 .arg(279.4)
                                 .arg(taken.pageSize().name(),
                                      taken.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                                    : QStringLiteral("portrait")));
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

namespace {

// A print to a file is written to a file of its own beside it, which takes the chosen
// name once every page is drawn: a print stopped part-way leaves no file of some of the
// pages under that name (nor removes a file that stood there). The file printed has the
// mode of a new file, or keeps the mode of the file it replaces.
class PrintFile {
public:
    explicit PrintFile(QPrinter &printer) : m_printer(printer), m_target(printer.outputFileName())
    {
        if (m_target.isEmpty())
            return;
        m_part = vandrel::createPartFile(m_target);
        m_printer.setOutputFileName(m_part);
    }
    ~PrintFile()
    {
        if (m_target.isEmpty())
            return;
        m_printer.setOutputFileName(m_target);
        if (!m_kept)
            QFile::remove(m_part);
    }
    // The print is whole: the file takes its name.
    void keep()
    {
        if (m_target.isEmpty())
            return;
        vandrel::replaceWithPart(m_part, m_target);
        m_kept = true;
    }

private:
    QPrinter &m_printer;
    const QString m_target;
    QString m_part;
    bool m_kept = false;
};

} // namespace

int printPages(const PageModel &pages, QPrinter &printer, const PageListener &beforePage)
{
    setUpReportPage(printer);
    PrintFile file(printer);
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
    if (drawn == to - from + 1)
        file.keep();
    return drawn;
}

} // namespace vreport
