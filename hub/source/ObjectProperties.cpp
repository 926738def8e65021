/*
 * Fills the property list beside the schema browser with the selected object's details. Tables get
 * their columns, while sequences, indexes, columns and constraints each get their own property
 * query. Objects with source text go to the source controller, and any other object gets the basic
 * property query. Six read-only data sets are made once in the constructor and reopened for each
 * selection with the object's names bound to their variables. BrowserChange empties the editor and
 * the list on every change and, however it ends, lets placeList decide through m_describes,
 * m_heading and m_namedAlone whether the list is shown beside grid rows of the same object or
 * alone.
 */
#include "ObjectProperties.h"

#include "ExplorerObject.h"
#include "SourcePane.h"
#include "SourceStatements.h"
#include "SourceText.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "widgets/WaitCursor.h"

#include <QEvent>
#include <QTreeWidget>

namespace hub {

namespace {
// Property queries show one row; the column list reads a table's columns in batches.
constexpr int PropertyFetchBuffer = 1;
constexpr int ColumnFetchBuffer = 25;

// Hourglass and locked painting for the span of one update; both come back however the
// update ends.
class BusyUpdate {
public:
    // Painting is switched off in the constructor and back on in the destructor; with a null
    // window only the hourglass shows.
    explicit BusyUpdate(QWidget *window) : m_window(window)
    {
        if (m_window)
            m_window->setUpdatesEnabled(false);
    }
    ~BusyUpdate()
    {
        if (m_window)
            m_window->setUpdatesEnabled(true);
    }
    BusyUpdate(const BusyUpdate &) = delete;
    BusyUpdate &operator=(const BusyUpdate &) = delete;

private:
    vandrel::WaitCursor m_hourglass; // made first and gone last: it spans the locked painting
    QWidget *m_window;
};

// Closes the query when the scope ends, so the query is left closed even when reading its rows
// raises.
struct Closer {
    vdb::DataSet *query;
    ~Closer() { query->close(); }
};
} // namespace

ObjectPropertiesController::ObjectPropertiesController(vdb::Session *session, const PropertyWidgets &widgets,
                                                       SourceController *source,
                                                       std::function<void(const std::exception &)> handleError,
                                                       QObject *parent)
    : QObject(parent), m_session(session), m_widgets(widgets), m_source(source), m_handleError(std::move(handleError)),
      m_list(widgets.ListView, widgets.PBox)
{
    // The source pane shown by any command (a script, an export's statements) takes
    // the list's place.
    if (m_widgets.PanelMemoBack)
        m_widgets.PanelMemoBack->installEventFilter(this);
    namespace st = statements;
    // The three variables every property query has bound in QueryProperties; the column property
    // query adds table_name, and ColumnQuery has its own two.
    const QStringList propertyVariables = {"object_type", "object_owner", "object_name"};
    BasicPropertiesQuery =
        makeQuery("BasicPropertiesQuery", st::BasicPropertiesQuery(), propertyVariables, PropertyFetchBuffer);
    SequencePropertiesQuery =
        makeQuery("SequencePropertiesQuery", st::SequencePropertiesQuery(), propertyVariables, PropertyFetchBuffer);
    IndexPropertiesQuery =
        makeQuery("IndexPropertiesQuery", st::IndexPropertiesQuery(), propertyVariables, PropertyFetchBuffer);
    ConstraintPropertiesQuery = makeQuery("ConstraintPropertiesQuery", st::ConstraintPropertiesQuery(),
                                          propertyVariables, PropertyFetchBuffer);
    ColumnPropertiesQuery = makeQuery("ColumnPropertiesQuery", st::ColumnPropertiesQuery(),
                                      propertyVariables + QStringList{"table_name"}, PropertyFetchBuffer);
    ColumnQuery = makeQuery("ColumnQuery", st::ColumnQuery(), {"table_name", "owner"}, ColumnFetchBuffer);
}

vdb::DataSet *ObjectPropertiesController::makeQuery(const char *name, const QStringList &sql,
                                                    const QStringList &variables, int fetchBuffer)
{
    // Parented to the controller, so each query is deleted together with it.
    auto *query = new vdb::DataSet(this);
    query->setObjectName(QString::fromLatin1(name));
    query->setSession(m_session);
    query->setSql(sql);
    // Every variable is declared as a string.
    for (const QString &variable : variables)
        query->declareVariable(variable, vdb::VariableType::String);
    query->setFetchBuffer(fetchBuffer);
    query->setReadOnly(true);
    return query;
}

void ObjectPropertiesController::currentNodeChanged(SchemaNode *current)
{
    // Any std::exception from the update goes to the error handler given at construction and is
    // dropped when there is none; other exception types pass through.
    try {
        BrowserChange(current);
    } catch (const std::exception &error) {
        if (m_handleError)
            m_handleError(error);
    }
}

void ObjectPropertiesController::BrowserChange(SchemaNode *node)
{
    // busy is made first, so the hourglass and the locked painting last until after the
    // ListPlacement destructor has run.
    BusyUpdate busy(m_widgets.window);
    m_widgets.DCMemo1->clear();
    m_list.clear();
    m_describes.clear();
    // With m_namedAlone reset, the next placeList that shows the list alone names the object
    // again.
    m_namedAlone = false;
    // The destructor runs on every exit, including an exception from ShowProperties, so the list's
    // placement is always decided after the update.
    struct ListPlacement {
        ObjectPropertiesController *self;
        ~ListPlacement()
        {
            // A filled list takes the place of the source pane, which was just emptied.
            if (self->m_list.columnCount() > 0)
                self->m_widgets.PanelMemoBack->hide();
            self->placeList();
        }
    } placement{this};

    const TExplorerObject *object = node ? explorerObject(node) : nullptr;
    // A disconnected session, or a node without an explorer object, leaves the list empty; the
    // placement then hides it.
    if (m_session->isConnected() && object)
        ShowProperties(object);
}

void ObjectPropertiesController::clearList()
{
    // Resets the same state as BrowserChange does, but leaves the editor's text and the window's
    // painting untouched.
    m_list.clear();
    m_describes.clear();
    m_namedAlone = false;
    placeList();
}

void ObjectPropertiesController::placeList()
{
    // Without the gridShows callback the grid counts as showing nothing.
    const std::optional<QString> grid = m_widgets.gridShows ? m_widgets.gridShows() : std::nullopt;
    // Beside its rows, the grid shows the same "OWNER.NAME" the list describes; an empty
    // m_describes never matches, not even a grid that shows rows of no one object ("").
    const bool besideItsRows = grid && !m_describes.isEmpty() && *grid == m_describes;
    const bool alone = !grid && m_widgets.PanelMemoBack->isHidden();
    // A list without headings has zero columns and is never shown.
    const bool shown = m_list.columnCount() > 0 && (besideItsRows || alone);
    m_widgets.ListView->setVisible(shown);
    // Beside its rows the grid's heading names the object already.
    if (!shown || !alone) {
        m_namedAlone = false;
        return;
    }
    // m_namedAlone keeps nameShownObject to one call for each stretch of being shown alone; any
    // hidden or beside-rows placement resets it.
    if (!m_namedAlone && m_widgets.nameShownObject) {
        m_namedAlone = true;
        m_widgets.nameShownObject(m_heading);
    }
}

bool ObjectPropertiesController::eventFilter(QObject *watched, QEvent *event)
{
    // Only what a command shows or hides counts, not the window's own showing or ending.
    if (watched == m_widgets.PanelMemoBack
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        placeList();
    return QObject::eventFilter(watched, event);
}

void ObjectPropertiesController::ShowProperties(const TExplorerObject *object)
{
    const QString &type = object->ObjectType;
    // Owner APP and name ORDERS give "APP.ORDERS", with the heading being the type, ": " and
    // ORDERS.
    m_describes = object->Owner + u'.' + object->ObjectName; // a column's list: its table (below)
    m_heading = type + QStringLiteral(": ") + object->ObjectName;
    if (type == QLatin1String("TABLE")) {
        QueryColumns(object->Owner, object->ObjectName);
    } else if (type == QLatin1String("SEQUENCE")) {
        QueryProperties(SequencePropertiesQuery, object);
    } else if (type == QLatin1String("INDEX")) {
        QueryProperties(IndexPropertiesQuery, object);
    } else if (IsColumn(object)) {
        // A column's list describes its parent table: column QTY of table APP.ORDERS gets
        // m_describes "APP.ORDERS" and a heading ending in "ORDERS.QTY". Without a parent,
        // m_describes is empty and the heading keeps only the column's name.
        const QString table = object->ParentObject ? object->ParentObject->ObjectName : QString();
        m_describes = object->ParentObject ? object->ParentObject->Owner + u'.' + table : QString();
        if (object->ParentObject)
            m_heading = type + QStringLiteral(": ") + table + u'.' + object->ObjectName;
        // table_name is set here because QueryProperties binds only the other three variables.
        ColumnPropertiesQuery->setVariable(QStringLiteral("table_name"), table);
        QueryProperties(ColumnPropertiesQuery, object);
    } else if (HasSourceText(object)) {
        // Objects with source text build no list here; the source controller fills the source pane
        // instead.
        m_source->QuerySource(type, object->Owner, object->ObjectName);
    } else if (IsConstraint(object)) {
        QueryProperties(ConstraintPropertiesQuery, object);
    } else {
        QueryProperties(BasicPropertiesQuery, object);
    }
}

void ObjectPropertiesController::QueryProperties(vdb::DataSet *query, const TExplorerObject *object)
{
    // A query that cannot run or finds nothing leaves the list empty, without a message.
    try {
        // Closing first lets a query still open from the previous selection be reopened with the
        // new values.
        query->close();
        query->setVariable(QStringLiteral("object_type"), object->ObjectType);
        query->setVariable(QStringLiteral("object_owner"), object->Owner);
        query->setVariable(QStringLiteral("object_name"), object->ObjectName);
        query->open();
    } catch (const std::exception &) {
        query->close();
        return;
    }
    // The closer exists only after a successful open; the catch above has already closed a failed
    // one.
    Closer closer{query};
    query->first();
    // With no row no headings are added, so the list keeps zero columns and placeList hides it.
    if (query->eof())
        return;

    m_list.addHeading(QStringLiteral("Name"));
    m_list.addHeading(QStringLiteral("Value"));
    // A value that cannot be shown as text raises to the caller; the rows so far stay.
    for (int field = 0; field < query->fieldCount(); ++field) {
        m_list.addCell(0, query->fieldDef(field).name);
        m_list.addCell(1, query->text(0, field));
    }
}

void ObjectPropertiesController::QueryColumns(const QString &owner, const QString &tableName)
{
    m_describes = owner + u'.' + tableName;
    // Whatever fails while the list is built ends it quietly: the rows so far stay.
    try {
        ColumnQuery->close();
        ColumnQuery->setVariable(QStringLiteral("owner"), owner);
        ColumnQuery->setVariable(QStringLiteral("table_name"), tableName);
        ColumnQuery->open();
        // The closer lives inside the try, so the query is closed before the empty catch swallows
        // a failure.
        Closer closer{ColumnQuery};

        // The headings are added right after the open, so a failure inside the loop still leaves a
        // list with headings and the rows read so far.
        for (const char *heading : {"Name", "Type", "Nullable", "Default"})
            m_list.addHeading(QString::fromLatin1(heading));

        // fieldIndex is below 0 when the result lacks the column; the type owner and modifier are
        // read only when DATA_TYPE_OWNER exists.
        const bool knowsObjectTypes = ColumnQuery->fieldIndex(QStringLiteral("DATA_TYPE_OWNER")) >= 0;
        for (ColumnQuery->first(); !ColumnQuery->eof(); ColumnQuery->next()) {
            sourcetext::ColumnType column;
            column.dataType = ColumnQuery->text(QStringLiteral("DATA_TYPE"));
            column.length = ColumnQuery->integer(QStringLiteral("DATA_LENGTH"));
            column.precision = ColumnQuery->integer(QStringLiteral("DATA_PRECISION"));
            column.scale = ColumnQuery->integer(QStringLiteral("DATA_SCALE"));
            if (knowsObjectTypes) {
                column.typeOwner = ColumnQuery->text(QStringLiteral("DATA_TYPE_OWNER"));
                column.typeModifier = ColumnQuery->text(QStringLiteral("DATA_TYPE_MOD"));
            }
            // A NULLABLE value of "Y" gives "Y" in the cell; any other value leaves it empty.
            const bool nullable = ColumnQuery->text(QStringLiteral("NULLABLE")) == QLatin1String("Y");
            m_list.addCell(0, ColumnQuery->text(QStringLiteral("COLUMN_NAME")));
            // columnTypeText builds the type text from the name, length, precision and scale, plus
            // the owner and modifier when they were read.
            m_list.addCell(1, sourcetext::columnTypeText(column));
            m_list.addCell(2, nullable ? QStringLiteral("Y") : QString());
            m_list.addCell(3, ColumnQuery->text(QStringLiteral("DATA_DEFAULT")));
        }
    } catch (const std::exception &) {
    }
}

} // namespace hub

#include "moc_ObjectProperties.cpp"
