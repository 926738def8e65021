#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

struct sqlite3;

// Views whose rows the backend computes each time a statement reads them (the session's
// parameters, the V$ views of the demo's sessions and statements). They are virtual
// tables of one connection's temporary schema: nothing is written to the owner files,
// which a plain sqlite3 shell still opens, and no transaction holds their rows back.
namespace vdb::sqlite {

struct DynamicView {
    QString name;
    QStringList columns;       // names
    QStringList declaredTypes; // "NUMBER", "VARCHAR2(64)", "DATE" ...
    std::function<QList<QVariantList>()> rows;
};

// Creates temp.<name> for each view on the connection. A value is NULL (invalid or null
// QVariant), a whole number, a double or a text; a QDateTime is stored as the demo's
// date text.
void registerDynamicViews(sqlite3 *db, std::vector<DynamicView> views);

} // namespace vdb::sqlite
