/*
 * Runs the report runner's skinned, frameless window. It connects a session from the command-line
 * logon and fills a list from the report query, sorted by one fixed comparison. It runs the
 * selected row through reportAtPosition and the runner, using the row's position. Each run yields
 * a ReportOpening, and the window keeps weak pointers to those and to the previews they show,
 * pruning dead ones on each run and deleting live ones on destruction. The window is moved by
 * dragging its body, and the drag starts only once the cursor passes a small tolerance.
 */
#include "ReportListForm.h"
#include "ReportOpening.h"
#include "ReportCatalog.h"
#include "ReportStatements.h"

#include "apperror/ApplicationErrors.h"
#include "pictures/Pictures.h"
#include "shell/HandCursor.h"
#include "shell/ProgramCommandLine.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "widgets/ShapeButton.h"

#include <QBitmap>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace reports {

namespace {

// Pixels, measured as a Manhattan length, that the window must be pulled before a press becomes a
// drag, so a plain click never nudges it.
constexpr int kDragTolerance = 5;

} // namespace

std::optional<vdb::LogonValues> logonOf(const vandrel::ProgramCommandLine &commandLine)
{
    // No logon flag means no values at all, so FormCreate starts without connecting.
    if (!commandLine.hasLogon)
        return std::nullopt;
    return vdb::LogonValues{commandLine.username, commandLine.password, commandLine.database};
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_skin(QStringLiteral(":/reports/RundockSkin.png")),
      m_runner(nullptr)
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(490, 462);
    // The skin shapes the window: its transparent corners are not part of it.
    if (!m_skin.isNull())
        setMask(m_skin.mask());

    Session = new vdb::Session(this);
    Session->setObjectName(QStringLiteral("Session"));
    Session->setThreadSafe(true);
    // The runner is set here because it needs the session, which exists only from the line above.
    m_runner = ReportRunner(Session);
    setWindowIcon(vandrel::icon(vandrel::Role::ReportRunner));
    m_rowIcon = vandrel::icon(vandrel::Role::Report);

    fcLabel1 = new QLabel(QStringLiteral("Rundock"), this);
    fcLabel1->setObjectName(QStringLiteral("fcLabel1"));
    QFont titleFont = fcLabel1->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    fcLabel1->setFont(titleFont);
    // Silver raised text with a red shadow.
    fcLabel1->setStyleSheet(QStringLiteral("color: silver;"));
    auto *shadow = new QGraphicsDropShadowEffect(fcLabel1);
    shadow->setColor(Qt::red);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(0);
    fcLabel1->setGraphicsEffect(shadow);
    fcLabel1->adjustSize();
    // Centred using the fixed width set at the start, which is why setFixedSize has to come before
    // this.
    fcLabel1->move((width() - fcLabel1->width()) / 2, 18);

    fcImager1 = new QLabel(this);
    fcImager1->setObjectName(QStringLiteral("fcImager1"));
    fcImager1->setGeometry(24, 14, 32, 32);
    // The logo, in grey scale.
    fcImager1->setPixmap(QPixmap::fromImage(vandrel::picture(vandrel::Role::ReportRunner, 32).toImage().convertToFormat(QImage::Format_Grayscale8)));

    CloseBtn = new QToolButton(this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setIcon(vandrel::icon(vandrel::Role::Close));
    CloseBtn->setIconSize(QSize(16, 16));
    CloseBtn->setToolTip(tr("Close"));
    CloseBtn->setAutoRaise(true);
    // Placed 12 pixels in from the right edge of the 490-wide window.
    CloseBtn->setGeometry(width() - 19 - 12, 10, 19, 19);
    connect(CloseBtn, &QToolButton::clicked, this, [this] { CloseBtnClick(); });

    dbsetReports = new vdb::DataSet(this);
    dbsetReports->setObjectName(QStringLiteral("dbsetReports"));
    dbsetReports->setSession(Session);
    dbsetReports->setQueryAllRecords(true);
    dbsetReports->setReadOnly(true);
    dbsetReports->setSql(reportListSql());

    createList();

    fcImageBtn2 = new QToolButton(this);
    fcImageBtn2->setObjectName(QStringLiteral("fcImageBtn2"));
    fcImageBtn2->setText(tr("Run"));
    // Hidden and disabled, yet wired to the same run action as the visible button and the double
    // click.
    fcImageBtn2->setVisible(false);
    fcImageBtn2->setEnabled(false);
    connect(fcImageBtn2, &QToolButton::clicked, this, vandrel::guarded([this](auto &&...) { fcImageBtn2Click(); }));

    fcShapeBtn1 = new vandrel::ShapeButton(this);
    fcShapeBtn1->setObjectName(QStringLiteral("fcShapeBtn1"));
    fcShapeBtn1->setText(tr("Run Report"));
    fcShapeBtn1->setShape(vandrel::ShapeButton::Shape::RoundRect);
    fcShapeBtn1->setColor(QColor(0xc0, 0xc0, 0xc0));
    fcShapeBtn1->setGeometry((width() - 120) / 2, 412, 120, 30);
    // A failed run reaches the standard error box; the list stays usable.
    connect(fcShapeBtn1, &vandrel::ShapeButton::clicked, this, vandrel::guarded([this](auto &&...) { fcImageBtn2Click(); }));
}

TForm1::~TForm1()
{
    // A report still opening breaks its statement while the session is still here.
    for (const QPointer<ReportOpening> &opening : std::as_const(m_openings)) {
        if (opening)
            delete opening.data();
    }
    // Previews own their pages; close those still open with their runner's window.
    for (const QPointer<QWidget> &preview : std::as_const(m_previews)) {
        if (preview)
            delete preview.data();
    }
}

void TForm1::createList()
{
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(1);
    ListView1->setHeaderLabels({QStringLiteral("Report Name")});
    ListView1->setColumnWidth(0, 245);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSortingEnabled(false); // rows are put in their order by one fixed comparison
    ListView1->setMouseTracking(true);
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->setGeometry((width() - 249) / 2, 60, 249, 339);
    QPalette palette = ListView1->palette();
    palette.setColor(QPalette::Base, QColor(0x00, 0x00, 0xff));
    palette.setColor(QPalette::Text, Qt::black);
    ListView1->setPalette(palette);
    QFont font = ListView1->font();
    font.setBold(true);
    ListView1->setFont(font);
    ListView1->viewport()->setCursor(vandrel::handCursor());
    connect(ListView1, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *item) { hoverItem(item); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, vandrel::guarded([this](auto &&...) { fcImageBtn2Click(); }));
    m_list = ListView1;
}

void TForm1::hoverItem(QTreeWidgetItem *item)
{
    if (m_hovered == item)
        return;
    QFont font = ListView1->font();
    // Only an item still in the list gets its plain font back.
    if (m_hovered && ListView1->indexOfTopLevelItem(m_hovered) >= 0)
        m_hovered->setFont(0, font);
    m_hovered = item;
    if (item) {
        font.setUnderline(true);
        item->setFont(0, font);
    }
}

bool TForm1::FormCreate(const std::optional<vdb::LogonValues> &logon)
{
    // A missing user name or password counts as no logon; returning true keeps the program running
    // with an empty list.
    if (!logon || logon->username.isEmpty() || logon->password.isEmpty())
        return true; // nothing to connect with: an empty list, no logon dialog
    Session->setLogon(*logon);
    try {
        // A refused connection is shown through the standard error handling; the session's state,
        // not the exception, then decides whether to carry on.
        Session->connect();
    } catch (...) {
        vandrel::handleCurrentException();
    }
    if (!Session->isConnected())
        return false;
    try {
        // A failure while listing is shown but does not end the program.
        BuildReportList();
    } catch (...) {
        vandrel::handleCurrentException();
    }
    return true;
}

void TForm1::BuildReportList()
{
    // Reset before the clear so hoverItem never compares against or restyles an item the clear
    // deletes.
    m_hovered = nullptr;
    ListView1->clear();
    dbsetReports->close();
    dbsetReports->open();
    QStringList names;
    const int column = dbsetReports->fieldIndex(QStringLiteral("REPORT_NAME"));
    for (int row = 0; row < dbsetReports->recordCount(); ++row)
        names << dbsetReports->text(row, column);
    // One fixed comparison (not the locale's), so positions are the same on every machine.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Rows are added in sorted order, so each row's index is its catalog position; the stable sort
    // keeps names equal but for case in their query order.
    for (const QString &name : std::as_const(names)) {
        auto *item = new QTreeWidgetItem(ListView1, {name});
        item->setIcon(0, m_rowIcon);
    }
}

void TForm1::fcImageBtn2Click()
{
    QTreeWidgetItem *item = ListView1->currentItem();
    // A current item that is not selected does not run, so the Run actions act only on a visible
    // selection.
    if (!item || !item->isSelected())
        return;
    const ReportEntry *entry = reportAtPosition(ListView1->indexOfTopLevelItem(item));
    if (!entry)
        return;
    // Dropping entries whose objects are gone keeps both lists from growing over many runs.
    m_previews.removeAll(nullptr);
    m_openings.removeAll(nullptr);
    ReportOpening *opening = m_runner.preview(*entry, this);
    // Previews are recorded only once shown, so openPreviews and the destructor see just those.
    connect(opening, &ReportOpening::shown, this, [this](QWidget *preview) { m_previews << preview; });
    m_openings << opening;
}

QList<QWidget *> TForm1::openPreviews() const
{
    QList<QWidget *> open;
    for (const QPointer<QWidget> &preview : m_previews) {
        if (preview)
            open << preview.data();
    }
    return open;
}

void TForm1::CloseBtnClick()
{
    close();
}

void TForm1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With no skin loaded nothing is painted, and the constructor set no mask either.
    if (!m_skin.isNull())
        painter.drawPixmap(0, 0, m_skin);
}

void TForm1::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->globalPosition().toPoint() - frameGeometry().topLeft();
    m_dragging = false;
    QWidget::mousePressEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressAt && (event->buttons() & Qt::LeftButton)) {
        const QPoint target = event->globalPosition().toPoint() - *m_pressAt;
        // With the press offset kept, a 3 pixel pull leaves the window where it is and a 6 pixel
        // one starts the drag; from then on every move follows the cursor exactly.
        if (m_dragging || (target - pos()).manhattanLength() > kDragTolerance) {
            m_dragging = true;
            move(target);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void TForm1::mouseReleaseEvent(QMouseEvent *event)
{
    // Clearing the offset ends the drag, so moves without a new left press do nothing.
    m_pressAt.reset();
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace reports

#include "moc_ReportListForm.cpp"
