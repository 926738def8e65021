/*
 * Runs the export dialog. It lists the host data set's fields with check boxes, and its Excel and
 * SQL buttons each pass through prepareExport, run an export object whose Yield is
 * letTheWindowAnswer, and then call finishExport. While an export runs, Cancel, Escape, the close
 * box, the host's statement starting and the data set closing or reopening only set
 * m_stopRequested, which the next Yield returns as false. The column list is refilled whenever the
 * data set's field names differ from the listed ones. That check runs when the data set reopens in
 * the dialog's thread, when the host's statement ends, and before each export. Errors raised by a
 * button's work go to the host's handler or to a message box.
 */
#include "ExportForm.h"
#include "widgets/WindowPlacement.h"
#include "ExportOutcome.h"
#include "ui_ExportForm.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "pictures/PictureLists.h"
#include "shell/HandCursor.h"
#include "sqlthread/SQLThread.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace vandrel {

namespace {

const QString NoDataText = QStringLiteral("No Data to Export.");
const QString NoColumnText = QStringLiteral("No column is checked: check the columns to export.");

// The column list's type text and picture number by field type (-1: no picture).
struct TypeEntry {
    QString text;
    int picture;
};

// Picture numbers index the ExportFields picture list; long texts and bytes fall through to an
// empty type text and no picture.
TypeEntry typeEntry(vdb::FieldType type)
{
    switch (type) {
    case vdb::FieldType::String:
    case vdb::FieldType::RowId:
        return {QStringLiteral("VarChar2"), 1};
    case vdb::FieldType::Integer:
    case vdb::FieldType::Float:
        return {QStringLiteral("Number"), 0};
    case vdb::FieldType::Date:
        return {QStringLiteral("Date"), 2};
    case vdb::FieldType::LongText:
    case vdb::FieldType::Blob:
        break;
    }
    return {QString(), -1};
}

// The maximum typed: -1 when empty; raises the conversion error for anything but a
// whole number.
int maximumOf(const QString &typed)
{
    // Empty means no limit; a number with spaces around it is trimmed, but a text of spaces alone
    // is not empty, and it fails the conversion and raises.
    if (typed.isEmpty())
        return -1;
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(typed));
    return value;
}

} // namespace

// Only std::exception and its descendants are caught; the host's handleError, when set, replaces
// the message box.
template <typename F>
void TfrmExport::handled(F &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        if (m_host.handleError)
            m_host.handleError(error);
        else
            showErrorMessage(this, QString::fromUtf8(error.what()));
    }
}

