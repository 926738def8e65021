#pragma once
#include "SchemaTree.h"
#include "StatusGlyph.h"

#include "db/Session.h"
#include "options/OptionsRec.h"

#include <QLabel>
#include <QStringList>
#include <QTreeView>
#include <memory>

// Statements seen by a session: every execution of a prepared statement is counted and
// its text kept. A statement whose text contains `failOn` fails as a database would:
// at once, or, with `failAfterRows` >= 0, when it fetches the row after that many.
struct StatementLog {
    QStringList executed;
    QString failOn;
    int failAfterRows = -1;
};

// Connects a session to the demo database as `user` through a connection that records
// into the log (the log must outlive the session).
std::unique_ptr<vdb::Session> connectDemo(const QString &user, StatementLog &log);

// A schema tree over its own tree view, for one owner, with every host hook recorded.
struct TreeRig {
    explicit TreeRig(const QString &user, const QString &owner = QString());

    hub::SchemaNode *root(const QString &text) const;
    // The child of a node by its text (null when absent).
    static hub::SchemaNode *child(const hub::SchemaNode *node, const QString &text);
    // Follows texts from a root folder down, expanding each node on the way (through
    // the view, as a user would); fails the test when a text is missing.
    hub::SchemaNode *open(const QStringList &path);
    static QStringList childTexts(const hub::SchemaNode *node);
    // The status bar's own pictures in this rig: plain squares of a shade per index.
    static QPixmap statusImage(int index);

    StatementLog log;
    std::unique_ptr<vdb::Session> session;
    vandrel::WorkbenchOptions options;
    QString owner;
    QLabel glyph;
    hub::StatusGlyph glyphState;
    QTreeView browser;
    std::unique_ptr<hub::SchemaTree> tree;

    int focusOwnerCalls = 0;
    QStringList tableNames;
    int sourcePaneHides = 0;
    QStringList errors; // "database: " or "other: " and the message, per error handed on
};
