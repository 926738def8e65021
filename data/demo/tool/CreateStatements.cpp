/*
 * Reads CREATE TABLE, CREATE VIEW and CREATE TRIGGER statements into the parts the dictionary
 * needs: a table's name and declared constraints, a view's query text, and a trigger's timing,
 * event, columns, condition and body. TokenCursor walks the token list from tokenizeDemoSql, and
 * small readers advance it one clause at a time. Whatever they cannot read ends in a BuildError
 * from fail(), which quotes the text near the current token and the start of the statement. Column
 * types, defaults and collations are skipped; only the constraints are kept.
 */
#include "CreateStatements.h"

#include "SqlTokens.h"
#include "SqliteDatabase.h"

namespace demo {

namespace {

// Walks the tokens of one statement and raises a BuildError that quotes the
// statement when the text is not what the dictionary can read.
class TokenCursor {
public:
    TokenCursor(const QString &sql) : m_sql(sql), m_tokens(tokenizeDemoSql(sql)) {}

    const QList<SqlToken> &tokens() const { return m_tokens; }
    const QString &sql() const { return m_sql; }
    qsizetype position() const { return m_at; }
    void setPosition(qsizetype at) { m_at = at; }
    bool atEnd() const { return m_at >= m_tokens.size(); }
    const SqlToken &peek(qsizetype ahead = 0) const
    {
        // Reading past the end gives a default-constructed token instead of an out-of-range
        // access, so lookahead at the end needs no bounds checks.
        static const SqlToken none;
        return m_at + ahead < m_tokens.size() ? m_tokens.at(m_at + ahead) : none;
    }
    const SqlToken &take()
    {
        if (atEnd())
            fail(QStringLiteral("unexpected end"));
        return m_tokens.at(m_at++);
    }
    bool accept(const char *keyword)
    {
        if (!atEnd() && peek().is(keyword)) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool acceptSymbol(QChar symbol)
    {
        if (!atEnd() && peek().isSymbol(symbol)) {
            ++m_at;
            return true;
        }
        return false;
    }
    void expect(const char *keyword)
    {
        if (!accept(keyword))
            fail(QStringLiteral("expected %1").arg(QLatin1String(keyword)));
    }
    void expectSymbol(QChar symbol)
    {
        if (!acceptSymbol(symbol))
            fail(QStringLiteral("expected %1").arg(symbol));
    }
    QString takeName()
    {
        const SqlToken &token = take();
        if (token.kind != SqlToken::Word && token.kind != SqlToken::QuotedName)
            fail(QStringLiteral("expected a name"));
        return token.name();
    }
    // A name that may carry a schema prefix; the prefix is dropped.
    QString takeQualifiedName()
    {
        // "main.LEDGER" gives "LEDGER".
        QString name = takeName();
        if (acceptSymbol(u'.'))
            name = takeName();
        return name;
    }
    // Skips a parenthesised group starting at the current "(".
    qsizetype skipGroup()
    {
        // Needs the current token to be "("; returns that token's index and leaves the cursor just
        // past its matching ")".
        const qsizetype close = matchingParenthesis(m_tokens, m_at);
        if (close < 0)
            fail(QStringLiteral("unbalanced parenthesis"));
        const qsizetype open = m_at;
        m_at = close + 1;
        return open;
    }
    // "(a, b DESC, c COLLATE x)": the first name of each element.
    QStringList takeNameList()
    {
        QStringList names;
        expectSymbol(u'(');
        for (;;) {
            names.append(takeName());
            int depth = 0;
            // Skips the rest of the element, e.g. "DESC" or "COLLATE x", counting nested
            // parentheses so a comma inside them does not end it.
            while (!atEnd() && (depth > 0 || (!peek().isSymbol(u',') && !peek().isSymbol(u')')))) {
                if (peek().isSymbol(u'('))
                    ++depth;
                else if (peek().isSymbol(u')'))
                    --depth;
                ++m_at;
            }
            if (acceptSymbol(u')'))
                return names;
            expectSymbol(u',');
        }
    }
    [[noreturn]] void fail(const QString &what) const
    {
        // Past the last token the offset is the statement's end, so the quote near it is empty.
        const qsizetype offset = m_at < m_tokens.size() ? m_tokens.at(m_at).begin : m_sql.size();
        throw BuildError(QStringLiteral("cannot read the statement (%1 near \"%2\"): %3")
                             .arg(what, m_sql.mid(offset, 30), m_sql.left(300)));
    }

private:
    QString m_sql;
    QList<SqlToken> m_tokens;
    qsizetype m_at = 0;
};

void skipCreatePrefix(TokenCursor &cursor, const char *objectKeyword)
{
    cursor.expect("CREATE");
    if (!cursor.accept("TEMP"))
        cursor.accept("TEMPORARY");
    cursor.accept("UNIQUE");
    cursor.expect(objectKeyword);
    if (cursor.accept("IF")) {
        cursor.expect("NOT");
        cursor.expect("EXISTS");
    }
}

void skipConflictClause(TokenCursor &cursor)
{
    // Takes ON, CONFLICT and the resolution word after them.
    if (cursor.peek().is("ON") && cursor.peek(1).is("CONFLICT")) {
        cursor.take();
        cursor.take();
        cursor.take();
    }
}

// REFERENCES table [(columns)] [ON DELETE/UPDATE action] [MATCH name] [[NOT] DEFERRABLE ...]
void readReferences(TokenCursor &cursor, DeclaredConstraint &constraint)
{
    constraint.referencedTable = cursor.takeQualifiedName();
    if (cursor.peek().isSymbol(u'('))
        constraint.referencedColumns = cursor.takeNameList();
    // The delete rule stays NO ACTION unless an ON DELETE clause sets it; ON UPDATE actions are
    // read and dropped.
    constraint.deleteRule = QStringLiteral("NO ACTION");
    for (;;) {
        if (cursor.peek().is("ON") && (cursor.peek(1).is("DELETE") || cursor.peek(1).is("UPDATE"))) {
            cursor.take();
            const bool onDelete = cursor.take().is("DELETE");
            QString action = cursor.take().text.toUpper();
            // Two-word actions: "SET NULL", "SET DEFAULT", "NO ACTION".
            if (action == u"SET" || action == u"NO")
                action += u' ' + cursor.take().text.toUpper();
            if (onDelete)
                constraint.deleteRule = action == u"RESTRICT" ? QStringLiteral("NO ACTION") : action;
        } else if (cursor.accept("MATCH")) {
            cursor.take();
        } else if (cursor.peek().is("DEFERRABLE") || (cursor.peek().is("NOT") && cursor.peek(1).is("DEFERRABLE"))) {
            cursor.accept("NOT");
            cursor.take();
            if (cursor.accept("INITIALLY"))
                cursor.take();
        } else {
            // Stops at the first token that opens none of these clauses, leaving it for the
            // caller.
            return;
        }
    }
}

QString checkCondition(TokenCursor &cursor)
{
    const qsizetype open = cursor.skipGroup();
    // After skipGroup the cursor is past ")", so position()-2 is the last token inside: "CHECK
    // (AMOUNT > 0)" gives "AMOUNT > 0".
    return tokenSpan(cursor.sql(), cursor.tokens(), open + 1, cursor.position() - 2).trimmed();
}

bool startsColumnConstraint(const SqlToken &token)
{
    for (const char *keyword : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE",
                                "REFERENCES", "GENERATED", "AS"}) {
        if (token.is(keyword))
            return true;
    }
    return false;
}

void readColumn(TokenCursor &cursor, qsizetype itemEnd, DeclaredTable &table)
{
    const QString column = cursor.takeName();
    // Skips the type, with any size in parentheses such as "NUMBER(12,2)", up to the first
    // constraint keyword.
    while (cursor.position() < itemEnd && !startsColumnConstraint(cursor.peek())) {
        if (cursor.peek().isSymbol(u'('))
            cursor.skipGroup();
        else
            cursor.take();
    }
    while (cursor.position() < itemEnd) {
        DeclaredConstraint constraint;
        if (cursor.accept("CONSTRAINT"))
            constraint.name = cursor.takeName();
        // Every constraint of a column names that column alone.
        constraint.columns = {column};
        if (cursor.accept("PRIMARY")) {
            cursor.expect("KEY");
            if (!cursor.accept("ASC"))
                cursor.accept("DESC");
            skipConflictClause(cursor);
            cursor.accept("AUTOINCREMENT");
            constraint.kind = DeclaredConstraint::PrimaryKey;
        } else if (cursor.accept("NOT")) {
            cursor.expect("NULL");
            skipConflictClause(cursor);
            constraint.kind = DeclaredConstraint::NotNull;
        } else if (cursor.accept("NULL")) {
            // NULL, DEFAULT and COLLATE are consumed but give no constraint, hence continue
            // instead of the append.
            continue;
        } else if (cursor.accept("UNIQUE")) {
            skipConflictClause(cursor);
            constraint.kind = DeclaredConstraint::Unique;
        } else if (cursor.accept("CHECK")) {
            constraint.kind = DeclaredConstraint::Check;
            constraint.condition = checkCondition(cursor);
        } else if (cursor.accept("REFERENCES")) {
            constraint.kind = DeclaredConstraint::ForeignKey;
            readReferences(cursor, constraint);
        } else if (cursor.accept("DEFAULT")) {
            if (cursor.peek().isSymbol(u'('))
                cursor.skipGroup();
            else if (cursor.peek().isSymbol(u'-') || cursor.peek().isSymbol(u'+'))
                cursor.setPosition(cursor.position() + 2);
            else
                cursor.take();
            continue;
        } else if (cursor.accept("COLLATE")) {
            cursor.take();
            continue;
        } else {
            cursor.fail(QStringLiteral("unknown column constraint"));
        }
        table.constraints.append(constraint);
    }
}

void readTableConstraint(TokenCursor &cursor, DeclaredTable &table)
{
    DeclaredConstraint constraint;
    if (cursor.accept("CONSTRAINT"))
        constraint.name = cursor.takeName();
    if (cursor.accept("PRIMARY")) {
        cursor.expect("KEY");
        constraint.kind = DeclaredConstraint::PrimaryKey;
        constraint.columns = cursor.takeNameList();
        skipConflictClause(cursor);
    } else if (cursor.accept("UNIQUE")) {
        constraint.kind = DeclaredConstraint::Unique;
        constraint.columns = cursor.takeNameList();
        skipConflictClause(cursor);
    } else if (cursor.accept("CHECK")) {
        constraint.kind = DeclaredConstraint::Check;
        constraint.condition = checkCondition(cursor);
    } else if (cursor.accept("FOREIGN")) {
        cursor.expect("KEY");
        constraint.kind = DeclaredConstraint::ForeignKey;
        constraint.columns = cursor.takeNameList();
        cursor.expect("REFERENCES");
        readReferences(cursor, constraint);
    } else {
        cursor.fail(QStringLiteral("unknown table constraint"));
    }
    table.constraints.append(constraint);
}

bool startsTableConstraint(const SqlToken &token)
{
    return token.is("CONSTRAINT") || token.is("PRIMARY") || token.is("UNIQUE") || token.is("CHECK")
        || token.is("FOREIGN");
}

} // namespace

DeclaredTable parseCreateTable(const QString &sql)
{
    TokenCursor cursor(sql);
    skipCreatePrefix(cursor, "TABLE");
    DeclaredTable table;
    table.name = cursor.takeQualifiedName();
    if (!cursor.peek().isSymbol(u'('))
        cursor.fail(QStringLiteral("expected a column list"));
    // Found before the "(" is taken, because matchingParenthesis starts from the opening token.
    const qsizetype listEnd = matchingParenthesis(cursor.tokens(), cursor.position());
    if (listEnd < 0)
        cursor.fail(QStringLiteral("unbalanced parenthesis"));
    cursor.take();
    while (cursor.position() < listEnd) {
        // One item runs to the next comma at this level.
        qsizetype itemEnd = cursor.position();
        int depth = 0;
        // "(ID NUMBER(15), CONSTRAINT PK PRIMARY KEY (ID))" splits into two items; the comma
        // inside "(ID)" or "(15)" sits at depth 1 and does not end an item.
        while (itemEnd < listEnd && (depth > 0 || !cursor.tokens().at(itemEnd).isSymbol(u','))) {
            if (cursor.tokens().at(itemEnd).isSymbol(u'('))
                ++depth;
            else if (cursor.tokens().at(itemEnd).isSymbol(u')'))
                --depth;
            ++itemEnd;
        }
        if (startsTableConstraint(cursor.peek()))
            readTableConstraint(cursor, table);
        else
            readColumn(cursor, itemEnd, table);
        // The reader must consume its item exactly; leftover tokens mean a clause it does not
        // know.
        if (cursor.position() != itemEnd)
            cursor.fail(QStringLiteral("unexpected text"));
        if (itemEnd < listEnd)
            cursor.take(); // the comma
    }
    return table;
}

QString viewQueryText(const QString &sql)
{
    TokenCursor cursor(sql);
    skipCreatePrefix(cursor, "VIEW");
    cursor.takeQualifiedName();
    if (cursor.peek().isSymbol(u'('))
        cursor.skipGroup();
    cursor.expect("AS");
    if (cursor.atEnd())
        cursor.fail(QStringLiteral("expected a query"));
    // Takes the raw text from the first token after AS, so the query keeps its own spacing:
    // "CREATE VIEW V AS SELECT 1;" gives "SELECT 1".
    QString text = sql.mid(cursor.peek().begin).trimmed();
    if (text.endsWith(u';'))
        text.chop(1);
    return text;
}

DeclaredTrigger parseCreateTrigger(const QString &sql)
{
    TokenCursor cursor(sql);
    skipCreatePrefix(cursor, "TRIGGER");
    DeclaredTrigger trigger;
    trigger.name = cursor.takeQualifiedName();
    if (cursor.accept("BEFORE")) {
        trigger.timing = QStringLiteral("BEFORE");
    } else if (cursor.accept("AFTER")) {
        trigger.timing = QStringLiteral("AFTER");
    } else if (cursor.accept("INSTEAD")) {
        cursor.expect("OF");
        trigger.timing = QStringLiteral("INSTEAD OF");
    } else {
        // With no timing word the trigger counts as BEFORE.
        trigger.timing = QStringLiteral("BEFORE");
    }
    trigger.event = cursor.take().text.toUpper();
    if (trigger.event != u"INSERT" && trigger.event != u"UPDATE" && trigger.event != u"DELETE")
        cursor.fail(QStringLiteral("expected INSERT, UPDATE or DELETE"));
    if (trigger.event == u"UPDATE" && cursor.accept("OF")) {
        do
            trigger.updateColumns.append(cursor.takeName());
        while (cursor.acceptSymbol(u','));
    }
    cursor.expect("ON");
    trigger.table = cursor.takeQualifiedName();
    if (cursor.accept("FOR")) {
        cursor.expect("EACH");
        cursor.expect("ROW");
    }
    if (cursor.accept("WHEN")) {
        const qsizetype first = cursor.position();
        while (!cursor.atEnd() && !cursor.peek().is("BEGIN"))
            cursor.take();
        // Everything between WHEN and BEGIN; a WHEN that reaches the end without BEGIN falls to
        // the BEGIN check below.
        trigger.whenClause = tokenSpan(sql, cursor.tokens(), first, cursor.position() - 1).trimmed();
    }
    if (!cursor.peek().is("BEGIN"))
        cursor.fail(QStringLiteral("expected BEGIN"));
    // The body runs from BEGIN to the statement's end and always ends in ";".
    trigger.body = sql.mid(cursor.peek().begin).trimmed();
    if (!trigger.body.endsWith(u';'))
        trigger.body += u';';
    return trigger;
}

} // namespace demo
