#include "folders/FolderQueries.h"

#include "WorkbenchSounds.h"
#include "tabs/ObjectTabsController.h"
#include "tree/SchemaTree.h"

#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <utility>

namespace hub {

namespace {

// The leaf folders whose click shows a view of their object, and the mode of each. No
// folder leads to the indexes (5) or the triggers (7): those load in the tree.
const QHash<QString, int> &folderModes()
{
    static const QHash<QString, int> modes{
        {QStringLiteral("Table Data"), TableDataMode},
        {QStringLiteral("Table Definition"), TableDefinitionMode},
        {QStringLiteral("Application Columns"), ColumnDescTab},
        {QStringLiteral("Statistics"), TableStatsTab},
        {QStringLiteral("Application Table Joins"), TableJoinsTab},
        {QStringLiteral("Descriptive Flexfields"), DescFlexTab},
        {QStringLiteral("Constraints"), ConstraintsTab},
        {QStringLiteral("Referenced By"), ReferencedByTab},
        {QStringLiteral("Application Table Description"), TableDescriptionMode},
        {QStringLiteral("View Data"), ViewDataMode},
        {QStringLiteral("Snapshot Data"), SnapshotDataMode},
        {QStringLiteral("Table Script"), TableScriptMode},
        {QStringLiteral("Index Script"), IndexScriptMode},
    };
    return modes;
}

bool isGridMode(int mode) { return mode >= TableDataMode && mode <= SnapshotDataMode; }

// The scripts' kinds, as the source pane knows them, and their titles.
QString scriptKind(int mode)
{
    return mode == TableScriptMode ? QStringLiteral("Table Script") : QStringLiteral("Index Script");
}

} // namespace

FolderQueries::FolderQueries(FolderQueriesHost host, QObject *parent) : QObject(parent), m_host(std::move(host))
{
    m_host.tree->browser()->viewport()->installEventFilter(this);
}

int FolderQueries::folderMode(const QString &text) { return folderModes().value(text, -1); }

int FolderQueries::tabAfter(int mode)
{
    if (mode == TableDescriptionMode || mode < TableDataMode || mode > IndexScriptMode)
        return -1;
    return mode < ObjectTabCount ? mode : int(DataTab);
}

QString FolderQueries::owner() const { return m_host.dbcbOwner->currentText(); }
QString FolderQueries::table() const { return m_host.dbcbTable->currentText(); }

bool FolderQueries::eventFilter(QObject *watched, QEvent *event)
{
    // The tree's click: a left click anywhere in its viewport, blank space included,
    // after the press has moved the selection. A double click is one click, not two.
    const auto button = [event] { return static_cast<QMouseEvent *>(event)->button(); };
    if (event->type() == QEvent::MouseButtonDblClick && button() == Qt::LeftButton) {
        m_doubleClicked = true;
    } else if (event->type() == QEvent::MouseButtonRelease && button() == Qt::LeftButton) {
        if (!std::exchange(m_doubleClicked, false))
            BrowserClick();
    }
    return QObject::eventFilter(watched, event);
}

void FolderQueries::BrowserClick()
{
    playClick();
    SchemaNode *selected = m_host.tree->selectedNode();
    if (!selected)
        return;
    m_host.tree->showNodeGlyph(selected);
    const int mode = folderMode(selected->text());
    if (mode >= 0 && selected->parent()) {
        const SchemaNode *object = selected->parent();
        m_host.dbcbTable->setEditText(object->text());
        // The type field follows the object written into the table box (a name the
        // table list does not hold would leave it on another row): mode 0 reads it.
        const TExplorerObject *item = explorerObject(object);
        m_host.wwDBEdit1->setText(item ? item->ObjectType : QString());
        QuerySelector(mode);
    }
    // The mode may have taken the glyph for a tab's picture.
    if ((selected = m_host.tree->selectedNode()))
        m_host.tree->showNodeGlyph(selected);
}

void FolderQueries::setTitles(int mode)
{
    switch (mode) {
    case TableDataMode:
        m_host.FunctionPanel->setText(owner() + u'.' + table());
        break;
    case TableDescriptionMode:
        m_host.fcLabel2->setText(QStringLiteral("Table Description"));
        m_host.FunctionPanel->setText(QStringLiteral("Table Description"));
        break;
    case ViewDataMode:
        m_host.FunctionPanel->setText(QStringLiteral("View Data"));
        break;
    case SnapshotDataMode:
        m_host.FunctionPanel->setText(QStringLiteral("Snapshot Data"));
        break;
    case TableScriptMode:
    case IndexScriptMode:
        // The source display writes the page's title.
        m_host.FunctionPanel->setText(scriptKind(mode));
        break;
    default:
        if (mode > TableDataMode && mode < ObjectTabCount) {
            const QString title = objectTabTitle(mode, owner(), table());
            m_host.fcLabel2->setText(title);
            m_host.FunctionPanel->setText(title);
        }
        break;
    }
}

void FolderQueries::QuerySelector(int mode)
{
    try {
        runMode(mode);
    } catch (const std::exception &error) {
        m_host.HandleExcepts(error); // the grid stays hidden
    }
}

void FolderQueries::runMode(int mode)
{
    std::optional<GridStatement> statement;
    if (isGridMode(mode)) {
        statement = folderQueryStatement(mode, owner(), table(), m_host.wwDBEdit1->text());
        if (!statement)
            return; // an owner or table that is no plain identifier: nothing runs
    }
    if (m_host.wwDBGrid1->hasFocus() && m_host.wwDBGrid1->isEnabled())
        m_host.TabControl1->setFocus();
    if (!statement)
        m_host.clearGrid(); // a grid mode's request does the same as it starts
    setTitles(mode);
    if (statement) {
        m_host.runGridQuery(*statement);
    } else if (mode == TableScriptMode || mode == IndexScriptMode) {
        m_host.QuerySource(scriptKind(mode), owner(), table());
    }
    // Selected from code, the tab does not run its own request.
    if (const int tab = tabAfter(mode); tab >= 0)
        m_host.tabs->selectTabSilently(tab);
    playClick();
}

} // namespace hub

#include "moc_FolderQueries.cpp"
