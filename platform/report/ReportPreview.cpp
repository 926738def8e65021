#include "report/ReportPreview.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"

#include "pictures/Pictures.h"
#include "widgets/PrintProgressWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

namespace vreport {

namespace {
// How long one slice of finding pages keeps the event loop waiting.
constexpr int kLayoutSliceMs = 20;
// How soon a slice left because the rows were busy is tried again.
constexpr int kRowsBusyRetryMs = 50;
} // namespace

// Paints one page of the model at a zoom factor; only what is visible is drawn.
class PageView : public QWidget {
public:
    PageView(const PageModel &pages, QWidget *parent) : QWidget(parent), m_pages(pages)
    {
        setObjectName(QStringLiteral("PreviewPage"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resizeToZoom();
    }
    int page() const { return m_page; }
    void setPage(int page)
    {
        m_page = page;
        update();
    }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom)
    {
        m_zoom = std::clamp(zoom, 0.25, 4.0);
        resizeToZoom();
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.setClipRect(event->rect());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_pages.paintPage(painter, m_page, PageGeometry::kDotsPerInch * m_zoom);
    }

private:
    void resizeToZoom()
    {
        setFixedSize(int(PageGeometry::kPageWidth * m_zoom), int(PageGeometry::kPageHeight * m_zoom));
    }
    const PageModel &m_pages;
    int m_page = 0;
    double m_zoom = 1.0;
};

ReportPreview::ReportPreview(PageModel pages, const QString &title, std::shared_ptr<void> owned, QWidget *parent)
    : QWidget(parent, Qt::Window), m_owned(std::move(owned)), m_pages(std::move(pages))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    auto add = [this](const QString &name, const QString &text, const QKeySequence &key, void (ReportPreview::*slot)(),
                      std::optional<vandrel::Role> role = std::nullopt) {
        QAction *action = m_toolBar->addAction(text, this, slot);
        if (role)
            action->setIcon(vandrel::icon(*role));
        action->setObjectName(name);
        action->setShortcut(key);
        return action;
    };
    add(QStringLiteral("FirstPage"), tr("First Page"), QKeySequence(Qt::Key_Home), &ReportPreview::firstPage, vandrel::Role::First);
    add(QStringLiteral("PriorPage"), tr("Prior Page"), QKeySequence(Qt::Key_PageUp), &ReportPreview::priorPage, vandrel::Role::PriorPage);
    add(QStringLiteral("NextPage"), tr("Next Page"), QKeySequence(Qt::Key_PageDown), &ReportPreview::nextPage, vandrel::Role::NextPage);
    add(QStringLiteral("LastPage"), tr("Last Page"), QKeySequence(Qt::Key_End), &ReportPreview::lastPage, vandrel::Role::Last);
    m_toolBar->addSeparator();
    add(QStringLiteral("ZoomIn"), tr("Zoom In"), QKeySequence::ZoomIn, &ReportPreview::zoomIn);
    add(QStringLiteral("ZoomOut"), tr("Zoom Out"), QKeySequence::ZoomOut, &ReportPreview::zoomOut);
    m_toolBar->addSeparator();
    add(QStringLiteral("Print"), tr("Print..."), QKeySequence::Print, &ReportPreview::print, vandrel::Role::Print);
    QAction *close = m_toolBar->addAction(tr("Close"), this, &QWidget::close);
    close->setObjectName(QStringLiteral("ClosePreview"));
    close->setIcon(vandrel::icon(vandrel::Role::Close));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setWindowIcon(vandrel::icon(vandrel::Role::Preview));

