#pragma once
#include <QMainWindow>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TReportingVandrel;
}
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class EditorShortcutGuard;
class LogonController;
class ShapeButton;
struct ProgramCommandLine;
}

namespace reporting {

class DetailTabsController;
class SearchController;
class StatusPanel;
class TSummaryForm;
class TfrmSearchTree;

// The reporting browser's main window, read-only over one database session: the search
// by business term, table name or column name in its upper half (SearchController), one
// table's summary and detail queries in its lower half (DetailTabsController).
//
// The components come from ReportingVandrel.ui, each named as the window's design names
// it; the handlers here are thin. Every failure that leaves a handler reaches
// HandleExcepts.
class TReportingVandrel : public QMainWindow {
    Q_OBJECT
public:
    // Started with the command line's logon, when it has one (connected before showing).
    explicit TReportingVandrel(const vandrel::ProgramCommandLine &commandLine, QWidget *parent = nullptr);
    ~TReportingVandrel() override;

    Ui::TReportingVandrel &form() const { return *ui; }
    vdb::Session *Session = nullptr;
    vdb::DataSet *dbsetGrid = nullptr;
    SearchController &search() const { return *m_search; }
    DetailTabsController &detailTabs() const { return *m_detailTabs; }
    StatusPanel &status() const { return *m_status; }
    TSummaryForm *SummaryForm = nullptr;
    TfrmSearchTree *frmSearchTree = nullptr; // created on first use
    // The logon dialog "Logon" and the captions; tests answer its prompt.
    vandrel::LogonController &logon() const { return *m_logon; }


    // "Oracle Error: " or "Non Oracle Error: " and the message in an error dialog with one
    // OK button; no sound. It never ends the program.
    void HandleExcepts(const std::exception &error);

    static inline const QString SettingsKey = QStringLiteral("Reporting Vandrel");
    static inline const QString HelpPage = QStringLiteral("Html\\Rep.htm");

public slots:
    void FormCreate(const vandrel::ProgramCommandLine &commandLine);
    void ConnectBtnClick();
    void FormClose();
    void Exit1Click();
    void HowtoUseHelp1Click();
    // "Search Tree": shows or hides the search tree (while connected).
    void btnTreeViewClick();
    // "Column List": shows the summary list.
    void fcShapeBtn1Click();
    // "Save Column to List": the current search-detail row into the summary list.
    void wwDBNavigator1SaveBookmarkClick();
    // Hover colours: Connect red under the mouse, black caption at rest; "Search Tree"
    // and "Column List" blue under the mouse, navy caption at rest.
    void ConnectBtnMouseEnter();
    void ConnectBtnMouseLeave();
    void fcShapeBtn1MouseEnter(vandrel::ShapeButton *button);
    void fcShapeBtn1MouseLeave(vandrel::ShapeButton *button);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectComponents();
    void writeSettings();

    std::unique_ptr<Ui::TReportingVandrel> ui;
    StatusPanel *m_status = nullptr;
    SearchController *m_search = nullptr;
    DetailTabsController *m_detailTabs = nullptr;
    vandrel::LogonController *m_logon = nullptr;
    vandrel::EditorShortcutGuard *m_shortcutGuard = nullptr;
    bool m_closed = false;
};

} // namespace reporting
