/*
 * Builds a test harness around a session connected to the demo database as the given user, plus a
 * window holding the panes that a source controller and an object-properties controller are built
 * over. The constructor creates the widgets, then creates the source controller and passes it to
 * the properties controller, so both act on the same memo and panel. objectNode and folderNode add
 * entries to the rig's own node list for tests to hand to the controllers. The remaining methods
 * read back what the controllers wrote: memo lines, error lines, list headings and rows.
 */
#include "SourceRig.h"

#include "support/DemoLogon.h"

#include <QRegularExpression>
#include <QVBoxLayout>

SourceRig::SourceRig(const QString &user) : session(std::make_unique<vdb::Session>())
{
    // Made thread-safe before connecting.
    session->setThreadSafe(true);
    vandrel::testing::connectToDemo(*session, user);

    auto *layout = new QVBoxLayout(&window);
    title = new QLabel(&window);
    pbox = new QWidget(&window);
    grid = new QWidget(&window);
    recordView = new QWidget(&window);
    list = new QTreeWidget(&window);
    memoPanel = new QWidget(&window);
    auto *memoLayout = new QVBoxLayout(memoPanel);
    memo = new vandrel::MemoEditor(memoPanel);
    errors = new QPlainTextEdit(memoPanel);
    memoLayout->addWidget(memo);
    memoLayout->addWidget(errors);
    // Stacked top to bottom in this order in the window's layout.
    for (QWidget *w : {static_cast<QWidget *>(title), pbox, grid, recordView, static_cast<QWidget *>(list), memoPanel})
        layout->addWidget(w);
    // Only the grid starts visible; the record view, list and memo panel start hidden.
    grid->show();
    recordView->hide();
    list->hide();
    memoPanel->hide();

    // The source controller comes first because the properties controller receives it.
    source = std::make_unique<hub::SourceController>(
        session.get(), hub::SourcePaneWidgets{memo, errors, title, memoPanel, grid, recordView});
    properties = std::make_unique<hub::ObjectPropertiesController>(
        session.get(), hub::PropertyWidgets{&window, list, pbox, memo, memoPanel, {}, {}}, source.get(),
        [this](const std::exception &error) { handedErrors << QString::fromUtf8(error.what()); });
}

// Adds a root node with an explorer object of the given type, owner and name; with a parent table,
// a second root node holds a TABLE object with the same owner, set as the object's ParentObject.
hub::SchemaNode *SourceRig::objectNode(const QString &type, const QString &owner, const QString &name,
                                       const QString &parentTable)
{
    hub::SchemaNode *node = nodes.addNode(nullptr, name);
    hub::TExplorerObject *object = hub::TExplorerObject::Create(objects, node);
    object->ObjectType = type;
    object->Owner = owner;
    object->ObjectName = name;
    if (!parentTable.isEmpty()) {
        hub::SchemaNode *tableNode = nodes.addNode(nullptr, parentTable);
        hub::TExplorerObject *table = hub::TExplorerObject::Create(objects, tableNode);
        table->ObjectType = QStringLiteral("TABLE");
        table->Owner = owner;
        table->ObjectName = parentTable;
        object->ParentObject = table;
    }
    return node;
}

hub::SchemaNode *SourceRig::folderNode(const QString &text) { return nodes.addNode(nullptr, text); }

QStringList SourceRig::paneRows() const
{
    // Splits on CRLF or LF, so both line endings give the same rows; text ending in a newline
    // gives an empty last row.
    return memo->text().split(QRegularExpression(QStringLiteral("\r\n|\n")));
}

// Splits only on '\n'.
QStringList SourceRig::errorRows() const { return errors->toPlainText().split(u'\n'); }

QStringList SourceRig::headings() const
{
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts << list->headerItem()->text(c);
    return texts;
}

QList<QStringList> SourceRig::rows() const
{
    QList<QStringList> result;
    // One list of cell texts per top-level item, across every column.
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(r)->text(c);
        result << cells;
    }
    return result;
}

QStringList SourceRig::row(const QString &name) const
{
    // Returns the first row whose first cell equals the name, or an empty list when none does.
    for (const QStringList &cells : rows())
        if (cells.value(0) == name)
            return cells;
    return {};
}
