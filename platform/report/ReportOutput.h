#pragma once
#include <QString>
#include <functional>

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

// Told before each page is drawn: its place among the pages to print (from 1) and how many
// they are; false stops the print before that page (the pages drawn stay).
using PageListener = std::function<bool(int page, int total)>;

// Draws the pages (all, or the printer's page range) on a printer set up by the caller;
// returns how many were drawn. Raises vandrel::Error when the printer cannot start.
int printPages(const PageModel &pages, QPrinter &printer, const PageListener &beforePage = {});

} // namespace vreport
