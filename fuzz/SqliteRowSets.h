#pragma once
// Small tables in an in-memory SQLite database that runs only reading statements,
// briefly, and nothing that changes by itself (nor a statement that SQLite reads
// otherwise than the database: a "#" parameter). The fuzz targets compare the rows of two
// statements on it.
#include <sqlite3.h>

#include <QStringList>
#include <algorithm>

namespace vandrel::fuzzing {

class SqliteRowSets {
public:
    enum class Outcome { Rows, NotPrepared, Failed };

    // schema creates and fills the tables; stepBudget counts thousands of virtual machine steps.
    explicit SqliteRowSets(const char *schema, int stepBudget = 200) : m_stepBudget(stepBudget)
    {
        sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // "name" is an identifier, never a string, as in the database and the demo.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_exec(m_db, schema, nullptr, nullptr, nullptr);
        sqlite3_set_authorizer(m_db, &SqliteRowSets::authorize, nullptr);
        sqlite3_progress_handler(m_db, 1000, &SqliteRowSets::progress, this);
    }
    ~SqliteRowSets() { sqlite3_close_v2(m_db); }
    SqliteRowSets(const SqliteRowSets &) = delete;
    SqliteRowSets &operator=(const SqliteRowSets &) = delete;

    sqlite3 *connection() const { return m_db; }

    // The rows of one statement, sorted; false when it does not run here.
    bool rows(const QString &sql, QStringList &rows) { return run(sql, rows) == Outcome::Rows; }

    // NotPrepared: SQLite does not read it, or reads something this database does not run
    // (a change, a second statement, a "#" parameter); Failed: it stopped while running.
    Outcome run(const QString &sql, QStringList &rows)
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        m_steps = 0;
        rows.clear();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK || !statement)
            return Outcome::NotPrepared;
        if (!QByteArray(tail).trimmed().isEmpty() || !sqlite3_stmt_readonly(statement) || hasHashParameter(statement)) {
            sqlite3_finalize(statement);
            return Outcome::NotPrepared;
        }
        bool ok = true;
        int rc = SQLITE_ROW;
        while (ok && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
                row << (value ? QString::fromUtf8(value) : QStringLiteral("<null>"));
            }
            rows << row.join(u'|');
            ok = rows.size() < 1000;
        }
        sqlite3_finalize(statement);
        std::sort(rows.begin(), rows.end());
        return ok && rc == SQLITE_DONE ? Outcome::Rows : Outcome::Failed;
    }

private:
    // SQLite reads "#" as the start of a parameter ("where#n" is WHERE and #n), where the
    // database and the demo database take it as a character of the name around it
    // ("where#n" is one name): such a statement means something else there.
    static bool hasHashParameter(sqlite3_stmt *statement)
    {
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
            const char *name = sqlite3_bind_parameter_name(statement, i);
            if (name && name[0] == '#')
                return true;
        }
        return false;
    }
    // For a function SQLite passes its name second, the first being NULL.
    static int authorize(void *, int action, const char *, const char *function, const char *, const char *)
    {
        switch (action) {
        case SQLITE_SELECT:
        case SQLITE_READ:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_FUNCTION: {
            // Functions whose value changes from one run to the next.
            const QByteArray name = QByteArray(function).toLower();
            for (const char *changing : {"random", "randomblob", "date", "time", "datetime", "julianday", "strftime",
                                         "unixepoch", "current_date", "current_time", "current_timestamp", "changes",
                                         "total_changes", "last_insert_rowid", "sysdate", "systimestamp",
                                         "localtimestamp", "sys_guid", "userenv"})
                if (name == changing)
                    return SQLITE_DENY;
            return SQLITE_OK;
        }
        default:
            return SQLITE_DENY;
        }
    }
    static int progress(void *self)
    {
        auto *rowSets = static_cast<SqliteRowSets *>(self);
        return ++rowSets->m_steps > rowSets->m_stepBudget ? 1 : 0;
    }

    sqlite3 *m_db = nullptr;
    int m_stepBudget;
    int m_steps = 0;
};

} // namespace vandrel::fuzzing