    m_view = new PageView(m_pages, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setWidget(m_view);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PreviewStatus"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);
    resize(int(PageGeometry::kPageWidth) + 60, 900);

    // The pages are found a slice at a time, each short enough that the window stays
    // responsive, until all are known.
    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setSingleShot(true);
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, &ReportPreview::layOutSlice);
    // The rows of the first page now (a few rows at a time), so that the window opens on
    // its first page and an error in them reaches the caller; the rest in the slices. A
    // page is painted only once found: painting reads nothing from the rows beneath.
    while (m_pages.pagesLaidOut() == 0 && !m_pages.layOutMore(QDeadlineTimer(0))) {
    }
    if (!m_pages.isComplete())
        m_layoutTimer->start();
    updateStatus();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::currentPage() const { return m_view->page(); }
int ReportPreview::pageCount() const { return m_pages.pageCount(); }

void ReportPreview::showPage(int index)
{
    // Only among the pages known: the others are found by the slices (or by lastPage).
    if (m_pages.pagesLaidOut() == 0)
        return;
    m_view->setPage(std::clamp(index, 0, m_pages.pagesLaidOut() - 1));
    updateStatus();
}

void ReportPreview::setRowsHold(std::function<std::shared_ptr<void>()> hold)
{
    m_rowsHold = std::move(hold);
}

void ReportPreview::layOutSlice()
{
    const std::shared_ptr<void> rows = m_rowsHold ? m_rowsHold() : nullptr;
    if (m_rowsHold && !rows) {
        m_layoutTimer->start(kRowsBusyRetryMs);
        return;
    }
    bool complete = true;
    try {
        complete = m_pages.layOutMore(QDeadlineTimer(kLayoutSliceMs));
    } catch (...) {
        updateStatus(); // the pages found are all there will be; the caller shows the error
        throw;
    }
    updateStatus();
    if (!complete)
        m_layoutTimer->start(0);
}

void ReportPreview::firstPage() { showPage(0); }
void ReportPreview::priorPage() { showPage(currentPage() - 1); }
void ReportPreview::nextPage() { showPage(currentPage() + 1); }
void ReportPreview::lastPage()
{
    if (findAllPages())
        showPage(m_pages.pagesLaidOut() - 1);
}
void ReportPreview::zoomIn() { m_view->setZoom(m_view->zoom() * 1.25); }
void ReportPreview::zoomOut() { m_view->setZoom(m_view->zoom() / 1.25); }

void ReportPreview::print()
{
    // The dialog offers every page: they are found first.
    if (!findAllPages())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_pages.pagesLaidOut()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printWithProgress(printer);
}

bool ReportPreview::findAllPages()
{
    if (m_pages.isComplete())
        return true;
    // The slices between events go on here, with a window that says how far they are and
    // can stop them; the preview repaints and the other windows answer meanwhile.
    m_layoutTimer->stop();
    const QPointer<ReportPreview> self(this);
    const QPointer<QProgressDialog> wait(new QProgressDialog(this));
    wait->setObjectName(QStringLiteral("CountingPages"));
    wait->setWindowTitle(windowTitle());
    wait->setWindowModality(Qt::WindowModal);
    wait->setCancelButtonText(tr("Cancel"));
    wait->setRange(0, 0);
    wait->setMinimumDuration(0);
    wait->setAutoClose(false);
    wait->setAutoReset(false);
    const auto say = [this, &wait] {
        wait->setLabelText(tr("Counting the pages: %1 so far.").arg(m_pages.pagesLaidOut()));
    };
    say();
    wait->show();
    bool complete = false;
    try {
        while (!complete) {
            complete = m_pages.layOutMore(QDeadlineTimer(kLayoutSliceMs));
            updateStatus();
            if (complete)
                break;
            say();
            QCoreApplication::processEvents();
            if (!self || !wait || wait->wasCanceled())
                break;
        }
    } catch (...) {
        delete wait.data();
        if (self)
            updateStatus(); // the pages found are all there will be; the caller shows the error
        throw;
    }
    delete wait.data();
    if (!self)
        return false;
    if (!complete)
        m_layoutTimer->start(); // stopped: the rest are found between events as before
    return complete;
}

int ReportPreview::printWithProgress(QPrinter &printer)
{
    // The pages not yet found, before the first is printed.
    if (!findAllPages())
        return 0;
    // The window takes events between pages; it is the preview's child, so should the
    // preview go meanwhile, the print stops there.
    const QPointer<vandrel::PrintProgressWindow> progress(new vandrel::PrintProgressWindow(windowTitle(), this));
    progress->show();
    QCoreApplication::processEvents(); // painted before the first page is drawn
    int printed = 0;
    try {
        printed = printPages(m_pages, printer,
                             [&progress](int page, int total) { return progress && progress->startPage(page, total); });
    } catch (...) {
        delete progress.data();
        throw;
    }
    delete progress.data();
    return printed;
}

void ReportPreview::updateStatus()
{
    if (m_pages.isComplete())
        m_status->setText(tr("Page %1 of %2").arg(currentPage() + 1).arg(m_pages.pagesLaidOut()));
    else
        m_status->setText(tr("Page %1 of at least %2").arg(currentPage() + 1).arg(m_pages.pagesLaidOut()));
}

} // namespace vreport

#include "moc_ReportPreview.cpp"
