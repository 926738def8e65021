#pragma once
#include "ExplorerObject.h"
#include "SchemaTreeModel.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "source/ObjectProperties.h"
#include "source/SourcePane.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QWidget>
#include <memory>

// The source pane and the property list over widgets of their own, on a session logged
// on to the demo database as `user`. Tree nodes with explorer objects can be made for
// BrowserChange.
struct SourceRig {
    explicit SourceRig(const QString &user);

    // A tree node carrying an object of the kind (a column gets its table as parent).
    hub::SchemaNode *objectNode(const QString &type, const QString &owner, const QString &name,
                                const QString &parentTable = QString());
    hub::SchemaNode *folderNode(const QString &text);

    // The source editor's text split into its rows (CR LF and LF alike).
    QStringList paneRows() const;
    QStringList errorRows() const;
    // The property list: headings, and each row's cells.
    QStringList headings() const;
    QList<QStringList> rows() const;
    // The cells of the row whose first cell is `name` (empty when none).
    QStringList row(const QString &name) const;

    std::unique_ptr<vdb::Session> session;
    QWidget window;
    vandrel::MemoEditor *memo;
    QPlainTextEdit *errors;
    QLabel *title;
    QWidget *memoPanel;
    QWidget *grid;
    QWidget *recordView;
    QTreeWidget *list;
    QWidget *pbox;
    hub::SchemaTreeModel nodes;
    hub::TExplorerObjects objects;
    std::unique_ptr<hub::SourceController> source;
    std::unique_ptr<hub::ObjectPropertiesController> properties;
    QStringList handedErrors;
};