TfrmExport::TfrmExport(ExportHost host, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmExport>()), m_host(std::move(host))
{
    ui->setupUi(this);
    // The dialog keeps the size set in its form and cannot be resized.
    setFixedSize(size());
    vandrel::placeWindow(this); // centred on the screen

    QTreeWidget *list = ui->ListView1;
    list->setColumnWidth(0, 275);
    list->setColumnWidth(1, 100);
    list->header()->setSectionsClickable(true);
    list->setMouseTracking(true);
    list->viewport()->setCursor(handCursor());
    // Grid lines between the entries.
    list->setStyleSheet(QStringLiteral("QTreeWidget::item { border-bottom: 1px solid #d0d0d0; "
                                       "border-right: 1px solid #d0d0d0; }"
                                       "QTreeWidget::item:hover { text-decoration: underline; }"));
    // Any text may be typed; maximumOf checks it only when an export starts.
    ui->edMaxRecords->setValidator(nullptr);

    for (ShapeButton *button : {ui->fcShapeBtn1, ui->fcShapeBtn2, ui->fcShapeBtn3})
        button->setCursor(handCursor());
    ui->fcShapeBtn1->setIcon(icon(Role::ExportExcel));
    ui->fcShapeBtn2->setIcon(icon(Role::Export));
    ui->fcShapeBtn3->setIcon(icon(Role::Close));

    connect(ui->cbSelectAll, &QCheckBox::clicked, this, &TfrmExport::cbSelectAllClick);
    // The box says whether every entry is ticked, however the entries were ticked.
    connect(list, &QTreeWidget::itemChanged, this, [this] {
        // This is recomputed from every entry on each change, so cbSelectAllClick's loop makes it
        // run once per entry.
        const QList<bool> checked = checkedColumns();
        ui->cbSelectAll->setChecked(!checked.isEmpty() && !checked.contains(false));
    });
    connect(list->header(), &QHeaderView::sectionClicked, this, &TfrmExport::ListView1ColumnClick);
    connect(ui->fcShapeBtn1, &QAbstractButton::clicked, this, &TfrmExport::fcShapeBtn1Click);
    connect(ui->fcShapeBtn2, &QAbstractButton::clicked, this, &TfrmExport::fcShapeBtn2Click);
    connect(ui->fcShapeBtn3, &QAbstractButton::clicked, this, &TfrmExport::fcShapeBtn3Click);
    if (m_host.dataSet) {
        // A data set reopened by the window itself (a filter) refills the list at once;
        // one reopened by a query thread is looked at when the host's statement has ended.
        // (Connected directly, so that the test of the thread is made in the one that
        // opened the data set.)
        connect(
            m_host.dataSet, &vdb::DataSet::afterOpen, this,
            [this] {
                // The signal runs in whichever thread emitted it. The list is compared and
                // refilled only when that is the dialog's own thread and no query thread holds the
                // data set; otherwise hostRunningChanged(false) does it later.
                if (QThread::currentThread() == thread() && !TSQLThread::runningOn(m_host.dataSet))
                    refillWhenStale();
            },
            Qt::DirectConnection);
    }
}

TfrmExport::~TfrmExport() = default;

void TfrmExport::ExportSetup(vdb::DataSet *dataSet, QStatusBar *, const QString &title, bool)
{
    ui->edTitle->setText(title);
    // A new opening says nothing of the last export.
    ui->fcStatusBar1->clearMessage();
    ui->fcStatusBar1->setToolTip(QString());
    PopulateList(dataSet);
}

void TfrmExport::PopulateList(vdb::DataSet *dataSet)
{
    QTreeWidget *list = ui->ListView1;
    // The list is hidden and unpainted while it is cleared and filled, so that the entries are not
    // drawn one by one.
    list->setUpdatesEnabled(false);
    list->setVisible(false);
    list->clear();
    // A data set a query thread is opening is not read: the list is filled when the
    // host's statement has ended.
    const bool readable = dataSet && !TSQLThread::runningOn(dataSet) && dataSet->isActive();
    const int fields = readable ? dataSet->fieldCount() : 0;
    for (int f = 0; f < fields; ++f) {
        auto *entry = new QTreeWidgetItem(list);
        entry->setText(0, dataSet->fieldDef(f).name);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(0, Qt::Unchecked);
        const TypeEntry type = typeEntry(dataSet->fieldDef(f).type);
        entry->setText(1, type.text);
        if (type.picture >= 0)
            entry->setIcon(0, listIcon(PictureList::ExportFields, type.picture));
    }
    // The entries start unchecked, and so does the box that says they are all checked.
    ui->cbSelectAll->setChecked(false);
    list->setVisible(true);
    list->setUpdatesEnabled(true);
}

QList<bool> TfrmExport::checkedColumns() const
{
    QList<bool> columns;
    for (int k = 0; k < ui->ListView1->topLevelItemCount(); ++k)
        columns.append(ui->ListView1->topLevelItem(k)->checkState(0) == Qt::Checked);
    return columns;
}

QStringList TfrmExport::listedFields() const
{
    QStringList names;
    for (int k = 0; k < ui->ListView1->topLevelItemCount(); ++k)
        names.append(ui->ListView1->topLevelItem(k)->text(0));
    return names;
}

// Returns true only when it refilled. The same names in the same order count as unchanged, so a
// reopen with the same columns keeps the user's ticks; a missing or closed data set leaves the
// list as it is.
bool TfrmExport::refillWhenStale()
{
    vdb::DataSet *dataSet = m_host.dataSet;
    if (!dataSet || !dataSet->isActive() || dataSet->fieldNames() == listedFields())
        return false;
    PopulateList(dataSet);
    return true;
}

