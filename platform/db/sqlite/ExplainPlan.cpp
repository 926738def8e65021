// EXPLAIN PLAN on the demo database: the statement after FOR is rewritten like any other,
// the engine explains it (EXPLAIN QUERY PLAN), and its steps go into the plan table as
// rows with the standard columns: ID 0 the statement itself, then one row per step of
// the engine, with the engine's own words for what it does (a scan, a search using an
// index, a temporary sort). The engine gives no cost, cardinality or bytes: those stay
// NULL. The rows are inserted like any insert, inside the open transaction.
#include "db/DateText.h"
#include "db/sqlite/CommandStatement.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteRewriter.h"

#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

namespace vdb::sqlite {

namespace {

// One plan-table row before insertion: id is the plan's ID, parentId is -1 only for the statement
// row and is then inserted as NULL, and position is the 1-based place among its parent's children.
struct PlanRow {
    int id = 0;
    int parentId = 0;
    int position = 0;
    QString operation;
    QString options;
    QString objectOwner;
    QString objectName;
    QString objectType;
};

// The leading words of a step's description that name what it does.
const QStringList &operations()
{
    // describe takes the first entry that begins the step's text, so a longer phrase stands before
    // a shorter one it starts with; "CORRELATED SCALAR SUBQUERY" must come before "SCALAR
    // SUBQUERY" would otherwise be considered, and each LIST form likewise.
    static const QStringList words = {
        QStringLiteral("CORRELATED SCALAR SUBQUERY"), QStringLiteral("CORRELATED LIST SUBQUERY"),
        QStringLiteral("UNION USING TEMP B-TREE"),    QStringLiteral("USE TEMP B-TREE"),
        QStringLiteral("LEFT-MOST SUBQUERY"),         QStringLiteral("COMPOUND QUERY"),
        QStringLiteral("SCALAR SUBQUERY"),            QStringLiteral("LIST SUBQUERY"),
        QStringLiteral("MULTI-INDEX OR"),             QStringLiteral("BLOOM FILTER"),
        QStringLiteral("RECURSIVE STEP"),             QStringLiteral("CO-ROUTINE"),
        QStringLiteral("MATERIALIZE"),                QStringLiteral("UNION ALL"),
        QStringLiteral("INTERSECT USING TEMP B-TREE"), QStringLiteral("EXCEPT USING TEMP B-TREE"),
        QStringLiteral("SETUP"),                      QStringLiteral("INDEX"),
    };
    return words;
}

// The statement is prepared once, at construction; each run reads the engine's steps afresh and
// inserts them as plan rows.
class ExplainPlanStatement : public CommandStatement {
public:
    ExplainPlanStatement(SqliteConnection &connection, const QString &sql, int statementStart, QString statementId,
                         QString table)
        : CommandStatement(connection, sql), m_connection(connection), m_sql(sql), m_statementStart(statementStart), m_statementId(std::move(statementId)),
          m_table(std::move(table))
    {
        // Only the text after FOR is rewritten and explained; m_statementStart is kept so that an
        // error's position counts from the start of the whole text.
        const QString statement = sql.mid(statementStart);
        m_rewritten = rewriteForSqlite(statement, connection.owner(), &connection.columnCatalog());
        m_markers = m_rewritten.parameters;
        // The first word of the explained statement, upper-cased, names the ID 0 row; "select(..."
        // gives SELECT and so "SELECT STATEMENT".
        m_firstWord = statement.trimmed().section(QRegularExpression(QStringLiteral("\\s|\\(")), 0, 0).toUpper();
        const QByteArray prefix("EXPLAIN QUERY PLAN ");
        m_explain = prefix + m_rewritten.text.toUtf8();
        const int rc = sqlite3_prepare_v2(connection.handle(), m_explain.constData(), int(m_explain.size()), &m_stmt,
                                          nullptr);
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(connection.handle()));
            const int code = sqlite3_extended_errcode(connection.handle());
            // The engine reports a byte offset into the prefixed text; subtracting the prefix
            // gives one into the rewritten text, which is negative when the engine gives no offset
            // (-1) or points into the prefix, and then no position is reported.
            const int byteOffset = sqlite3_error_offset(connection.handle()) - int(prefix.size());
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            if (byteOffset < 0)
                throw DatabaseError(message, code);
            // Decoding the bytes before the error and counting the characters turns the byte
            // offset into a QString offset, e.g. "é" is two bytes but one character; the offset
            // map then takes it back to the user's text.
            const int rewritten = int(QString::fromUtf8(m_explain.constData() + prefix.size(), byteOffset).size());
            const TextPosition pos =
                positionOfOffset(m_sql, m_statementStart + m_rewritten.offsets.originalOffset(rewritten));
            throw DatabaseError(message, code, pos.line, pos.column);
        }
    }
    ~ExplainPlanStatement() override { sqlite3_finalize(m_stmt); }

