#pragma once
#include "WorkbenchFixture.h"

#include "db/Backend.h"

#include <QRect>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmMainForm;
}
namespace hub {
class SchemaNode;
class SchemaTree;
class TfrmMainForm;
}

// The workbench window driven as a user would, for the tests of its tree folders,
// compile commands and views: the fixture (messages and sounds recorded), the window
// logged on and shown, the schema tree opened node by node and clicked.
class WorkbenchWindowDriver {
public:
    WorkbenchWindowDriver();
    // Ends a grid request still running, then closes the window.
    ~WorkbenchWindowDriver();

    // A window that is not logged on.
    void createWindow();
    // Logs a new window on as APPS to the database (through the factory's connection
    // when one is given), shows it and, unless empty, chooses the owner (leaving the
    // owner box lists its tables). False when the logon failed.
    bool openWindow(const QString &owner, const QString &database = QStringLiteral("demo"),
                    vdb::ConnectionFactory factory = {});

    // Follows the texts from a root folder down, expanding every node but the last as
    // a click on its button would; null when a text is missing.
    hub::SchemaNode *open(const QStringList &path);
    // The node's row on screen (scrolled into view).
    QRect rectOf(hub::SchemaNode *node);
    // A left click on the node's row.
    void clickNode(hub::SchemaNode *node);
    // Gives the tree the focus (leaving the owner box has sounds of its own).
    bool focusTree();
    // Waits until the grid is shown again and no request runs; false after the time.
    bool waitForGrid();

    WorkbenchFixture &fixture() { return *m_fixture; }
    hub::TfrmMainForm &window() { return *m_window; }
    Ui::TfrmMainForm &form();
    hub::SchemaTree &tree();
    // The texts of the messages shown: errors, or all others.
    QStringList errorMessages() const;
    QStringList plainMessages() const;

private:
    std::unique_ptr<WorkbenchFixture> m_fixture;
    std::unique_ptr<hub::TfrmMainForm> m_window;
};