void TfrmExport::cbSelectAllClick()
{
    const Qt::CheckState state = ui->cbSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int k = 0; k < ui->ListView1->topLevelItemCount(); ++k)
        ui->ListView1->topLevelItem(k)->setCheckState(0, state);
}

void TfrmExport::ListView1ColumnClick(int)
{
    // The list keeps the fields' order: a title click sorts nothing.
}

void TfrmExport::hostRunningChanged(bool running)
{
    m_hostRunning = running;
    // During an export the buttons are left for finishExport, which sets them from m_hostRunning
    // as it stands then.
    if (m_exporting) {
        m_stopRequested = m_stopRequested || running; // the host's statement takes the grid
        return;
    }
    ui->fcShapeBtn1->setEnabled(!running);
    ui->fcShapeBtn2->setEnabled(!running);
    if (!running)
        refillWhenStale();
}

bool TfrmExport::prepareExport(int &maxRows, ColumnsNeeded columns)
{
    // The request is refused without a message while the host's statement runs; the buttons are
    // disabled then too.
    if (m_hostRunning || TSQLThread::runningOn(m_host.dataSet))
        return false;
    if (!m_host.dataSet || !m_host.dataSet->isActive()) {
        showPlainMessage(this, NoDataText);
        return false;
    }
    // A refill means the user's ticks belonged to other columns, so the export is refused rather
    // than run on the new list.
    if (refillWhenStale()) {
        showPlainMessage(this, QStringLiteral("The grid shows another statement now: its columns are listed "
                                              "again. Choose the columns to export."));
        return false;
    }
    // maximumOf may raise here. Nothing has been switched off yet, so handled() reports the error
    // and there is nothing to undo.
    maxRows = maximumOf(ui->edMaxRecords->text());
    // A worksheet of no column would be an empty workbook: the user is asked for one.
    if (columns == ColumnsNeeded::Checked && !checkedColumns().contains(true)) {
        showPlainMessage(this, NoColumnText);
        return false;
    }
    // From here on, every state that is set must be undone by finishExport.
    m_waitCursor.emplace();
    if (m_host.setControlsEnabled)
        m_host.setControlsEnabled(false);
    if (m_host.timer)
        m_host.timer->stop();
    m_exporting = true;
    m_stopRequested = false;
    ui->fcShapeBtn1->setEnabled(false);
    ui->fcShapeBtn2->setEnabled(false);
    const auto stop = [this] { m_stopRequested = true; };
    // The connections are kept so that finishExport can remove them; after that, a closing or
    // reopening no longer stops anything.
    m_stopWhenRowsGo = {connect(m_host.dataSet, &vdb::DataSet::afterClose, this, stop),
                        connect(m_host.dataSet, &vdb::DataSet::afterOpen, this, stop)};
    return true;
}

void TfrmExport::finishExport()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_stopWhenRowsGo))
        disconnect(connection);
    m_stopWhenRowsGo.clear();
    m_exporting = false;
    // The host's statement may have started or ended during the export; m_hostRunning holds the
    // latest value.
    ui->fcShapeBtn1->setEnabled(!m_hostRunning);
    ui->fcShapeBtn2->setEnabled(!m_hostRunning);
    m_waitCursor.reset();
    if (m_host.setControlsEnabled)
        m_host.setControlsEnabled(true);
}

bool TfrmExport::letTheWindowAnswer()
{
    // Running the events lets Cancel, Escape and the close box reach their handlers, which set
    // m_stopRequested while m_exporting is true.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_stopRequested;
}

void TfrmExport::reject()
{
    if (m_exporting) {
        m_stopRequested = true;
        return;
    }
    QDialog::reject();
}

