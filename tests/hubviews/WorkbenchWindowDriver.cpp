/*
 * Drives a TfrmMainForm for the view tests as a user would. openWindow creates the window, logs it
 * on as APPS through WorkbenchFixture, shows it and picks the owner. open walks the schema tree by
 * node texts and expands each step so that the next level exists, and rectOf and clickNode turn a
 * node into a screen position. The fixture's recorded messages feed errorMessages and
 * plainMessages, and the destructor stops any grid request still running before the window goes.
 */
#include "WorkbenchWindowDriver.h"

#include "MainForm.h"
#include "MainFormUi.h"
#include "db/Session.h"
#include "sqlthread/SQLThread.h"
#include "tree/SchemaTree.h"

#include <QTest>
#include <QTreeView>

namespace {
// Grid requests get up to 20 seconds before waitForGrid gives up.
constexpr int QueryWaitMs = 20000;
}

WorkbenchWindowDriver::WorkbenchWindowDriver() : m_fixture(std::make_unique<WorkbenchFixture>()) {}

WorkbenchWindowDriver::~WorkbenchWindowDriver()
{
    // A request still running on dbsetGrid is stopped and awaited before the window is destroyed.
    if (m_window)
        TSQLThread::breakAndWait(m_window->dbsetGrid);
    m_window.reset();
}

Ui::TfrmMainForm &WorkbenchWindowDriver::form() { return m_window->form(); }
hub::SchemaTree &WorkbenchWindowDriver::tree() { return m_window->schemaTree(); }

void WorkbenchWindowDriver::createWindow() { m_window = std::make_unique<hub::TfrmMainForm>(); }

bool WorkbenchWindowDriver::openWindow(const QString &owner, const QString &database, vdb::ConnectionFactory factory)
{
    createWindow();
    // Set before logOn so that the logon goes through the given connection.
    if (factory)
        m_window->MainSession1->setConnectionFactory(std::move(factory));
    if (!WorkbenchFixture::logOn(*m_window, QStringLiteral("APPS"), database))
        return false;
    m_window->resize(1000, 700);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return false;
    // The owner is typed into the combo and then the same handler runs as when the user leaves it.
    if (!owner.isEmpty()) {
        form().dbcbOwner->setEditText(owner);
        m_window->dbcbOwnerExit();
    }
    return true;
}

hub::SchemaNode *WorkbenchWindowDriver::open(const QStringList &path)
{
    hub::SchemaNode *node = nullptr;
    for (const QString &text : path) {
        hub::SchemaNode *next = nullptr;
        // A null node means the search is still at the top level; an empty path returns null.
        const int count = node ? node->childCount() : tree().model().topLevelCount();
        for (int row = 0; row < count && !next; ++row) {
            hub::SchemaNode *candidate = node ? node->child(row) : tree().model().topLevelNode(row);
            if (candidate->text() == text)
                next = candidate;
        }
        if (!next)
            return nullptr;
        node = next;
        // Every node but the last is expanded, so the next text's children are present to be
        // searched.
        if (text != path.last())
            tree().setExpanded(node, true);
    }
    return node;
}

QRect WorkbenchWindowDriver::rectOf(hub::SchemaNode *node)
{
    QTreeView *view = form().Browser;
    const QModelIndex index = tree().model().indexOf(node);
    // Scrolling first keeps the rect on the viewport, so a click lands on the row.
    view->scrollTo(index);
    return view->visualRect(index);
}

void WorkbenchWindowDriver::clickNode(hub::SchemaNode *node)
{
    QTest::mouseClick(form().Browser->viewport(), Qt::LeftButton, {}, rectOf(node).center());
}

bool WorkbenchWindowDriver::focusTree()
{
    form().Browser->setFocus();
    return QTest::qWaitFor([this] { return form().Browser->hasFocus(); }, 5000);
}

bool WorkbenchWindowDriver::waitForGrid()
{
    return QTest::qWaitFor(
        [this] {
            // Ready means the grid is visible within the window and no SQL thread runs on
            // dbsetGrid.
            return form().wwDBGrid1->isVisibleTo(m_window.get()) && !TSQLThread::runningOn(m_window->dbsetGrid);
        },
        QueryWaitMs);
}

QStringList WorkbenchWindowDriver::errorMessages() const
{
    QStringList texts;
    for (const auto &shown : m_fixture->messages.shown)
        if (shown.kind == vandrel::MessageService::Kind::Error)
            texts << shown.text;
    return texts;
}

QStringList WorkbenchWindowDriver::plainMessages() const
{
    QStringList texts;
    for (const auto &shown : m_fixture->messages.shown)
        if (shown.kind != vandrel::MessageService::Kind::Error)
            texts << shown.text;
    return texts;
}
