#pragma once
#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace vreport {

class PageModel;

// Sets a device to the report page: Letter, portrait, no margins of its own (the page
// model carries its 12.7 mm margins).
void setUpReportPage(QPagedPaintDevice &device);

// Draws every page of a report into a PDF file; raises vandrel::Error when the file cannot
// be written.
void writePdf(const PageModel &pages, const QString &fileName, int resolution = 96);

// Draws the pages (all, or the printer's page range) on a printer set up by the caller.
void printPages(const PageModel &pages, QPrinter &printer);

} // namespace vreport
