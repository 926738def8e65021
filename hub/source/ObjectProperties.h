#pragma once
#include "PropertyList.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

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
};

// What the window shows for the selected node of the schema tree: a table's columns, a
// name/value list of the object's dictionary row, or (through the source pane) the text
// of a code object or check constraint. Runs synchronously on the window's session.
//
// The list is shown in place of the grid while it has columns; a selection that fills
// no list gives the grid back.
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

    // The column list belongs to the table it describes: the grid about to show that
    // owner's table keeps it; anything else the grid (or the source pane in its place)
    // shows clears and hides it.
    void gridShowsTable(const QString &owner, const QString &table);
    void gridShowsOther();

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

private:
    vdb::DataSet *makeQuery(const char *name, const QStringList &sql, const QStringList &variables, int fetchBuffer);
    // The list takes the grid's place while it has columns and gives it back after.
    void showListIfFilled();

    vdb::Session *m_session;
    PropertyWidgets m_widgets;
    SourceController *m_source;
    std::function<void(const std::exception &)> m_handleError;
    PropertyList m_list;
    QString m_columnsOf; // OWNER.TABLE of the column list, empty when it shows none
};

} // namespace hub