    void run() override
    {
        sqlite3 *db = m_connection.handle();
        // Row 0 stands for the statement itself; its parent of -1 is inserted as NULL.
        QList<PlanRow> rows{{0, -1, 0, m_firstWord + QStringLiteral(" STATEMENT"), {}, {}, {}, {}}};
        // The engine's step ids are not the plan's IDs: each step is renumbered 1, 2, 3... in the
        // order it is returned, and the engine's parent 0 maps to ID 0, as does a parent not seen
        // before.
        QHash<int, int> idOf{{0, 0}}; // the engine's step id -> ID in the plan table
        QHash<int, int> children;
        // Resetting before and after lets the same prepared statement run again and ends the
        // engine's read once the steps are in hand.
        sqlite3_reset(m_stmt);
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            PlanRow row;
            row.id = int(rows.size());
            idOf.insert(sqlite3_column_int(m_stmt, 0), row.id);
            row.parentId = idOf.value(sqlite3_column_int(m_stmt, 1), 0);
            // The count is kept per parent, so two steps under ID 0 get positions 1 and 2, and a
            // step's first child gets 1.
            row.position = ++children[row.parentId];
            // Columns 0 and 1 of EXPLAIN QUERY PLAN are the step's id and its parent's; column 3
            // is the step's text.
            describe(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, 3))), row);
            rows.append(row);
        }
        if (rc != SQLITE_DONE)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
        sqlite3_reset(m_stmt);
        insert(rows);
    }

