#pragma once
#include "JoinClasses.h"

#include "shell/ProgramCommandLine.h"

#include <QIcon>
#include <QList>
#include <QWidget>

#include <memory>

namespace Ui {
class TJoinForm;
}
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class LogonController;
class LogonDialog;
class ShapeButton;
}
class QTreeWidgetItem;

namespace join {

class SqlSaveDialog;
class TfrmExplain;

// The join builder's main window: a four-step wizard from chosen catalogue tables to a
// SELECT statement. Step 1 chooses tables (JoinTables.cpp), steps 2 and 3 pick join
// clauses and output columns and step 4 shows the statement (JoinSteps.cpp) with its
// filter, explain, save and run (JoinQuery.cpp); the
// chosen tables live twice, as rows of TablesList and as items of the join model.
//
// It reads the logon user name and database of the reporting browser's settings and
// writes its own at close; a logon given on the command line connects at once. No
// password is ever read or written.
class TJoinForm : public QWidget {
    Q_OBJECT
public:
    // With a logon on the command line (a non-empty user name and at least three
    // arguments) the window connects at once.
    explicit TJoinForm(const vandrel::ProgramCommandLine &commandLine = {}, QWidget *parent = nullptr);
    ~TJoinForm() override;

    Ui::TJoinForm &form() const { return *m_ui; }
    vdb::Session *session() const { return Session; }
    vandrel::LogonDialog *logon() const { return Logon; }
    TJoinObject *joinObject() const { return JoinObject; }
    const TSortArray &sortedTables() const { return SortedTables; }
    QList<vandrel::ShapeButton *> shapeButtons() const;

    // The window's pictures: ImageList1 of the list views.
    void setImages(const QList<QIcon> &images) { ImageList1 = images; }

    // The handlers, named as the window's events bind them.
    void BtnConnectClick();
    void BtnAddTableClick();
    void TablesGridDblClick();
    void JoinsGridDblClick();
    void btnRemoveTableClick();
    void BtnRemoveAllTablesClick();
    void TablesListClick();
    void CheckBox1Click();
    void btnTablesNextClick();
    void btnColumnsPrevClick();
    void BuildColumnList();
    void btnAddColumnsClick();
    void btnColUpClick();
    void btnColDownClick();
    void btnColDeleteClick();
    void ColumnTableListDblClick();
    // Step 4 (JoinQuery.cpp).
    void btnSaveQueryClick();
    void btnRunQueryClick();
    void btnFilterQueryClick();
    void btnExplainClick();
    SqlSaveDialog *saveDialog() const { return SaveDialog1; }
    TfrmExplain *explainForm() const { return frmExplain; }
    void ButtonHotTrackMouseEnter(vandrel::ShapeButton *button);
    void ButtonHotTrackMouseLeave(vandrel::ShapeButton *button);
    void FormResize();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const vandrel::ProgramCommandLine &commandLine);
    void createDataSets();
    void setUpLists();
    void setUpButtons();
    void bindEvents();
    void setCaption(const QString &caption);
    void setUpQueryPage();

    // Step 1: the table of the id joins the chosen tables.
    void addTableById(qint32 tableId);
    void setTableGridColumns();
    void setJoinsGridColumns();
    void TableSearchChange(const QString &text);
    // Opens the joins of the current catalogue table, following the table grid from then on.
    void openJoins();

    // Leaving steps 1, 2 and 3.
    void leaveTables();
    void leaveJoins();
    void leaveColumns();
    struct ColumnSource {
        qint32 tableId = 0;
        qint32 applicationId = 0;
        QString alias;
        QString tableName;
    };
    void buildColumnList(const QList<ColumnSource> &tables);
    QList<qint32> chosenTableIds() const;

    std::unique_ptr<Ui::TJoinForm> m_ui;
    vdb::Session *Session = nullptr;
    vandrel::LogonController *m_logonController = nullptr;
    vandrel::LogonDialog *Logon = nullptr;
    vdb::DataSet *dbsetTables = nullptr;
    vdb::DataSet *dbsetMasterJoins = nullptr;
    vdb::DataSet *dbsetTableAdd = nullptr;
    vdb::DataSet *dbsetJoins = nullptr;
    vdb::DataSet *dbsetColumns = nullptr;
    TJoinObject *JoinObject = nullptr;
    TSortArray SortedTables;
    QList<QIcon> ImageList1;
    vdb::DataSet *TempDataset = nullptr;
    SqlSaveDialog *SaveDialog1 = nullptr;
    TfrmExplain *frmExplain = nullptr; // made on the first explain, kept to the end
};

} // namespace join
