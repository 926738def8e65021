#pragma once
#include "report/PageModel.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;
class QTimer;
class QToolBar;

namespace vreport {

class PageView;

// The preview of a report: one page at a time, painted on demand from the page model
// (nothing is rendered ahead), with page navigation, zoom and printing. It shows its first
// page at once and finds the others in slices between events, so that a long report
// does not freeze the window; meanwhile the status says how many pages are known so far
// ("Page 1 of at least 40"), and going to the last page or printing finds the rest first,
// with a window that shows how far that is and can stop it.
// Modeless and deleted on close; it owns its pages and whatever the report needs to live
// as long as it (the owner handed in), so several previews can be open and closed in any
// order.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    ReportPreview(PageModel pages, const QString &title, std::shared_ptr<void> owned = {},
                  QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Reading rows may wait for another thread (another report's statement on the same
    // session): `hold` gives a hold on what the rows are read through, or null when that
    // would wait; a slice of finding pages without one is tried again a little later.
    void setRowsHold(std::function<std::shared_ptr<void>()> hold);

    int currentPage() const; // 0-based
    int pageCount() const;   // every page (finds the rest first)
    void showPage(int index);
    const PageModel &pages() const { return m_pages; }
    // Prints on a printer set up by the caller while a progress window ("PrintProgress")
    // shows the page printing of how many; its Cancel stops the print after the page being
    // printed. The pages not yet found are found first (see findAllPages); cancelled there,
    // nothing prints. Returns how many pages were printed.
    int printWithProgress(QPrinter &printer);
    // Finds the pages not yet found, in slices between events, while a window
    // ("CountingPages") says how many are known so far and offers Cancel. True once all are
    // found; false when cancelled (the slices then go on in the background as before).
    bool findAllPages();

public slots:
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void print();

private:
    void updateStatus();
    void layOutSlice();

    std::shared_ptr<void> m_owned; // outlives the pages, which draw from it
    std::function<std::shared_ptr<void>()> m_rowsHold;
    PageModel m_pages;
    QTimer *m_layoutTimer = nullptr;
    QToolBar *m_toolBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace vreport
