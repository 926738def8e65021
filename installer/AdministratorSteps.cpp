// The three steps of the wizard and the binding of the window's events.
#include "AdministratorForm.h"

#include "AdministratorStatements.h"
#include "ImportBatchFile.h"
#include "SchemaAccount.h"
#include "SchemaInputs.h"
#include "ScriptStart.h"
#include "StatementRunner.h"
#include "ui_AdministratorForm.h"

#include "apperror/ApplicationErrors.h"
#include "core/Errors.h"
#include "db/Session.h"
#include "process/ProcessLauncher.h"
#include "widgets/ElidedLabel.h"
#include "widgets/Messages.h"
#include "widgets/ShapeButton.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>

namespace installer {

namespace {

// Throws a vandrel::Error. The step that calls this ends before it writes a file, grants a right
// or starts SQL*Plus.
void requireFolder(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        throw vandrel::Error(QStringLiteral("The folder of the installation scripts %1 does not exist.")
                                 .arg(QDir::toNativeSeparators(folder)));
}

} // namespace

// Steps 1 to 3 all call this, so the schema account's name, password and tablespaces come from the
// same controls in every step.
AccountInputs TfrmAdministrator::accountInputs() const
{
    const Ui::TfrmAdministrator &ui = *m_ui;
    AccountInputs inputs;
    inputs.user = ui.cbArvenmoorUser->currentText();
    inputs.password = ui.edPassword->text();
    inputs.dataTablespace = ui.cbDataTblSpace->currentText();
    inputs.indexTablespace = ui.cbIndxTblSpace->currentText();
    inputs.tempTablespace = ui.cbTempTblSpace->currentText();
    inputs.dropUser = ui.DropUser->isChecked();
    return inputs;
}

void TfrmAdministrator::btnCreateUserClick()
{
    // With no connected session the click does nothing and shows no message.
    if (!SystemSession->isConnected())
        return;
    // The callback lets CreateSchemaAccount show its progress in the window's caption.
    CreateSchemaAccount(accountInputs(), runner(), [this](const QString &caption) { setCaption(caption); });
}

void TfrmAdministrator::btnCreateObjectsClick()
{
    const Ui::TfrmAdministrator &ui = *m_ui;
    const QString importExecutable = ui.edImpExeFile->text();
    // Checked first, so an empty field gets its own message before any identifier check runs.
    if (importExecutable.isEmpty()) {
        vandrel::showErrorMessage(this, QStringLiteral("You must Specify an Executable for Oracle Import."));
        return;
    }
    const AccountInputs account = accountInputs();
    const QString &user = account.user;
    const QString appsUser = ui.cbAppsUser->currentText();
    const QString appsPassword = ui.edAppsPassword->text();
    const QString alias = SystemSession->database();
    // These values are written into the script's command line, so each is checked beforehand; the
    // entries marked true are the passwords.
    requirePlainIdentifiers({{labels::SchemaUser, user},
                             {labels::SchemaPassword, account.password, true},
                             {labels::AppsUser, appsUser},
                             {labels::AppsPassword, appsPassword, true},
                             {labels::DataTablespace, account.dataTablespace},
                             {labels::IndexTablespace, account.indexTablespace}});
    requireSafeAlias(alias);
    requireSafeExecutablePath(importExecutable);
    // Every check runs before the batch file is written, the grant made or SQL*Plus started, so a
    // refused value leaves nothing half done.
    requireFolder(SqlDir);

    // Written even without a connected session; only the two grants below need the session.
    writeImportBatchFile(SqlDir, importExecutable, user, alias);
    if (SystemSession->isConnected()) {
        // The grant is recorded so that it can be revoked at close. If it is refused, the call
        // raises and the script is not started.
        m_dbaGrants.grant(runner(), user);
        // A non-zero return code is treated as a failure and stops the step before the script
        // starts.
        requireZeroReturnCode(runner().run(statements::GrantSessionStatistics(appsUser)));
    }
    setCaption(QStringLiteral("Vandrel Administrator - Creating Database Objects, Please WAIT before press NEXT"));
    startScript(scriptRunStart(m_defaults.sqlPlusProgram, SqlDir,
                             objectScriptCall(user, account.password, appsUser, appsPassword,
                                              account.dataTablespace, account.indexTablespace, alias)),
                ui.edScriptLog2);
}

void TfrmAdministrator::startScript(const vandrel::ProgramStart &start, QLabel *logField)
{
    // The log field is shown only after the launch call returns; if the start fails, the field
    // stays hidden.
    vandrel::processLauncher().start(start);
    // SQL*Plus shows no window: the step's page names the log it writes, once it has
    // started (the fixed-size window's caption cut it). A path wider than the field is cut
    // in its folders, keeping the log's file name in sight; its tool tip holds it whole.
    logField->show();
    vandrel::showElidedPath(logField, ScriptLogText, start.outputFile);
}

void TfrmAdministrator::fcShapeBtn1Click()
{
    const Ui::TfrmAdministrator &ui = *m_ui;
    // The role script is also given the logon account's own name and password, so those are
    // checked along with the rest.
    const QString logonUser = SystemSession->username();
    const QString logonPassword = SystemSession->password();
    const AccountInputs account = accountInputs();
    const QString &user = account.user;
    const QString &password = account.password;
    const QString appsUser = ui.cbAppsUser->currentText();
    const QString appsPassword = ui.edAppsPassword->text();
    const QString queryUser = ui.cbQueryUser->currentText();
    const QString queryPassword = ui.edQueryPassword->text();
    const QString queryData = ui.cbQueryDataTblSpace->currentText();
    const QString queryTemp = ui.cbQueryTempTblSpace->currentText();
    const QString alias = SystemSession->database();
    requirePlainIdentifiers({{labels::LogonUser, logonUser},
                             {labels::LogonPassword, logonPassword, true},
                             {labels::SchemaUser, user},
                             {labels::SchemaPassword, password, true},
                             {labels::AppsUser, appsUser},
                             {labels::AppsPassword, appsPassword, true},
                             {labels::QueryUser, queryUser},
                             {labels::QueryPassword, queryPassword, true},
                             {labels::QueryDataTablespace, queryData},
                             {labels::QueryTempTablespace, queryTemp}});
    requireSafeAlias(alias);
    requireFolder(SqlDir);
    // Unlike step 2, this step makes no grant and writes no file; it only starts the role script.
    startScript(scriptRunStart(m_defaults.sqlPlusProgram, SqlDir,
                             roleScriptCall(logonUser, logonPassword, user, password, appsUser, appsPassword,
                                            queryUser, queryPassword, queryData, queryTemp, alias)),
                ui.edScriptLog3);
}

void TfrmAdministrator::bindEvents()
{
    using vandrel::guarded;
    Ui::TfrmAdministrator &ui = *m_ui;
    // The clicked(bool) argument is dropped by the variadic lambda. Every click and combo change
    // is wrapped in guarded; the hover connections below are not.
    auto click = [this](QAbstractButton *button, void (TfrmAdministrator::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, guarded([this, handler](auto &&...) { (this->*handler)(); }));
    };
    click(ui.RightButton1, &TfrmAdministrator::RightButton1Click);
    // Both forward arrows share one handler, and both back arrows share another.
    click(ui.RightButton2, &TfrmAdministrator::RightButton1Click);
    click(ui.LeftButton1, &TfrmAdministrator::LeftButton3Click);
    click(ui.LeftButton3, &TfrmAdministrator::LeftButton3Click);
    click(ui.btnInformation, &TfrmAdministrator::btnInformationClick);
    click(ui.BtnPrint, &TfrmAdministrator::BtnPrintClick);
    click(ui.btnCreateUser, &TfrmAdministrator::btnCreateUserClick);
    click(ui.btnCreateObjects, &TfrmAdministrator::btnCreateObjectsClick);
    click(ui.fcShapeBtn1, &TfrmAdministrator::fcShapeBtn1Click);
    // The Applications account's combo has no tablespaces of its own: its change does nothing.
    connect(ui.cbArvenmoorUser, &QComboBox::currentTextChanged, this, guarded([this](auto &&...) { cbArvenmoorUserChange(); }));
    // A new query account name runs cbQueryUserChange on every change of the text.
    connect(ui.cbQueryUser, &QComboBox::currentTextChanged, this, guarded([this](auto &&...) { cbQueryUserChange(); }));

    // The import executable's browse button.
    QAction *browse = ui.edImpExeFile->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    // The object name lets the action be found by name.
    browse->setObjectName(QStringLiteral("actBrowseImpExeFile"));
    browse->setToolTip(tr("Browse"));
    connect(browse, &QAction::triggered, this, guarded([this](auto &&...) {
                const QString chosen = QFileDialog::getOpenFileName(this, tr("Import Executable"), m_ui->edImpExeFile->text(),
                                                                    tr("Programs (*.exe *);;All files (*)"));
                // A cancelled dialog returns an empty string, which leaves the field as it was.
                if (!chosen.isEmpty())
                    m_ui->edImpExeFile->setText(QDir::toNativeSeparators(chosen));
            }));

    auto hover = [this](vandrel::ShapeButton *button, void (TfrmAdministrator::*enter)(vandrel::ShapeButton *),
                        void (TfrmAdministrator::*leave)(vandrel::ShapeButton *)) {
        // The button is captured, so one handler pair can serve several buttons.
        connect(button, &vandrel::ShapeButton::mouseEntered, this, [this, button, enter] { (this->*enter)(button); });
        connect(button, &vandrel::ShapeButton::mouseLeft, this, [this, button, leave] { (this->*leave)(button); });
    };
    for (vandrel::ShapeButton *arrow : {ui.RightButton1, ui.RightButton2, ui.LeftButton1, ui.LeftButton3})
        hover(arrow, &TfrmAdministrator::ButtonHotTrackMouseEnter, &TfrmAdministrator::ButtonHotTrackMouseLeave);
    hover(ui.btnInformation, &TfrmAdministrator::ButtonGlyphHotTrackMouseEnter, &TfrmAdministrator::btnInformationMouseLeave);
    // The three action buttons share one pair of handlers, so they have the same hover colours.
    for (vandrel::ShapeButton *action : {ui.btnCreateUser, ui.btnCreateObjects, ui.fcShapeBtn1})
        hover(action, &TfrmAdministrator::btnCreateUserMouseEnter, &TfrmAdministrator::btnCreateUserMouseLeave);
    hover(ui.BtnPrint, &TfrmAdministrator::BtnPrintMouseEnter, &TfrmAdministrator::BtnPrintMouseLeave);
}

} // namespace installer
