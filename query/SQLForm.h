#pragma once
#include "QuerySettings.h"
#include "shell/ProgramCommandLine.h"

#include <QMainWindow>
#include <exception>
#include <memory>

class QTimer;
class TSQLThread;

namespace Ui {
class SQLForm;
}
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class NavigatorCustomButton;
class TfrmExport;
}

namespace query {

class ExplainPage;
class SessionStatistics;
class HelpCommands;
class SqlEditorCommands;
class SavedQueries;
class SqlPlusCommand;
class StatementRunner;
class StatusPanels;
class TkProfPage;
class TdmMain;

// The query editor's main window around the data module's session: the tool bar, the
// saved-query band, the left panel with the navigator, the pages (SQL Statement, Data,
// Statistics, Graph, Explain Plan, TkProf) and the status bar.
//
// The components come from SQLForm.ui, each named as the window's design names it. The
// window's handlers are thin: each concern lives in a file of its own (the command line,
// the settings, the connection, the error reports, the statement runner, the status
// panels). Commands whose features are not part of the window yet are disabled.
//
// Every handler that can fail hands its exception to HandleExcepts, and so does the
// application object for anything that escapes an event (GuardedApplication).
class TSQLForm : public QMainWindow {
    Q_OBJECT
public:
    TSQLForm(TdmMain &dataModule, const vandrel::ProgramCommandLine &commandLine = {}, QWidget *parent = nullptr);
    ~TSQLForm() override;

    // The components of the form and of the data module.
    Ui::SQLForm &form() const { return *ui; }
    TdmMain &dataModule() const { return m_dataModule; }
    vdb::Session *SQLSession;
    vdb::Session *SessionTrace;
    vdb::DataSet *dbsetGrid2;
    vandrel::NavigatorCustomButton *Filter = nullptr; // the navigator's own button
    QTimer *Timer1 = nullptr;                          // the live statistics graph
    StatementRunner &runner() const { return *m_runner; }
    StatusPanels &statusPanels() const { return *m_status; }
    SessionStatistics &statistics() const { return *m_statistics; }
    TkProfPage &tkProfPage() const { return *m_tkProf; }
    SqlEditorCommands &editorCommands() const { return *m_editor; }
    HelpCommands &helpCommands() const { return *m_help; }
    SqlPlusCommand &sqlPlusCommand() const { return *m_sqlPlus; }
    SavedQueries &savedQueries() const { return *m_savedQueries; }

    // The application's error handler: "Oracle Error: " or "Non Oracle Error: " and the
    // message in an error dialog, after the help or sigh sound when sound effects are on.
    void HandleExcepts(const std::exception &error);

public slots:
    // Creation: the hand cursor, the date formats, the error handler, the settings and
    // the command line, the connection.
    void FormCreate();
    // Asks to save a modified text, waits for a running statement to be broken off and
    // writes the settings. Returns false when the window stays open (a save failed or
    // the file dialog of an unnamed text was cancelled).
    bool FormClose();

    void btnConnectClick();
    // The Multi-Org dialog, modal and without owner, on the editor's session.
    void btnOrgFilterClick();
    void SetOptions1Click();
    void Exit1Click();

    // Execute SQL (tool button and menu item, F10), its bind variables, its completion
    // handler, and Stop SQL.
    void ExecuteSQLBTnClick();
    void ExecuteSQL1Click();
    void SetBindVars(vdb::DataSet *dataSet);
    void ThreadDone(TSQLThread *sender);
    void StopSQLBtnClick();

    // The navigator's Filter button, the Export button, the page change, the result data
    // set's open and close.
    void FilterClick();
    void fcExporttBtnClick();
    void PageControl1Change(int index);
    void dbsetGrid2AfterOpen();
    void dbsetGrid2AfterClose();

    // The Explain Plan page's Explain button.
    void ExplainBtnClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setUpComponents();
    void setUpStatisticsAndTkProf();
    void setUpNavigator();
    void connectComponents();
    void applyHandCursor();
    void takeCommandLine();
    void showConnection();
    void showFilterButton(bool available);
    // The navigator works on the result: on the Data page, with a result open and no
    // statement running.
    bool resultAvailable() const;
    void setRunning(bool running);
    // Runs a handler's body; an exception goes to HandleExcepts.
    template <typename F>
    bool handled(F &&body);

    std::unique_ptr<Ui::SQLForm> ui;
    TdmMain &m_dataModule;
    vandrel::ProgramCommandLine m_commandLine;
    StatementRunner *m_runner = nullptr;
    StatusPanels *m_status = nullptr;
    SqlEditorCommands *m_editor = nullptr;
    HelpCommands *m_help = nullptr;
    SqlPlusCommand *m_sqlPlus = nullptr;
    SavedQueries *m_savedQueries = nullptr;
    ExplainPage *m_explain = nullptr;
    vandrel::TfrmExport *frmExport = nullptr; // the export dialog, made on first use
    SessionStatistics *m_statistics = nullptr;
    TkProfPage *m_tkProf = nullptr;
    QuerySettingsRead m_settingsRead; // what start-up read, and close may write back
    bool m_closed = false;
};

// The program's main window while it exists.
extern TSQLForm *SQLForm;

} // namespace query
