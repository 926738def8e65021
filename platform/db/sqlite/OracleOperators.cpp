/*
 * Rewrites Oracle expression semantics for SQLite by appending text edits to the caller's list;
 * each edit is placed by a character offset into the statement, and the statement text itself is
 * never changed. OperatorRewriter first records the tables named after FROM, JOIN, UPDATE and
 * INTO. It then scans the tokens for additive chains and infers a Date, Number or Text type for
 * each term from literals, known functions and the column catalog. From those types it wraps date
 * arithmetic in ORA_DATE_ADD or ORA_DATE_SUB, concatenation in IFNULL and NULLIF, and texts
 * compared with dates in ORA_IMPLICIT_DATE. Last of all, every '/' is rewritten.
 */
#include "db/sqlite/OracleOperators.h"

#include "db/sqlite/ColumnCatalog.h"

#include <QSet>
#include <algorithm>

namespace vdb::sqlite {

namespace {

// Words that end or separate expressions; they are never an operand.
bool isKeyword(QStringView word)
{
    // Built once, on first use; the lookup upper-cases the word, so keywords match in any case.
    static const QSet<QString> keywords = [] {
        QSet<QString> set;
        for (const char *w :
             {"SELECT", "FROM",      "WHERE",  "AND",       "OR",        "NOT",    "IN",      "IS",       "LIKE",
              "GLOB",   "REGEXP",    "MATCH",  "BETWEEN",   "ESCAPE",    "AS",     "ON",      "JOIN",     "INNER",
              "LEFT",   "RIGHT",     "FULL",   "OUTER",     "CROSS",     "NATURAL", "USING",  "DISTINCT", "ALL",
              "UNIQUE", "CASE",      "WHEN",   "THEN",      "ELSE",      "END",    "EXISTS",  "ORDER",    "GROUP",
              "BY",     "HAVING",    "UNION",  "INTERSECT", "MINUS",     "EXCEPT", "INTO",    "VALUES",   "SET",
              "UPDATE", "DELETE",    "INSERT", "CREATE",    "TABLE",     "VIEW",   "INDEX",   "DROP",     "ALTER",
              "ASC",    "DESC",      "NULLS",  "LIMIT",     "OFFSET",    "COLLATE", "PRIOR",  "CONNECT",  "START",
              "WITH",   "FOR",       "OVER",   "PARTITION", "ANY",       "SOME",   "RETURNING", "DEFAULT", "CHECK",
              "PRIMARY", "KEY",      "REFERENCES", "CONSTRAINT", "ISNULL", "NOTNULL", "WINDOW", "FILTER"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return keywords.contains(word.toString().toUpper());
}

// Unknown whenever a type cannot be inferred; date rewrites happen only where one side is Date.
enum class ValueType { Unknown, Date, Number, Text };

struct Span {
    int first; // token index
    int end;   // one past the last token
};

// An additive chain: terms (products of operands) joined by "+", "-" and "||".
struct Chain {
    // For a + b * c - d the terms are [a], [b * c] and [d], and operators holds the positions of +
    // and -.
    std::vector<Span> terms;
    std::vector<int> operators; // token index of the operator before terms[i + 1]
    // One past the last token of the last term.
    int end = 0;
    bool trusted = false;       // followed by something that ends an expression
};

struct TableRef {
    // Empty when the reference names no owner; table is empty for a subquery.
    QString owner;
    QString table;
    QString alias;
    bool derived = false; // a subquery or table function: columns unknown
};

// Works on the tokens of one statement. run must come first, because collectTables fills the
// m_tables list that the type lookups read during scan.
class OperatorRewriter {
public:
    OperatorRewriter(const QString &sql, const QList<SqlToken> &tokens, const ColumnCatalog *catalog,
                     std::vector<Edit> &edits)
        : m_sql(sql), m_tokens(tokens), m_n(int(tokens.size())), m_catalog(catalog), m_edits(edits)
    {
    }

    void run()
    {
        collectTables();
        // Covers all tokens; scan recurses into parentheses and CASE bodies itself.
        scan(0, m_n);
        // Runs after scan, so the size check in scan that decides on a heading never counts these
        // division edits.
        realDivisions();
    }

private:
    const QString &m_sql;
    const QList<SqlToken> &m_tokens;
    const int m_n;
    const ColumnCatalog *m_catalog;
    // Edits are only appended here, never removed or reordered.
    std::vector<Edit> &m_edits;
    // Tables from every level of the statement, subqueries included, kept in one flat list in
    // order of appearance.
    std::vector<TableRef> m_tables;
    // Incremented for each wrap and each heading, so every Open/Close pair gets its own number.
    int m_sequence = 0;

    // Oracle's numbers divide without truncating (7/2 is 3.5, 9/1440 a fraction of a day),
    // where SQLite divides two integers as integers: "a / b" becomes "a * 1.0 / b", which
    // groups the same since "*" and "/" bind alike, from the left.
    void realDivisions()
    {
        // Every '/' token in the statement is rewritten, including those in nested queries; each
        // edit replaces exactly one character.
        for (int k = 0; k < m_n; ++k)
            if (isSymbol(k, u'/'))
                m_edits.push_back(Edit{m_tokens[k].start, 1, QStringLiteral("* 1.0 /"), Edit::Replace, 0, 0, 0});
    }

    // --- tokens ---------------------------------------------------------------------

    bool isSymbol(int k, QChar c) const { return k >= 0 && k < m_n && m_tokens[k].isSymbol(m_sql, c); }
    bool isSymbolText(int k, QLatin1StringView text) const
    {
        return k >= 0 && k < m_n && m_tokens[k].kind == SqlTokenKind::Symbol && m_tokens[k].text(m_sql) == text;
    }
    bool isWord(int k, const char *w) const
    {
        return k >= 0 && k < m_n && m_tokens[k].isWord(m_sql, QLatin1StringView(w));
    }
    bool isKeywordAt(int k) const
    {
        // Only plain identifiers can be keywords; a quoted name such as "FROM" is always a name.
        return k >= 0 && k < m_n && m_tokens[k].kind == SqlTokenKind::Identifier && isKeyword(m_tokens[k].text(m_sql));
    }
    bool isName(int k) const
    {
        if (k < 0 || k >= m_n)
            return false;
        const SqlTokenKind kind = m_tokens[k].kind;
        return kind == SqlTokenKind::QuotedIdentifier || (kind == SqlTokenKind::Identifier && !isKeywordAt(k));
    }
    // A name as the dictionary keeps it: unquoted in upper case, quoted as written.
    QString nameAt(int k) const
    {
        // The quoted token "a""b" gives a"b; the unquoted emp gives EMP.
        const QStringView text = m_tokens[k].text(m_sql);
        if (m_tokens[k].kind == SqlTokenKind::QuotedIdentifier)
            return text.mid(1, text.size() - 2).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return text.toString().toUpper();
    }
    bool isConcat(int k) const { return isSymbolText(k, QLatin1StringView("||")); }
    bool isAdditive(int k) const { return isSymbol(k, u'+') || isSymbol(k, u'-') || isConcat(k); }
    bool isMultiplicative(int k) const { return isSymbol(k, u'*') || isSymbol(k, u'/') || isSymbol(k, u'%'); }

    // open must be the '(' itself, so the depth is 1 after the first step. Returns the index of
    // its ')', or -1 when nothing closes it before end.
    int matchingClose(int open, int end) const
    {
        int depth = 0;
        for (int k = open; k < end; ++k) {
            if (isSymbol(k, u'('))
                ++depth;
            else if (isSymbol(k, u')') && --depth == 0)
                return k;
        }
        return -1;
    }

    // The same counting for CASE ... END, so a nested CASE pairs with its own END.
    int matchingEnd(int caseToken, int end) const
    {
        int depth = 0;
        for (int k = caseToken; k < end; ++k) {
            if (isWord(k, "CASE"))
                ++depth;
            else if (isWord(k, "END") && --depth == 0)
                return k;
        }
        return -1;
    }

    // What may stand before an expression: a start, an opening, a comparison or a keyword.
    bool isExpressionStart(int k, int begin) const
    {
        // A position before the scanned range counts as a start, so every range may begin with an
        // expression.
        if (k < begin)
            return true;
        if (m_tokens[k].kind == SqlTokenKind::Symbol) {
            for (const char *s : {"(", ",", "=", "<", ">", "<=", ">=", "<>", "!=", "&", "|", ";", "=>", ":="})
                if (isSymbolText(k, QLatin1StringView(s)))
                    return true;
            return false;
        }
        return isKeywordAt(k);
    }

    // What may follow an expression: an end, a closing, a comparison, an alias or a keyword.
    bool isExpressionEnd(int k, int end) const
    {
        if (k >= end)
            return true;
        const SqlToken &t = m_tokens[k];
        if (t.kind == SqlTokenKind::Symbol) {
            for (const char *s : {")", ",", "=", "<", ">", "<=", ">=", "<>", "!=", "&", "|", ";"})
                if (isSymbolText(k, QLatin1StringView(s)))
                    return true;
            return false;
        }
        // Any identifier except COLLATE may follow, whether a keyword such as FROM or an alias. A
        // number, string or marker after a chain is not an end, so that chain is not trusted.
        if (t.kind == SqlTokenKind::Identifier)
            return !isWord(k, "COLLATE");
        return t.kind == SqlTokenKind::QuotedIdentifier;
    }

    // --- shapes ---------------------------------------------------------------------

    // One past the operand that starts at i: a literal, a bind marker, a (qualified)
    // name, a call with its parentheses, a parenthesised expression or a CASE, after any
    // unary signs. -1 when no operand starts there.
    int operandEnd(int i, int end) const
    {
        int k = i;
        // Unary signs are skipped, so - - 5 is read as one operand.
        while (k < end && (isSymbol(k, u'-') || isSymbol(k, u'+')))
            ++k;
        if (k >= end)
            return -1;
        switch (m_tokens[k].kind) {
        case SqlTokenKind::String:
        case SqlTokenKind::Number:
        case SqlTokenKind::Marker:
            return k + 1;
        case SqlTokenKind::Symbol: {
            if (!isSymbol(k, u'('))
                return -1;
            const int close = matchingClose(k, end);
            return close < 0 ? -1 : close + 1;
        }
        case SqlTokenKind::Identifier:
            if (isWord(k, "CASE")) {
                const int last = matchingEnd(k, end);
                return last < 0 ? -1 : last + 1;
            }
            if (isKeywordAt(k))
                return -1;
            [[fallthrough]];
        case SqlTokenKind::QuotedIdentifier: {
            int j = k + 1;
            // Each '.' followed by a name extends the operand by two tokens, so owner.table.column
            // is one operand.
            while (j + 1 < end && isSymbol(j, u'.') && isName(j + 1))
                j += 2;
            if (isSymbol(j, u'.'))
                return -1; // "a.*" or a dangling dot
            if (j < end && isSymbol(j, u'(')) {
                const int close = matchingClose(j, end);
                // A call includes its arguments and any FILTER or OVER clause after them.
                return close < 0 ? -1 : windowEnd(close + 1, end);
            }
            return j;
        }
        }
        return -1;
    }

    // One past the FILTER (...) and OVER (...) or OVER name that belong to a call ending at k.
    int windowEnd(int k, int end) const
    {
        if (isWord(k, "FILTER") && isSymbol(k + 1, u'(')) {
            const int close = matchingClose(k + 1, end);
            if (close < 0)
                return -1;
            k = close + 1;
        }
        if (isWord(k, "OVER")) {
            if (isSymbol(k + 1, u'(')) {
                const int close = matchingClose(k + 1, end);
                return close < 0 ? -1 : close + 1;
            }
            return isName(k + 1) ? k + 2 : -1;
        }
        // With neither clause present, the position after the call's ')' is returned unchanged.
        return k;
    }

    // One past a product of operands ("*", "/", "%"), or -1.
    int termEnd(int i, int end) const
    {
        int k = operandEnd(i, end);
        if (k < 0)
            return -1;
        // A '*' with no operand after it ends the term there; the chain then finds '*' as its
        // follower, which is not an expression end, so it is not trusted.
        while (k < end && isMultiplicative(k)) {
            const int next = operandEnd(k + 1, end);
            if (next < 0)
                break;
            k = next;
        }
        return k;
    }

    // The additive chain that starts at i; no terms when no operand starts there.
    Chain chainAt(int i, int end) const
    {
        Chain chain;
        const int first = termEnd(i, end);
        if (first < 0)
            return chain;
        chain.terms.push_back({i, first});
        int k = first;
        // Likewise, a dangling '+', '-' or '||' ends the chain before it.
        while (k < end && isAdditive(k)) {
            const int next = termEnd(k + 1, end);
            if (next < 0)
                break;
            chain.operators.push_back(k);
            chain.terms.push_back({k + 1, next});
            k = next;
        }
        chain.end = k;
        // scan rewrites only trusted chains, so a chain followed by a token it did not read, such
        // as an operator missing from these lists, stays as written.
        chain.trusted = isExpressionEnd(k, end);
        return chain;
    }

    // --- types ----------------------------------------------------------------------

    ValueType termType(const Span &term) const
    {
        // An operand shorter than the term means '*', '/' or '%' joined more operands, and such a
        // product is taken as a number.
        const int operand = operandEnd(term.first, term.end);
        if (operand != term.end)
            return ValueType::Number; // a product
        return operandType(term.first, term.end);
    }

    // The type of the expression between the parentheses open and close, when it is one chain.
    ValueType enclosedType(int open, int close) const
    {
        const Chain inner = chainAt(open + 1, close);
        // Only a parenthesis that holds exactly one chain gets a type; (a, b) or (SELECT ...) is
        // Unknown.
        if (inner.terms.empty() || inner.end != close)
            return ValueType::Unknown;
        return fold(inner, nullptr);
    }

    ValueType operandType(int i, int end) const
    {
        if (isSymbol(i, u'-') || isSymbol(i, u'+'))
            return ValueType::Number;
        switch (m_tokens[i].kind) {
        case SqlTokenKind::Number:
            return ValueType::Number;
        case SqlTokenKind::String:
            return ValueType::Text;
        case SqlTokenKind::Symbol:
            // end is one past the ')', so end - 1 is this operand's closing parenthesis.
            return isSymbol(i, u'(') ? enclosedType(i, end - 1) : ValueType::Unknown;
        case SqlTokenKind::Identifier:
        case SqlTokenKind::QuotedIdentifier:
            break;
        default:
            return ValueType::Unknown;
        }
        if (isWord(i, "CASE"))
            return ValueType::Unknown;
        QStringList names;
        int k = i;
        names.append(nameAt(k));
        // Collects the dotted parts: e.col gives [E, COL], and s.emp.hire gives [S, EMP, HIRE].
        while (k + 2 < end && isSymbol(k + 1, u'.')) {
            k += 2;
            names.append(nameAt(k));
        }
        const bool call = isSymbol(k + 1, u'(');
        // Only an unqualified call is typed by its function name; a qualified call is Unknown.
        if (call)
            return names.size() == 1 ? callType(names[0], k + 1, matchingClose(k + 1, end)) : ValueType::Unknown;
        // A bare SYSDATE without parentheses; a quoted "SYSDATE" is looked up as a column.
        if (names.size() == 1 && m_tokens[i].kind == SqlTokenKind::Identifier && names[0] == QLatin1String("SYSDATE"))
            return ValueType::Date;
        return columnType(names);
    }

    ValueType callType(const QString &function, int open, int close) const
    {
        for (const char *f : {"SYSDATE", "TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"})
            if (function == QLatin1String(f))
                return ValueType::Date;
        if (function == QLatin1String("TRUNC") || function == QLatin1String("ROUND")) {
            // A date in, a date out; a number in, a number out.
            const Chain first = chainAt(open + 1, close);
            if (!first.terms.empty() && (first.end == close || isSymbol(first.end, u',')))
                return fold(first, nullptr);
        }
        for (const char *f : {"MONTHS_BETWEEN", "TO_NUMBER", "LENGTH", "INSTR", "COUNT", "ABS"})
            if (function == QLatin1String(f))
                return ValueType::Number;
        return ValueType::Unknown;
    }

    // A column is a date when its table, found through the FROM list, declares it DATE.
    ValueType columnType(const QStringList &names) const
    {
        // Without a catalog, no column is ever a Date.
        if (!m_catalog)
            return ValueType::Unknown;
        const QString &column = names.last();
        // owner.table.column is looked up directly.
        if (names.size() == 3)
            return kindType(m_catalog->columnKind(names[0], names[1], column));
        if (names.size() == 2) {
            const QString &qualifier = names[0];
            std::vector<const TableRef *> matches;
            // A qualifier matches an alias, or the table name of a reference that has no alias.
            // When several references match, they must all be the same real table.
            for (const TableRef &t : m_tables)
                if (t.alias == qualifier || (t.alias.isEmpty() && t.table == qualifier))
                    matches.push_back(&t);
            const bool simple = !matches.empty() && std::all_of(matches.begin(), matches.end(), [&](const TableRef *t) {
                return !t->derived && t->owner == matches[0]->owner && t->table == matches[0]->table;
            });
            if (simple) {
                const ColumnCatalog::ColumnKind kind = m_catalog->columnKind(matches[0]->owner, matches[0]->table, column);
                // A NoTable answer falls back to the search by column name below.
                if (kind != ColumnCatalog::ColumnKind::NoTable)
                    return kindType(kind);
            }
        }
        return columnTypeByName(column);
    }

    // Without a simple qualifier: a date when every table of the statement that has a
    // column of that name declares it DATE.
    ValueType columnTypeByName(const QString &column) const
    {
        // Called only from columnType, after the catalog check. If EMP and BONUS both declare HIRE
        // as DATE, the result is Date; a single Other answer returns Unknown at once.
        bool found = false;
        for (const TableRef &t : m_tables) {
            if (t.derived)
                continue;
            switch (m_catalog->columnKind(t.owner, t.table, column)) {
            case ColumnCatalog::ColumnKind::Date:
                found = true;
                break;
            case ColumnCatalog::ColumnKind::Other:
                return ValueType::Unknown;
            // Other answers, NoTable among them, neither confirm nor rule out a date.
            default:
                break;
            }
        }
        return found ? ValueType::Date : ValueType::Unknown;
    }

    static ValueType kindType(ColumnCatalog::ColumnKind kind)
    {
        return kind == ColumnCatalog::ColumnKind::Date ? ValueType::Date : ValueType::Unknown;
    }

    // --- the FROM list --------------------------------------------------------------

    void collectTables()
    {
        // Every FROM, JOIN, UPDATE and INTO in the statement is visited, at any depth of nesting.
        for (int k = 0; k < m_n; ++k) {
            if (isWord(k, "FROM")) {
                int j = k + 1;
                // After FROM, the list continues while a reference is followed by a comma;
                // tableRefAt returns -1 on failure, which ends the loop.
                while ((j = tableRefAt(j)) > 0 && isSymbol(j, u','))
                    ++j;
            } else if (isWord(k, "JOIN") || isWord(k, "UPDATE") || isWord(k, "INTO")) {
                tableRefAt(k + 1);
            }
        }
    }

    // Reads "[owner.]table [AS] [alias]" or "(subquery) [alias]" at j; one past it, or -1.
    int tableRefAt(int j)
    {
        TableRef ref;
        // FROM (SELECT ...) x records a derived reference with alias X and no table name.
        if (isSymbol(j, u'(')) {
            const int close = matchingClose(j, m_n);
            if (close < 0)
                return -1;
            ref.derived = true;
            j = close + 1;
        } else if (isName(j)) {
            ref.table = nameAt(j);
            ++j;
            if (isSymbol(j, u'.') && isName(j + 1)) {
                ref.owner = ref.table;
                ref.table = nameAt(j + 1);
                j += 2;
            }
            if (isSymbol(j, u'(')) { // a table function
                const int close = matchingClose(j, m_n);
                if (close < 0)
                    return -1;
                ref.derived = true;
                j = close + 1;
            }
        } else {
            return -1;
        }
        if (isWord(j, "AS"))
            ++j;
        // AS is optional, and a keyword such as WHERE is never taken as an alias: FROM emp e, dept
        // d gives {EMP, E} and {DEPT, D}.
        if (isName(j)) {
            ref.alias = nameAt(j);
            ++j;
        }
        m_tables.push_back(ref);
        return j;
    }

    // --- rewriting ------------------------------------------------------------------

    void wrap(int firstToken, int endToken, const QString &open, const QString &close)
    {
        // Two zero-length edits mark the start and the end of the wrapped text; both carry the
        // wrapped range and the same sequence number.
        const int from = m_tokens[firstToken].start;
        const SqlToken &last = m_tokens[endToken - 1];
        const int to = last.start + last.length;
        const int sequence = ++m_sequence;
        m_edits.push_back({from, 0, open, Edit::Open, from, to, sequence});
        m_edits.push_back({to, 0, close, Edit::Close, from, to, sequence});
    }

    // A text or number literal alone, never NULL to SQLite: no need to wrap it.
    bool isLiteral(int first, int end) const
    {
        // A single String or Number token; anything longer is wrapped.
        return end == first + 1
            && (m_tokens[first].kind == SqlTokenKind::String || m_tokens[first].kind == SqlTokenKind::Number);
    }

    // Works out the chain's type from left to right; with a writer, also its edits.
    ValueType fold(const Chain &chain, OperatorRewriter *writer) const
    {
        // fold is const, so type queries can call it; edits go through writer, which scan sets to
        // this.
        const int first = chain.terms[0].first;
        ValueType left = termType(chain.terms[0]);
        bool leftIsConcatenation = false;
        for (size_t i = 0; i < chain.operators.size(); ++i) {
            const int op = chain.operators[i];
            const Span &term = chain.terms[i + 1];
            const ValueType right = termType(term);
            if (isConcat(op)) {
                if (writer) {
                    // Each operand of a || run is wrapped in IFNULL(..., ''), and the whole run in
                    // NULLIF(..., ''). The left side is everything from the chain's start, so in a
                    // + b || c it is a + b. For a || b || c: a and b are wrapped at the first
                    // operator and c at the second, then NULLIF encloses everything, giving
                    // NULLIF(IFNULL(a, '') || IFNULL(b, '') || IFNULL(c, ''), '').
                    if (!leftIsConcatenation && !isLiteral(first, op))
                        writer->wrap(first, op, QStringLiteral("IFNULL("), QStringLiteral(", '')"));
                    if (!isLiteral(term.first, term.end))
                        writer->wrap(term.first, term.end, QStringLiteral("IFNULL("), QStringLiteral(", '')"));
                    const bool lastOfRun = i + 1 == chain.operators.size() || !isConcat(chain.operators[i + 1]);
                    if (lastOfRun)
                        writer->wrap(first, term.end, QStringLiteral("NULLIF("), QStringLiteral(", '')"));
                }
                leftIsConcatenation = true;
                // The result of a concatenation is Text, whatever its operands were.
                left = ValueType::Text;
                continue;
            }
            leftIsConcatenation = false;
            const bool plus = isSymbol(op, u'+');
            // With a Date on either side, the whole chain so far becomes the first argument and
            // the operator turns into a comma. hire + 1 - 2 gives ORA_DATE_SUB(ORA_DATE_ADD(hire ,
            // 1) , 2), the later wrap enclosing the earlier one.
            if (left == ValueType::Date || right == ValueType::Date) {
                if (writer) {
                    writer->wrap(first, term.end, plus ? QStringLiteral("ORA_DATE_ADD(") : QStringLiteral("ORA_DATE_SUB("),
                                 QStringLiteral(")"));
                    writer->m_edits.push_back({m_tokens[op].start, m_tokens[op].length, QStringLiteral(",")});
                }
                // Date + anything and anything + Date stay Date. Date - Date is Number, Date -
                // Number is Date, Date - Unknown is Unknown, and Number - Date is taken as Number.
                if (plus)
                    left = ValueType::Date;
                else if (left == ValueType::Date)
                    left = right == ValueType::Date ? ValueType::Number
                        : right == ValueType::Number ? ValueType::Date
                                                     : ValueType::Unknown;
                else
                    left = ValueType::Number;
            } else {
                // Without dates, only Number with Number stays Number; Text + 1 is Unknown.
                left = left == ValueType::Number && right == ValueType::Number ? ValueType::Number : ValueType::Unknown;
            }
        }
        return left;
    }

    // A select item without an alias keeps the heading the user's text gives it.
    void keepHeading(int first, int end)
    {
        // Appends an alias made of the item's own text, with quotes doubled: SELECT hire + 1 FROM
        // emp becomes SELECT ORA_DATE_ADD(hire , 1) AS "hire + 1" FROM emp. It is a Close edit at
        // the item's end with a fresh sequence number.
        const int from = m_tokens[first].start;
        const int to = m_tokens[end - 1].start + m_tokens[end - 1].length;
        QString heading = m_sql.mid(from, to - from);
        heading.replace(u'"', QStringLiteral("\"\""));
        m_edits.push_back({to, 0, QStringLiteral(" AS \"") + heading + u'"', Edit::Close, from, to, ++m_sequence});
    }

    // True when the tokens [first, end) are a whole item of a select list, with no alias.
    bool isWholeSelectItem(int first, int end, int levelBegin, int levelEnd) const
    {
        // An item must have a comma, SELECT, DISTINCT, ALL or UNIQUE before it, and a comma, ';',
        // FROM, INTO or the range end after it; an item followed by an alias fails this test.
        const bool startsItem = isSymbol(first - 1, u',') || isWord(first - 1, "SELECT") || isWord(first - 1, "DISTINCT")
            || isWord(first - 1, "ALL") || isWord(first - 1, "UNIQUE");
        const bool endsItem = end >= levelEnd || isSymbol(end, u',') || isSymbol(end, u';') || isWord(end, "FROM")
            || isWord(end, "INTO");
        if (!startsItem || !endsItem)
            return false;
        // The clause this item belongs to: the nearest clause word before it, on its level.
        for (int k = first - 1; k >= levelBegin; --k) {
            if (isSymbol(k, u')')) {
                int depth = 0;
                for (; k >= levelBegin; --k) {
                    if (isSymbol(k, u')'))
                        ++depth;
                    else if (isSymbol(k, u'(') && --depth == 0)
                        break;
                }
                continue;
            }
            // SELECT as the nearest clause word makes this a select-list item; any other listed
            // word rules it out, as does finding no clause word on this level.
            if (isWord(k, "SELECT"))
                return true;
            for (const char *w : {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "SET", "VALUES", "ON", "USING", "INTO",
                                  "UNION", "INTERSECT", "MINUS", "EXCEPT", "RETURNING", "LIMIT", "CONNECT", "START"})
                if (isWord(k, w))
                    return false;
        }
        return false;
    }

    bool isComparison(int k) const
    {
        for (const char *s : {"=", "<>", "!=", "<", ">", "<=", ">="})
            if (isSymbolText(k, QLatin1StringView(s)))
                return true;
        return false;
    }
    bool isTextLiteral(int k, int end) const
    {
        // A string literal counts only when it stands alone, followed by something that may end an
        // expression.
        return k < end && m_tokens[k].kind == SqlTokenKind::String && isExpressionEnd(k + 1, end);
    }
    void convertToDate(int k) { wrap(k, k + 1, QStringLiteral("ORA_IMPLICIT_DATE("), QStringLiteral(")")); }

    // A text literal compared with a date (=, <>, <, >, <=, >=, BETWEEN, IN) is converted
    // to a date, as Oracle does, instead of being compared with the stored text.
    void convertComparedTexts(int first, const Chain &chain, int end)
    {
        const int op = chain.end;
        if (op >= end)
            return;
        // Works in two directions. A lone string on the left, as in 'text' < hire, is converted
        // when the chain after the comparison folds to Date. Otherwise the left chain must be a
        // Date, and the literals on the right are converted.
        if (chain.terms.size() == 1 && chain.end == first + 1 && m_tokens[first].kind == SqlTokenKind::String) {
            if (isComparison(op) && op + 1 < end) {
                const Chain right = chainAt(op + 1, end);
                if (!right.terms.empty() && fold(right, nullptr) == ValueType::Date)
                    convertToDate(first);
            }
            return;
        }
        if (fold(chain, nullptr) != ValueType::Date)
            return;
        if (isComparison(op)) {
            if (isTextLiteral(op + 1, end))
                convertToDate(op + 1);
            return;
        }
        // NOT BETWEEN and NOT IN are handled the same way as BETWEEN and IN.
        const int k = isWord(op, "NOT") ? op + 1 : op;
        if (isWord(k, "BETWEEN")) {
            // The lower bound must be a single string token followed by AND; the upper bound must
            // stand alone at the end of the expression.
            if (k + 1 < end && m_tokens[k + 1].kind == SqlTokenKind::String && isWord(k + 2, "AND"))
                convertToDate(k + 1);
            if (isWord(k + 2, "AND") && isTextLiteral(k + 3, end))
                convertToDate(k + 3);
        } else if (isWord(k, "IN") && isSymbol(k + 1, u'(')) {
            const int close = matchingClose(k + 1, end);
            // Items sit at every second token, so in IN ('x', 'y') they are the two strings. The
            // first item that is not a lone string stops the loop, and conversions already made
            // are kept; a missing ')' gives close = -1 and no conversions.
            for (int j = k + 2; j < close; j += 2) {
                if (m_tokens[j].kind != SqlTokenKind::String || !(isSymbol(j + 1, u',') || j + 1 == close))
                    return;
                convertToDate(j);
            }
        }
    }

    // Rewrites every chain between begin and end, and the chains nested in them.
    void scan(int begin, int end)
    {
        int k = begin;
        while (k < end) {
            // Chains are tried only where an expression may begin; anywhere else the scan moves on
            // by one token.
            if (isExpressionStart(k - 1, begin)) {
                const Chain chain = chainAt(k, end);
                if (!chain.terms.empty()) {
                    // Text conversion also applies to single-term chains, such as a plain column
                    // compared with a literal; the edits from fold need at least one operator.
                    if (chain.trusted)
                        convertComparedTexts(k, chain, end);
                    if (chain.trusted && !chain.operators.empty()) {
                        const size_t editsBefore = m_edits.size();
                        fold(chain, this);
                        // A heading is added only when fold actually produced edits, so a chain
                        // left unchanged, such as a + 1 on numbers, keeps its usual name.
                        if (m_edits.size() != editsBefore && isWholeSelectItem(k, chain.end, begin, end))
                            keepHeading(k, chain.end);
                    }
                    // Parentheses and CASE bodies inside the chain, including call arguments, are
                    // scanned whether or not the chain itself was trusted.
                    scanNested(k, chain.end);
                    k = chain.end;
                    continue;
                }
            }
            ++k;
        }
    }

    // The parenthesised parts and CASE expressions inside a chain.
    void scanNested(int begin, int end)
    {
        // Each '(' or CASE is scanned within its own bounds and then skipped; an unmatched one
        // ends the search, so no range runs past end.
        for (int k = begin; k < end; ++k) {
            if (isSymbol(k, u'(')) {
                const int close = matchingClose(k, end);
                if (close < 0)
                    return;
                scan(k + 1, close);
                k = close;
            } else if (isWord(k, "CASE")) {
                const int last = matchingEnd(k, end);
                if (last < 0)
                    return;
                scan(k + 1, last);
                k = last;
            }
        }
    }
};

} // namespace

void rewriteOracleOperators(const QString &sql, const QList<SqlToken> &tokens, const ColumnCatalog *catalog,
                            std::vector<Edit> &edits)
{
    // One rewriter per statement; its edits are appended to edits, and their offsets refer to sql.
    OperatorRewriter(sql, tokens, catalog, edits).run();
}

} // namespace vdb::sqlite
