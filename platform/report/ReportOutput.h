#pragma once
#include <QString>
#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;

namespace vreport {

class PageModel;

// The report page on a device whose page is set up as given: Letter, portrait, in
// full-page mode with no margins of its own (the page model carries its 12.7 mm margins),
// whatever minimum margins the device has.
QPageLayout reportPageLayout(const QPageLayout &deviceLayout);

// Sets a device (a printer in full-page mode) to the report page; raises vandrel::Error
// when the device does not take it, rather than printing on a page of another shape.
void setUpReportPage(QPagedPaintDevice &device);

// Draws every page of a report into a PDF file; raises vandrel::Error when the file cannot
// be written.
void writePdf(const PageModel &pages, const QString &fileName, int resolution = 96);

// Told before each page is drawn: its place among the pages to print (from 1) and how many
// they are; false stops the print before that page (the pages drawn stay).
using PageListener = std::function<bool(int page, int total)>;

// Draws the pages (all, or the printer's page range) on a printer set up by the caller;
// returns how many were drawn. A print to a file that stops before its last page leaves
// no file (a file of that name stays as it was). Raises vandrel::Error when the printer
// cannot start.
int printPages(const PageModel &pages, QPrinter &printer, const PageListener &beforePage = {});

} // namespace vreport
