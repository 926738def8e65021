/*
 * Runs the installer's administrator window. It creates a session with its logon controller,
 * read-only lists of users and tablespaces, and a statement runner over two data sets. On start-up
 * it reads stored defaults, logs on, and fills the combo boxes from the lists and from the values
 * read for the connected database. The pages are stepped with two buttons behind a hidden tab bar,
 * and leaving the first page loads Install.rtf for reading or printing. On close, once and only
 * after a successful logon, the held grants are revoked and, if values were read, the controls'
 * values are written back.
 */
#include "AdministratorForm.h"

#include "AdministratorStatements.h"
#include "StatementRunner.h"
#include "ui_AdministratorForm.h"

#include "apperror/ApplicationErrors.h"
#include "core/DataPaths.h"
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "pictures/Pictures.h"
#include "process/ProcessLauncher.h"
#include "rtf/RtfReader.h"
#include "shell/LogonController.h"
#include "shell/ProgramProfiles.h"
#include "widgets/Messages.h"
#include "widgets/WaitCursor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>

namespace installer {

namespace {

const QString Title = QStringLiteral("Vandrel Administrator");

// Fills a combo's list with one field of every row, keeping its text.
void fillList(QComboBox *combo, vdb::DataSet *list, const QString &field)
{
    const QSignalBlocker quiet(combo);
    const QString text = combo->currentText();
    combo->clear();
    const int column = list->fieldIndex(field);
    for (int row = 0; column >= 0 && row < list->recordCount(); ++row)
        combo->addItem(list->text(row, column));
    combo->setCurrentText(text);
}

void setText(QComboBox *combo, const QString &text)
{
    combo->setCurrentText(text);
}

} // namespace

TfrmAdministrator::TfrmAdministrator(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::TfrmAdministrator>())
{
    m_ui->setupUi(this);
    // A fixed dialog-style window, centred on the screen.
    setFixedSize(588, 288);
    // Centres the fixed size on the available area of the window's screen; the size is set first
    // because alignedRect uses it.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    setWindowTitle(Title);
    setWindowIcon(vandrel::icon(vandrel::Role::Installer));
    // With the tab bar hidden, pages change only through RightButton1Click and LeftButton3Click.
    m_ui->PageControl1->tabBar()->hide();
    m_ui->PageControl1->setDocumentMode(true);
    m_ui->PageControl1->setCurrentIndex(0);
    // Printing asks this callable for the printer. BtnPrintClick prints only when it returns true,
    // which here means the print dialog was accepted.
    m_choosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    // FormCreate comes last because it uses the session, the logon controller and the data sets
    // made in createComponents.
    createComponents();
    setUpLook();
    bindEvents();
    FormCreate();
}

TfrmAdministrator::~TfrmAdministrator() = default;

void TfrmAdministrator::createComponents()
{
    SystemSession = new vdb::Session(this);
    SystemSession->setObjectName(QStringLiteral("SystemSession"));
    SystemSession->setRollbackOnDisconnect(false);
    m_logonController = new vandrel::LogonController(vandrel::installerProfile(), SystemSession, this, this);
    Logon = m_logonController->logonDialog();
    Logon->setObjectName(QStringLiteral("Logon"));

    auto dataSet = [this](const QString &name, const QStringList &sql) {
        auto *set = new vdb::DataSet(this);
        set->setObjectName(name);
        set->setSession(SystemSession);
        set->setSql(sql);
        set->setReadOnly(true);
        set->setQueryAllRecords(true);
        return set;
    };
    dbsetUser = dataSet(QStringLiteral("dbsetUser"), statements::UserListQuery());
    dbsetTblSpace = dataSet(QStringLiteral("dbsetTblSpace"), statements::TablespaceListQuery());
    // SystemQuery starts with no statement. In this file only the runner below uses it.
    SystemQuery = dataSet(QStringLiteral("SystemQuery"), {});
    m_roleQuery = dataSet(QStringLiteral("dbsetDbaRole"), statements::DbaRoleQuery());
    // The runner holds references to both sets. As a member it is destroyed before the QWidget
    // base deletes its child sets, so the references never outlive the sets.
    m_runner = std::make_unique<DataSetStatementRunner>(*SystemQuery, *m_roleQuery);
}

StatementRunner &TfrmAdministrator::runner()
{
    // A set m_runnerOverride takes precedence over the runner built in createComponents.
    return m_runnerOverride ? *m_runnerOverride : *m_runner;
}

void TfrmAdministrator::FormCreate()
{
    StartDir = QDir::currentPath();
    RtfDir = vandrel::resolveDataPath(QStringLiteral("Rtf"));
    SqlDir = vandrel::resolveDataPath(QStringLiteral("Install\\Sql"));
    // A settings value of the wrong type is shown and the built-in values stand.
    vandrel::runGuarded([this] { m_defaults = InstallerDefaults::read(); });
    vandrel::runGuarded([this] {
        QString username;
        QString database;
        // The session's username and database change only when readLogonPrefill returns true.
        if (readLogonPrefill(username, database)) {
            SystemSession->setUsername(username);
            SystemSession->setDatabase(database);
        }
    });

    vandrel::messages().show(this, vandrel::MessageService::Kind::Information, Title,
                             QStringLiteral("You must Login as SYS to run this database installation - DBA "
                                            "Priviledges are required for this install.\n\nFailure to Connect as "
                                            "SYS will HALT this installation program (Vandrel_Administrator.exe)"),
                             QMessageBox::Ok, QMessageBox::Ok);
    // A failed logon returns before m_started is set, so a later close skips FormClose: nothing is
    // revoked and nothing is written.
    if (!m_logonController->logOn()) {
        vandrel::showErrorMessage(this, QStringLiteral("This program will now Terminate. Please have a DBA run "
                                                       "\"Vandrel_Administrator.exe\" to complete the installation."));
        return;
    }
    // m_started is set before the lookups and values are read, so a close still runs FormClose if
    // either of those steps fails.
    m_started = true;
    // A refused list (an account without the rights to read it) is shown; the window
    // still comes up, its lists empty.
    vandrel::runGuarded([this] { fillLookups(); });
    setCaption(m_logonController->connectedCaption(SystemSession->logon()));

    vandrel::runGuarded([this] {
        DatabaseValues values;
        // FormClose writes values back only when m_settingsOpened is true, and this read's result
        // is what sets it.
        m_settingsOpened = readDatabaseValues(SystemSession->database(), m_defaults, values);
        if (m_settingsOpened)
            fillControls(values);
    });
}

void TfrmAdministrator::fillLookups()
{
    const vandrel::WaitCursor waiting;
    dbsetUser->close();
    dbsetUser->open();
    dbsetTblSpace->close();
    dbsetTblSpace->open();
    Ui::TfrmAdministrator &ui = *m_ui;
    // The three user combos read the same USERNAME column, and the five tablespace combos the
    // TABLESPACE_NAME column of the one tablespace list.
    for (QComboBox *users : {ui.cbArvenmoorUser, ui.cbAppsUser, ui.cbQueryUser})
        fillList(users, dbsetUser, QStringLiteral("USERNAME"));
    for (QComboBox *spaces : {ui.cbDataTblSpace, ui.cbIndxTblSpace, ui.cbTempTblSpace, ui.cbQueryDataTblSpace,
                              ui.cbQueryTempTblSpace})
        fillList(spaces, dbsetTblSpace, QStringLiteral("TABLESPACE_NAME"));
}

void TfrmAdministrator::fillControls(const DatabaseValues &values)
{
    Ui::TfrmAdministrator &ui = *m_ui;
    // Filling the controls is no change of the user's: the tablespace defaults stay as read.
    const QList<QObject *> controls{ui.cbAppsUser,  ui.cbArvenmoorUser,     ui.cbDataTblSpace,
                                    ui.cbIndxTblSpace, ui.cbTempTblSpace,   ui.cbQueryUser,
                                    ui.cbQueryDataTblSpace, ui.cbQueryTempTblSpace, ui.edImpExeFile,
                                    ui.edPassword,  ui.edQueryPassword};
    // Each blocker lives in the vector until the function returns, so none of the eleven controls
    // signals a change while it is set. The unique_ptr keeps each blocker's object in place as the
    // vector grows.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject *control : controls)
        quiet.push_back(std::make_unique<QSignalBlocker>(control));
    setText(ui.cbAppsUser, values.appsUser);
    setText(ui.cbArvenmoorUser, values.arvenmoorUser);
    setText(ui.cbDataTblSpace, values.dataTablespace);
    setText(ui.cbIndxTblSpace, values.indxTablespace);
    setText(ui.cbTempTblSpace, values.tempTablespace);
    setText(ui.cbQueryUser, values.queryUser);
    setText(ui.cbQueryDataTblSpace, values.queryDataTablespace);
    setText(ui.cbQueryTempTblSpace, values.queryTempTablespace);
    ui.edImpExeFile->setText(values.importExecutable);
    // Both passwords come from the installer defaults, not from the values read. controlValues
    // collects no password, so neither is written back on close.
    ui.edPassword->setText(m_defaults.schemaPassword);
    ui.edQueryPassword->setText(m_defaults.queryPassword);
}

DatabaseValues TfrmAdministrator::controlValues() const
{
    const Ui::TfrmAdministrator &ui = *m_ui;
    DatabaseValues values;
    values.appsUser = ui.cbAppsUser->currentText();
    values.arvenmoorUser = ui.cbArvenmoorUser->currentText();
    values.dataTablespace = ui.cbDataTblSpace->currentText();
    values.indxTablespace = ui.cbIndxTblSpace->currentText();
    values.tempTablespace = ui.cbTempTblSpace->currentText();
    values.queryUser = ui.cbQueryUser->currentText();
    values.queryDataTablespace = ui.cbQueryDataTblSpace->currentText();
    values.queryTempTablespace = ui.cbQueryTempTblSpace->currentText();
    values.importExecutable = ui.edImpExeFile->text();
    return values;
}

void TfrmAdministrator::RightButton1Click()
{
    Ui::TfrmAdministrator &ui = *m_ui;
    if (ui.PageControl1->currentIndex() == 0) {
        ui.RichEdit1->clear();
        // The message names the expected path under RtfDir, because the case-insensitive lookup
        // may return an empty name when no file matches.
        const QString path = QDir(RtfDir).filePath(QStringLiteral("Install.rtf"));
        QFile file(vandrel::findPathIgnoringCase(RtfDir, QStringLiteral("Install.rtf")));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            throw vandrel::Error(QStringLiteral("Cannot open file \"%1\". The file cannot be read.")
                                     .arg(QDir::toNativeSeparators(path)));
        vrtf::readRtfFile(ui.RichEdit1->document(), file.readAll());
        ui.RichEdit1->moveCursor(QTextCursor::Start);
    }
    // A throw above leaves the page unchanged. The index is capped at 2: page 0 goes to 1 with
    // Install.rtf loaded, page 1 goes to 2, and page 2 stays.
    ui.PageControl1->setCurrentIndex(std::min(ui.PageControl1->currentIndex() + 1, 2));
}

void TfrmAdministrator::LeftButton3Click()
{
    m_ui->PageControl1->setCurrentIndex(std::max(m_ui->PageControl1->currentIndex() - 1, 0));
}

void TfrmAdministrator::applyUserTablespaces(const QString &user, QComboBox *dataTablespace, QComboBox *tempTablespace)
{
    // If the user list is not open, the combos are left as they are.
    if (!dbsetUser->isActive())
        return;
    const int name = dbsetUser->fieldIndex(QStringLiteral("USERNAME"));
    // The first row whose user name matches, ignoring case, sets both combos, and the search stops
    // there. With no match nothing changes.
    for (int row = 0; name >= 0 && row < dbsetUser->recordCount(); ++row) {
        if (dbsetUser->text(row, name).compare(user, Qt::CaseInsensitive) != 0)
            continue;
        setText(dataTablespace, dbsetUser->text(row, dbsetUser->fieldIndex(QStringLiteral("DEFAULT_TABLESPACE"))));
        setText(tempTablespace, dbsetUser->text(row, dbsetUser->fieldIndex(QStringLiteral("TEMPORARY_TABLESPACE"))));
        return;
    }
}

void TfrmAdministrator::cbArvenmoorUserChange()
{
    applyUserTablespaces(m_ui->cbArvenmoorUser->currentText(), m_ui->cbDataTblSpace, m_ui->cbTempTblSpace);
}

void TfrmAdministrator::cbQueryUserChange()
{
    applyUserTablespaces(m_ui->cbQueryUser->currentText(), m_ui->cbQueryDataTblSpace, m_ui->cbQueryTempTblSpace);
}

void TfrmAdministrator::btnInformationClick()
{
    vandrel::processLauncher().openDocument(vandrel::resolveDataPath(QStringLiteral("Html\\Administrator.htm")));
}

void TfrmAdministrator::BtnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    m_ui->RichEdit1->setUpPrinter(printer);
    if (m_choosePrinter && m_choosePrinter(printer))
        m_ui->RichEdit1->print(&printer);
}

void TfrmAdministrator::FormClose()
{
    // m_closed makes FormClose run once, even if the close event comes more than once.
    if (m_closed)
        return;
    m_closed = true;
    // Only what this run granted is revoked; a refused revoke is shown and the settings
    // are saved all the same.
    vandrel::runGuarded([this] { m_dbaGrants.revokeAll(runner(), SystemSession->isConnected()); });
    // Writes the controls' current values, user edits included, for the session's database.
    if (m_settingsOpened)
        vandrel::runGuarded([this] { writeDatabaseValues(SystemSession->database(), controlValues()); });
}

void TfrmAdministrator::closeEvent(QCloseEvent *event)
{
    if (m_started)
        FormClose();
    // The window always closes. Failures inside FormClose are shown by the guards rather than by
    // refusing the close.
    event->accept();
}

} // namespace installer

#include "moc_AdministratorForm.cpp"
