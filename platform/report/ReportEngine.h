#pragma once
#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>

class QTextDocument;

namespace vreport {

// The rows one data set of a report offers the engine: a cursor with the current row's
// texts. Moving a master moves its details (the database layer re-reads them).
class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    // True when there are no rows or the cursor has passed the last one.
    virtual bool eof() const = 0;
    // The current row's text of a field; empty without a current row or such a field.
    virtual QString text(const QString &field) const = 0;
    // Makes the row of that number (the first is 0) the current one; the number is one
    // the rows have. A page is laid out again from the row it starts at.
    virtual void moveTo(int row) = 0;
};

// Lays a report out into a page model:
// - the column header band at the top of every page (page number and date filled in),
//   the page footer at the bottom of every page, the last one included;
// - for each row of the main data set its detail band, then its sections in order
//   (child bands; sub-details with their header, printed even without rows, and a line
//   band per row, each optionally followed by a child band);
// - a field that wraps grows its band to every line of its text (measured and drawn by
//   one routine, CellText); other texts print one line, cut at their cell;
// - a band that does not fit goes to the next page; a band kept with the previous one
//   takes that one along when it is not at the top of its page; a band taller than a
//   page continues over the following pages, its texts broken between lines;
// - a sub-detail's lines that continue on a new page print its header band there first;
//   its first line stays with its header, a line's child band with its line.
// A main data set without rows gives one page with the header and the footer. A layout
// whose header and footer leave no room between them raises vandrel::Error.
//
// The model finds the pages by laying the report out once, noting where each page starts
// (the main row being placed when the page began, and where on its page that row began),
// and lays a page out again from there when it is drawn. Nothing placed after a main row
// begins moves what was placed before it (a band only takes the band placed just before
// it along, within the row), so a page laid out again is the page found.
class ReportEngine {
public:
    using RichTextReader = std::function<void(const QString &source, QTextDocument &target)>;

    explicit ReportEngine(const ReportLayout &layout);

    // The rows of each data set the layout names; a missing data set prints no rows.
    void setRows(const QString &dataSet, ReportRows *rows);
    // The date the header prints (default: today).
    void setDate(const QDate &date);
    // Reads rich-text fields (RTF) into a document; without a reader they print as text.
    void setRichTextReader(RichTextReader reader);

    // Called after each part of the layout (a slice of pages found, a page laid out):
    // raises to stop it, e.g. when a detail's re-read failed.
    void setRowsCheck(std::function<void()> check);

    // The report's pages (see PageModel: they are found and laid out as they are asked
    // for). The model draws from the rows: they must live as long as it; rowsOwner, when
    // given, is kept by the model for that. The layout, date and reader are copied.
    PageModel run(std::shared_ptr<const void> rowsOwner = {});

private:
    struct Placed;
    struct Pending;
    struct RowStart;
    class Run;
    class Pages;

    const ReportLayout &m_layout;
    QHash<QString, ReportRows *> m_rows;
    QDate m_date;
    RichTextReader m_richTextReader;
    std::function<void()> m_rowsCheck;
};

} // namespace vreport
