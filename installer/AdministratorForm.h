#pragma once
#include "AdministratorSettings.h"
#include "DbaGrants.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAdministrator;
}
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class LogonController;
class LogonDialog;
class ShapeButton;
struct ProgramStart;
}
class QComboBox;
class QPrinter;

class QLabel;

namespace installer {

class StatementRunner;
class DataSetStatementRunner;
struct AccountInputs;

// The schema installer's wizard: step 1 creates the suite schema's account, step 2 writes
// the import batch file and starts the object script, step 3 starts the script of the
// optional query-only account (AdministratorSteps.cpp). The window logs on as it is created;
// without a logon it is never shown and the program ends (started() is false).
//
// Settings are kept per database logged on to; no password is read from or written to
// them. Failures go to the standard error box: the installer has no handler of its own.
class TfrmAdministrator : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAdministrator(QWidget *parent = nullptr);
    ~TfrmAdministrator() override;

    // Whether the logon at start succeeded; otherwise the program ends at once.
    bool started() const { return m_started; }

    Ui::TfrmAdministrator &form() const { return *m_ui; }
    vdb::Session *session() const { return SystemSession; }
    vdb::DataSet *userList() const { return dbsetUser; }
    vdb::DataSet *tablespaceList() const { return dbsetTblSpace; }
    QString sqlDir() const { return SqlDir; }
    QString rtfDir() const { return RtfDir; }
    const DbaGrants &dbaGrants() const { return m_dbaGrants; }
    bool DbaGranted() const { return !m_dbaGrants.accountsToRevoke().isEmpty(); }

    // Tests: the road of the installer's statements (null: SystemQuery on the session),
    // and the choice of the printer (by default the print dialog; false cancels).
    void setStatementRunner(StatementRunner *runner) { m_runnerOverride = runner; }
    void setPrinterChoice(std::function<bool(QPrinter &)> choose) { m_choosePrinter = std::move(choose); }

    // The handlers, named as the window's events bind them.
    void RightButton1Click();
    void LeftButton3Click();
    void cbArvenmoorUserChange();
    void cbQueryUserChange();
    void btnInformationClick();
    void BtnPrintClick();
    void btnCreateUserClick();
    void btnCreateObjectsClick();
    void fcShapeBtn1Click();
    void FormClose();

    void ButtonHotTrackMouseEnter(vandrel::ShapeButton *button);
    void ButtonHotTrackMouseLeave(vandrel::ShapeButton *button);
    void ButtonGlyphHotTrackMouseEnter(vandrel::ShapeButton *button);
    void btnInformationMouseLeave(vandrel::ShapeButton *button);
    void btnCreateUserMouseEnter(vandrel::ShapeButton *button);
    void btnCreateUserMouseLeave(vandrel::ShapeButton *button);
    void BtnPrintMouseEnter(vandrel::ShapeButton *button);
    void BtnPrintMouseLeave(vandrel::ShapeButton *button);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void createComponents();
    void setUpLook();
    void bindEvents();
    void fillLookups();
    void fillControls(const DatabaseValues &values);
    DatabaseValues controlValues() const;
    AccountInputs accountInputs() const; // the schema account of step 1
    void applyUserTablespaces(const QString &user, QComboBox *dataTablespace, QComboBox *tempTablespace);
    StatementRunner &runner();
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    // Starts SQL*Plus on a script and names its log in the caption.
    // Starts SQL*Plus and names its log in the step page's field.
    void startScript(const vandrel::ProgramStart &start, QLabel *logField);

    std::unique_ptr<Ui::TfrmAdministrator> m_ui;
    vdb::Session *SystemSession = nullptr;
    vandrel::LogonController *m_logonController = nullptr;
    vandrel::LogonDialog *Logon = nullptr;
    vdb::DataSet *dbsetUser = nullptr;
    vdb::DataSet *dbsetTblSpace = nullptr;
    vdb::DataSet *SystemQuery = nullptr;
    vdb::DataSet *m_roleQuery = nullptr;
    std::unique_ptr<DataSetStatementRunner> m_runner;
    StatementRunner *m_runnerOverride = nullptr;
    std::function<bool(QPrinter &)> m_choosePrinter;

    QString StartDir;
    QString RtfDir;
    QString SqlDir;
    InstallerDefaults m_defaults;
    DbaGrants m_dbaGrants;
    bool m_started = false;
    bool m_settingsOpened = false;
    bool m_closed = false;
};

} // namespace installer
