/*
 * Serves rows computed by callbacks as read-only SQLite virtual tables. registerDynamicViews moves
 * each view into a Registry keyed by its upper-case name, gives that registry to SQLite as the
 * module's client data, and creates one temp virtual table per view, passing the name as the
 * module argument. connect looks the name up and declares the columns. filter calls the view's
 * rows function once per scan and keeps the whole list in the cursor, which next, eof and column
 * then walk by index. Each Table points into the registry, which SQLite frees through
 * freeRegistry.
 */
#include "db/sqlite/DynamicViews.h"

#include "db/DateText.h"
#include "db/Types.h"

#include <QDateTime>
#include <QHash>
#include <sqlite3.h>

namespace vdb::sqlite {

namespace {

constexpr char moduleName[] = "vandrel_dynamic_view";

struct Registry {
    QHash<QString, DynamicView> views; // by upper-case name
};

struct Table {
    sqlite3_vtab base{};
    const DynamicView *view = nullptr;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    QList<QVariantList> rows;
    int row = 0;
};

int connect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **out, char **error)
{
    const auto *registry = static_cast<const Registry *>(aux);
    // argv[3] is the first module argument, the quoted name written by registerDynamicViews; it
    // loses its quotes and is upper-cased to match the registry's key.
    const QString name = argc > 3 ? QString::fromUtf8(argv[3]).remove(u'"').toUpper() : QString();
    const auto found = registry->views.constFind(name);
    if (found == registry->views.constEnd()) {
        *error = sqlite3_mprintf("no dynamic view %s", argc > 3 ? argv[3] : "");
        return SQLITE_ERROR;
    }
    QStringList columns;
    for (int i = 0; i < found->columns.size(); ++i)
        columns.append(QStringLiteral("\"%1\" %2").arg(found->columns[i], found->declaredTypes.value(i)));
    // sqlite3_declare_vtab ignores the table name, so x is only a placeholder for the column list.
    const QByteArray schema = QStringLiteral("CREATE TABLE x(%1)").arg(columns.join(QStringLiteral(", "))).toUtf8();
    const int rc = sqlite3_declare_vtab(db, schema.constData());
    if (rc != SQLITE_OK)
        return rc;
    auto *table = new Table;
    // A pointer to the registry's entry; no shown code changes the registry after registration, so
    // it stays where it is.
    table->view = &*found;
    *out = &table->base;
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    // No constraint is used, so every read is a full scan that the fixed cost describes.
    info->estimatedCost = 1000;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    delete reinterpret_cast<Table *>(table);
    return SQLITE_OK;
}

int open(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    *out = &(new Cursor)->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<Cursor *>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *c, int, const char *, int, sqlite3_value **)
{
    auto *cursor = reinterpret_cast<Cursor *>(c);
    const auto *table = reinterpret_cast<const Table *>(c->pVtab);
    // The rows are computed afresh for each scan, so they show the state at the moment the
    // statement reads them; an exception becomes the table's error message, since it must not
    // cross SQLite's C callbacks.
    try {
        cursor->rows = table->view->rows();
    } catch (const std::exception &e) {
        c->pVtab->zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    cursor->row = 0;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *c)
{
    ++reinterpret_cast<Cursor *>(c)->row;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *c)
{
    const auto *cursor = reinterpret_cast<const Cursor *>(c);
    // An empty list is at its end at once, so the scan yields no rows.
    return cursor->row >= cursor->rows.size();
}

int column(sqlite3_vtab_cursor *c, sqlite3_context *ctx, int i)
{
    const auto *cursor = reinterpret_cast<const Cursor *>(c);
    // value(i) gives an invalid QVariant when a row is shorter than the column list, and that is
    // returned as NULL.
    const QVariant value = cursor->rows[cursor->row].value(i);
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        sqlite3_result_null(ctx);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        // A typed but null QVariant gives NULL rather than 0; a bool gives 1 or 0.
        value.isNull() ? sqlite3_result_null(ctx) : sqlite3_result_int64(ctx, value.toLongLong());
        break;
    case QMetaType::Double:
        value.isNull() ? sqlite3_result_null(ctx) : sqlite3_result_double(ctx, value.toDouble());
        break;
    case QMetaType::QDateTime: {
        const QByteArray text = DateParts::fromDateTime(value.toDateTime()).isoText().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since the QByteArray ends with this scope.
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        if (value.isNull()) {
            sqlite3_result_null(ctx);
            break;
        }
        const QByteArray text = value.toString().toUtf8();
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_OK;
}

int rowId(sqlite3_vtab_cursor *c, sqlite3_int64 *id)
{
    *id = reinterpret_cast<const Cursor *>(c)->row + 1;
    return SQLITE_OK;
}

// connect serves as both xCreate and xConnect, and disconnect as both xDisconnect and xDestroy,
// since the tables hold nothing of their own to create or destroy; with no xUpdate or transaction
// callbacks the tables are read-only.
const sqlite3_module module = {
    0,       connect, connect, bestIndex, disconnect, disconnect, open,    close, filter, next,
    eof,     column,  rowId,   nullptr,   nullptr,    nullptr,    nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr,
};

void freeRegistry(void *registry)
{
    delete static_cast<Registry *>(registry);
}

} // namespace

void registerDynamicViews(sqlite3 *db, std::vector<DynamicView> views)
{
    auto *registry = new Registry;
    for (DynamicView &view : views)
        registry->views.insert(view.name.toUpper(), std::move(view));
    QStringList names = registry->views.keys();
    // The module owns the registry from here on, also when creating it fails.
    if (sqlite3_create_module_v2(db, moduleName, &module, registry, freeRegistry) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
    for (const QString &name : std::as_const(names)) {
        // A view named v$session gives CREATE VIRTUAL TABLE temp."V$SESSION" USING
        // vandrel_dynamic_view("V$SESSION"), and connect finds it again under V$SESSION.
        const QByteArray create = QStringLiteral("CREATE VIRTUAL TABLE temp.\"%1\" USING %2(\"%1\")")
                                      .arg(name, QLatin1String(moduleName))
                                      .toUtf8();
        char *error = nullptr;
        if (sqlite3_exec(db, create.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
            sqlite3_free(error);
            throw DatabaseError(message, sqlite3_extended_errcode(db));
        }
    }
}

} // namespace vdb::sqlite