private:
    // "SEARCH e USING INDEX PK_EMP (EMPNO=?)": the operation, the object, the rest.
    void describe(const QString &detail, PlanRow &row) const
    {
        // A step that reads a table starts with SCAN or SEARCH and its name; a second word in
        // parentheses names no table, and "SCAN CONSTANT ROW" reads none, so both fall through to
        // the other forms.
        static const QRegularExpression access(QStringLiteral("^(SCAN|SEARCH) (\\S+)(?: (.*))?$"));
        const QRegularExpressionMatch m = access.match(detail);
        if (m.hasMatch() && !m.captured(2).startsWith(u'(') && detail != QLatin1String("SCAN CONSTANT ROW")) {
            row.operation = m.captured(1);
            row.options = m.captured(3);
            resolveObject(m.captured(2), row);
            return;
        }
        for (const QString &words : operations()) {
            if (detail.startsWith(words)) {
                row.operation = words;
                row.options = detail.mid(words.size()).trimmed();
                return;
            }
        }
        // Otherwise the first word is the operation and the rest the options; a one-word text has
        // empty options, which are inserted as NULL.
        const qsizetype blank = detail.indexOf(u' ');
        row.operation = blank < 0 ? detail : detail.left(blank);
        row.options = blank < 0 ? QString() : detail.mid(blank + 1);
    }

    // The engine names a table by its alias in the statement: find the table behind it
    // and the owner whose file holds it.
    void resolveObject(const QString &name, PlanRow &row) const
    {
        const QString &text = m_rewritten.text;
        // The alias is looked up in the rewritten text, which is what the engine explained: in
        // "FROM scott.emp AS e", e gives the table emp and the owner scott. When the name is the
        // table itself, the word before it (FROM, JOIN...) is refused and the name stays as the
        // table.
        const QList<SqlToken> tokens = tokenizeSql(text);
        QString table = name;
        QString owner;
        for (int k = 1; k < tokens.size(); ++k) {
            if (tokens[k].kind != SqlTokenKind::Identifier || tokens[k].text(text).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // Skips an AS between table and alias; with AS as token 0, t becomes -1, which the
            // next check refuses.
            int t = tokens[k - 1].isWord(text, QLatin1StringView("AS")) ? k - 2 : k - 1;
            if (t < 0 || tokens[t].kind != SqlTokenKind::Identifier || isKeywordBefore(text, tokens[t]))
                continue;
            table = tokens[t].text(text).toString();
            if (t >= 2 && tokens[t - 1].isSymbol(text, u'.'))
                owner = tokens[t - 2].text(text).toString();
            break;
        }
        row.objectName = table.toUpper();
        sqlite3 *db = m_connection.handle();
        sqlite3_stmt *list = nullptr;
        // Every attached schema but main, temp included, is asked for the object; a written owner
        // limits the search to that schema, and the first schema that holds it gives the type and
        // owner. When nothing is found, the owner and type stay empty and go in as NULL.
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_database_list WHERE name <> 'main'", -1, &list, nullptr)
            != SQLITE_OK)
            return;
        while (sqlite3_step(list) == SQLITE_ROW) {
            const QString schema = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
            if (!owner.isEmpty() && schema.compare(owner, Qt::CaseInsensitive) != 0)
                continue;
            // The schema name is quoted with its quotes doubled; the table is bound as a parameter
            // and matched in any case.
            const QByteArray sql = QStringLiteral("SELECT upper(type) FROM \"%1\".sqlite_master WHERE name = ?1 COLLATE NOCASE")
                                       .arg(QString(schema).replace(u'"', QStringLiteral("\"\"")))
                                       .toUtf8();
            sqlite3_stmt *find = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &find, nullptr) == SQLITE_OK) {
                const QByteArray t = table.toUtf8();
                sqlite3_bind_text(find, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(find) == SQLITE_ROW) {
                    row.objectType = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(find, 0)));
                    // An object of the temp schema is reported as belonging to the connection's
                    // owner.
                    row.objectOwner = schema == QLatin1String("temp") ? m_connection.owner() : schema.toUpper();
                }
            }
            sqlite3_finalize(find);
            if (!row.objectType.isEmpty())
                break;
        }
        sqlite3_finalize(list);
    }

    static bool isKeywordBefore(const QString &text, const SqlToken &t)
    {
        // Words that may stand before a table name, so none of them is ever taken as the table
        // behind an alias.
        for (const char *w : {"FROM", "JOIN", "ON", "WHERE", "AND", "OR", "SELECT", "BY", "USING"})
            if (t.isWord(text, QLatin1StringView(w)))
                return true;
        return false;
    }

    void insert(const QList<PlanRow> &rows)
    {
        sqlite3 *db = m_connection.handle();
        // In autocommit mode a BEGIN is issued first, so the plan rows wait in an open transaction
        // like any insert's; otherwise they join the transaction already open.
        if (sqlite3_get_autocommit(db)) {
            char *error = nullptr;
            if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, &error) != SQLITE_OK) {
                const QString message = QString::fromUtf8(error ? error : "BEGIN failed");
                sqlite3_free(error);
                throw DatabaseError(message, sqlite3_extended_errcode(db));
            }
        }
        // The plan table's name goes into the text as written after INTO, dotted parts included,
        // not as a bound parameter.
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 (STATEMENT_ID, TIMESTAMP, OPERATION, OPTIONS, OBJECT_OWNER, OBJECT_NAME, "
                           "OBJECT_TYPE, ID, PARENT_ID, POSITION, COST, CARDINALITY, BYTES) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, NULL, NULL, NULL)")
                .arg(m_table)
                .toUtf8();
        sqlite3_stmt *insert = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr) != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
        // One timestamp for every row of this plan.
        const QString now = DateParts::fromDateTime(QDateTime::currentDateTime()).isoText();
        // An empty value binds NULL, so a missing statement id, options, owner, name or type is
        // stored as NULL.
        auto text = [&](int p, const QString &value) {
            if (value.isEmpty()) {
                sqlite3_bind_null(insert, p);
                return;
            }
            const QByteArray utf8 = value.toUtf8();
            sqlite3_bind_text(insert, p, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        };
        m_rowsAffected = 0;
        for (const PlanRow &row : rows) {
            text(1, m_statementId);
            text(2, now);
            text(3, row.operation);
            text(4, row.options);
            text(5, row.objectOwner);
            text(6, row.objectName);
            text(7, row.objectType);
            sqlite3_bind_int(insert, 8, row.id);
            row.parentId < 0 ? sqlite3_bind_null(insert, 9) : sqlite3_bind_int(insert, 9, row.parentId);
            // Only the statement row has no position; every step gets its place among its
            // siblings.
            row.id == 0 ? sqlite3_bind_null(insert, 10) : sqlite3_bind_int(insert, 10, row.position);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                const QString message = QString::fromUtf8(sqlite3_errmsg(db));
                const int code = sqlite3_extended_errcode(db);
                // The rows inserted before the failure stay in the open transaction.
                sqlite3_finalize(insert);
                throw DatabaseError(message, code);
            }
            sqlite3_reset(insert);
            ++m_rowsAffected;
        }
        sqlite3_finalize(insert);
    }

    SqliteConnection &m_connection;
    QString m_sql;
    int m_statementStart;
    QString m_statementId;
    QString m_table;
    QString m_firstWord;
    RewrittenSql m_rewritten;
    QByteArray m_explain;
    sqlite3_stmt *m_stmt = nullptr;
};

