#pragma once
#include <QDialog>
#include <functional>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TfrmSearchTree;
}
namespace vdb {
class DataSet;
class Session;
}

namespace reporting {

// The search tree: the business terms of the suite grouped by application, each term
// marked by its kind (search word, key or descriptive flexfield value), handing the
// chosen term back to the main window's business-term search.
//
// Level 1 lists dbsetApplication; expanding an application makes it the current row, so
// that the master link reads its terms into dbsetTreeSearchWords, which fill level 2.
// Choosing a node makes its rows current: an application node leaves its first term
// current, a term node its own.
class TfrmSearchTree : public QDialog {
    Q_OBJECT
public:
    struct Host {
        // The main window's steps for a term handed back: its text and its id.
        std::function<void(const QString &word, qint64 searchId)> showTerm;
    };
    TfrmSearchTree(vdb::Session *session, Host host, QWidget *owner);
    ~TfrmSearchTree() override;

    Ui::TfrmSearchTree &form() const { return *ui; }
    vdb::DataSet *dbsetApplication;
    vdb::DataSet *dbsetTreeSearchWords;

    // Opens each of the two data sets that is not open (rows already read stay).
    void openDataSets();

    // A term node's state picture by its KRV_FLAG: "K" 1, "D" 2, anything else 0.
    static int stateImageOfFlag(const QString &krvFlag);
    // The item data role holding a node's state picture (-1 for application nodes).
    static constexpr int StateImageRole = Qt::UserRole + 1;

public slots:
    // "Ok" (with the button as sender: the window hides afterwards) and a double click
    // on a node (no sender: the window stays open).
    void fcShapeBtn1Click(QObject *sender);
    void fcShapeBtn2Click();
    void fcDBTreeView1DblClick();
    void fcDBTreeView1UserExpand(QTreeWidgetItem *node);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Up and Down move within the current node's level only.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildApplicationNodes();
    void fillTerms(QTreeWidgetItem *applicationNode);
    void fcDBTreeView1CalcNodeAttributes(QTreeWidgetItem *node);
    void followNode(QTreeWidgetItem *node);
    void setUpLegend();

    std::unique_ptr<Ui::TfrmSearchTree> ui;
    vdb::Session *m_session;
    Host m_host;
};

} // namespace reporting
