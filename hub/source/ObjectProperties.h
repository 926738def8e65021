#pragma once
#include "PropertyList.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QTreeWidget;
class QWidget;

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class MemoEditor;
}

namespace hub {

class SchemaNode;
class SourceController;
class TExplorerObject;

// The window's components that the property display uses.
struct PropertyWidgets {
    QWidget *window = nullptr;             // painting is locked here during an update
    QTreeWidget *ListView = nullptr;       // the property list
    QWidget *PBox = nullptr;               // measures texts in the list's font
    vandrel::MemoEditor *DCMemo1 = nullptr; // emptied at every selection
    QWidget *PanelMemoBack = nullptr;      // gives way to the list while it has content
    // What the result grid shows: nothing, or "OWNER.NAME" of the object whose rows it
    // shows ("" for rows of no one object).
    std::function<std::optional<QString>()> gridShows;
    // Names the object the list shows alone in the page's heading. The table/view and
    // type boxes are left as they are: they name the object that a folder click chose,
    // which the object tabs show.
    std::function<void(const QString &heading)> nameShownObject;
};

// What the window shows for the selected node of the schema tree: a table's columns, a
// name/value list of the object's dictionary row, or (through the source pane) the text
// of a code object or check constraint. Runs synchronously on the window's session.
//
// The list describes one object (a table's columns, or an object's dictionary row) and
// stands only where it cannot be taken for another's: beside the grid while the grid
// shows that object's rows, or alone while the grid and the source pane show nothing.
// placeList() holds that rule; every change of the list, of what the grid shows and of
// the source pane runs it. A list that stands alone names its object in the page's
// heading (which still named what was shown before), once each time it comes to stand
// alone.
class ObjectPropertiesController : public QObject {
    Q_OBJECT
public:
    ObjectPropertiesController(vdb::Session *session, const PropertyWidgets &widgets, SourceController *source,
                               std::function<void(const std::exception &)> handleError, QObject *parent = nullptr);

    // The tree's current node changed: empties the source editor and the list, then shows
    // the node's object (nothing for a folder or while not connected). Raises what the
    // display raises; painting and cursor are restored either way.
    void BrowserChange(SchemaNode *node);
    // Chooses the display by the object's kind.
    void ShowProperties(const TExplorerObject *object);
    // The name/value list of the query's first row; an empty list when the query finds no
    // row or cannot run.
    void QueryProperties(vdb::DataSet *query, const TExplorerObject *object);
    // The column list of a table: name, type text, nullability and default.
    void QueryColumns(const QString &owner, const QString &tableName);

    PropertyList &list() { return m_list; }
    // "OWNER.NAME" of the object the list describes (a column's table), empty for none.
    const QString &describedObject() const { return m_describes; }

    // Empties and hides the list (a fresh tree, a new logon).
    void clearList();

    vdb::DataSet *BasicPropertiesQuery = nullptr;
    vdb::DataSet *SequencePropertiesQuery = nullptr;
    vdb::DataSet *IndexPropertiesQuery = nullptr;
    vdb::DataSet *ConstraintPropertiesQuery = nullptr;
    vdb::DataSet *ColumnPropertiesQuery = nullptr;
    vdb::DataSet *ColumnQuery = nullptr;

public slots:
    // The tree's change signal: BrowserChange with its errors handed to the
    // window's error handler.
    void currentNodeChanged(hub::SchemaNode *current);
    // Shows the list when it has columns and stands where the rule above lets it, else
    // hides it.
    void placeList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    vdb::DataSet *makeQuery(const char *name, const QStringList &sql, const QStringList &variables, int fetchBuffer);

    vdb::Session *m_session;
    PropertyWidgets m_widgets;
    SourceController *m_source;
    std::function<void(const std::exception &)> m_handleError;
    PropertyList m_list;
    QString m_describes; // OWNER.NAME of the object the list describes
    // How the list's object is named where it stands alone.
    QString m_heading;
    bool m_namedAlone = false; // the heading names the list's object
};

} // namespace hub