// Reports a syntax error with code 1 at the line and column of the offset in the whole text.
[[noreturn]] void malformed(const QString &sql, int offset, const QString &message)
{
    const TextPosition pos = positionOfOffset(sql, offset);
    throw DatabaseError(message, 1, pos.line, pos.column);
}

} // namespace

std::unique_ptr<Statement> prepareExplainPlan(SqliteConnection &connection, const QString &sql,
                                              const QList<SqlToken> &tokens)
{
    // Parsing starts at token 2; the two words before it are not looked at here.
    int k = 2;
    auto word = [&](int i, const char *w) { return i < tokens.size() && tokens[i].isWord(sql, QLatin1StringView(w)); };
    auto at = [&](int i) { return i < tokens.size() ? tokens[i].start : int(sql.size()); };
    QString statementId;
    if (word(k, "SET")) {
        if (!word(k + 1, "STATEMENT_ID") || k + 3 >= tokens.size() || !tokens[k + 2].isSymbol(sql, u'=')
            || tokens[k + 3].kind != SqlTokenKind::String)
            malformed(sql, at(k + 1), QStringLiteral("EXPLAIN PLAN SET expects STATEMENT_ID = 'text'."));
        // For SET STATEMENT_ID = 'text', the literal's value becomes the ID; k then stands past
        // the four tokens.
        statementId = stringLiteralValue(tokens[k + 3].text(sql));
        k += 4;
    }
    QString table = QStringLiteral("PLAN_TABLE");
    if (word(k, "INTO")) {
        ++k;
        QStringList parts;
        // Reads a dotted name, one part per identifier, e.g. "INTO scott.my_plan FOR" gives
        // scott.my_plan; quoted parts keep their quotes. The loop ends after a part with no dot
        // behind it, or at FOR.
        while (k < tokens.size() && (tokens[k].kind == SqlTokenKind::Identifier
                                     || tokens[k].kind == SqlTokenKind::QuotedIdentifier)
               && !word(k, "FOR")) {
            parts.append(tokens[k].text(sql).toString());
            if (k + 1 < tokens.size() && tokens[k + 1].isSymbol(sql, u'.'))
                k += 2;
            else {
                ++k;
                break;
            }
        }
        if (parts.isEmpty())
            malformed(sql, at(k), QStringLiteral("EXPLAIN PLAN INTO expects the name of a plan table."));
        table = parts.join(u'.');
    }
    if (!word(k, "FOR"))
        malformed(sql, at(k), QStringLiteral("EXPLAIN PLAN expects FOR and the statement to explain."));
    // FOR must be followed by a token other than ";".
    if (k + 1 >= tokens.size() || tokens[k + 1].isSymbol(sql, u';'))
        malformed(sql, at(k + 1), QStringLiteral("EXPLAIN PLAN has no statement to explain after FOR."));
    // The explained statement starts at the token after FOR; its offset is kept to map error
    // positions back into the whole text.
    return std::make_unique<ExplainPlanStatement>(connection, sql, tokens[k + 1].start, statementId, table);
}

} // namespace vdb::sqlite