void TfrmExport::closeEvent(QCloseEvent *event)
{
    if (m_exporting) {
        m_stopRequested = true;
        // Ignoring the event keeps the window open until the export has stopped at its next turn.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmExport::showStatus(const QString &text)
{
    // Painted by the event loop, which the export gives its turns.
    ui->fcStatusBar1->showMessage(text);
}

void TfrmExport::showFailure(const ExportFailure &failure) { showExportFailure(this, failure); }

void TfrmExport::fcShapeBtn1Click()
{
    handled([this] {
        int maxRows = -1;
        if (!prepareExport(maxRows, ColumnsNeeded::Checked))
            return;
        m_excelObject = std::make_unique<TExcelObject>(WorksheetHost::ExportDialog);
        m_excelObject->Yield = [this] { return letTheWindowAnswer(); };
        const auto failure = m_excelObject->Run(m_host.session, m_host.dataSet,
                                                [this](const QString &text) { showStatus(text); },
                                                ui->edTitle->text(),
                                                checkedColumns(), maxRows);
        // The state is restored before any outcome is shown, so the dialog and the host are usable
        // again when a message appears.
        finishExport();
        // A cancel is reported in the status bar rather than in a message box.
        if (failure && failure->cancelled) {
            showStatus(failure->message);
            return;
        }
        if (failure) {
            showFailure(*failure);
            return;
        }
        openWorkbook(*m_excelObject);
    });
}

void TfrmExport::openWorkbook(const TExcelObject &excel)
{
    const QString path = QDir::toNativeSeparators(excel.fileName());
    ui->fcStatusBar1->showMessage(QStringLiteral("Workbook: ") + QFileInfo(path).fileName());
    ui->fcStatusBar1->setToolTip(path);
    openExportedWorkbook(this, excel);
}

void TfrmExport::fcShapeBtn2Click()
{
    handled([this] {
        int maxRows = -1;
        if (!prepareExport(maxRows, ColumnsNeeded::Any)) // the script writes every column
            return;
        // The host's scratch list is cleared before each script export.
        if (m_host.scratch)
            m_host.scratch->clear();
        QStringList statements;
        m_exportObject = std::make_unique<TExportObject>(m_host.scriptHost);
        m_exportObject->Yield = [this] { return letTheWindowAnswer(); };
        // The host's own status sink is used when it has one; otherwise the dialog's status bar
        // is.
        ExportProgress::Sink status = m_host.scriptStatus;
        if (!status)
            status = [this](const QString &text) { showStatus(text); };
        const auto failure = m_exportObject->Run(m_host.session, m_host.dataSet, status, &statements,
                                                 ui->edTitle->text(),
                                                 checkedColumns(), m_host.scriptRowLimit ? maxRows : -1);
        // On a cancel, the statements already written are not appended.
        if (failure && failure->cancelled) {
            finishExport();
            showStatus(failure->message);
            return;
        }
        if (failure)
            showFailure(*failure); // the statements written before it are appended
        // The controls stay off and Cancel still works while the editor takes the statements; the
        // guard restores them even if appending raises.
        const auto finish = qScopeGuard([this] { finishExport(); }); // also when the editor fails
        appendScript(statements);
    });
}

void TfrmExport::appendScript(const QStringList &statements)
{
    // Without a host appendScript, the statements go nowhere; the host's false return marks a
    // cancel.
    if (m_host.appendScript && !m_host.appendScript(statements, [this] { return letTheWindowAnswer(); }))
        showStatus(ExportCancelled().what());
}

void TfrmExport::fcShapeBtn3Click()
{
    if (m_exporting) {
        // The export sees the request at its next Yield and reports the cancel itself.
        m_stopRequested = true; // the export stops at its next turn and says so
        return;
    }
    handled([this] {
        // The host's execution is broken only for a connected session in a transaction. Resetting
        // m_excelObject makes ExcelObject() return null.
        if (m_host.cancelBreaks) {
            if (m_host.session && m_host.session->isConnected() && m_host.session->inTransaction()
                && m_host.breakExecution)
                m_host.breakExecution();
            m_excelObject.reset();
        }
        // m_exporting is false here, so closeEvent lets the window close.
        close();
    });
}

} // namespace vandrel

#include "moc_ExportForm.cpp"
