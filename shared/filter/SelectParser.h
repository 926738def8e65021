#pragma once
#include "filter/FilterItems.h"
#include "filter/SqlCursor.h"

#include <QList>
#include <QString>
#include <functional>

namespace vfilter {

// One word of the select list or the FROM list; an alias follows its item.
struct NameEntry {
    QString word; // upper-cased
    bool isAlias = false;
    QString written; // a FROM item as written (an inline view keeps its case), else empty
};
using NameList = QList<NameEntry>;

// Reads a comma-separated list of items with optional aliases up to the keyword.
// Returns true when the list ended at the keyword (the cursor then stands behind it).
bool ReadNameList(SqlCursor &cursor, NameList &list, const QString &keyword);

// Gives the fields of one FROM-list item (a table name as written, upper-cased).
using FieldSource = std::function<void(const QString &table, TDCFieldDescs &fields)>;

// What the built conditions are joined to: the text before them and the clause that
// follows a query's conditions (ORDER BY, GROUP BY, CONNECT BY, FOR UPDATE ...), which
// goes after them (empty when there is none).
struct BaseStatement {
    QString text;
    QString trailer;
};

// "x%" starts with, "%x%" includes, anything else ends with (its first character,
// the leading "%", dropped). Returns the value without the pattern's percent signs.
QString LikePatternOperation(const QString &value, int &operation);

// Reads a SELECT statement: the select list, the FROM list with aliases, the fields of
// every FROM item (through the source) and the "and"-joined conditions of the WHERE
// clause that name a field as criteria. The base keeps every condition it did not take
// (a join, a condition it cannot read, an earlier condition on a field that a later one
// names again), and a WHERE clause joined by OR whole, in parentheses, taking none of it.
// The base is set even when reading the conditions raises (a value that does not convert
// by its field's type). A query combined with UNION, INTERSECT or MINUS, and a text that
// holds a NUL character, are refused with vandrel::Error before anything is read. Empty
// statements before the query (";select ...") are passed over, and so are the WITH items
// before the main query: its WHERE clause is the one read and written, and a FROM item
// that names a WITH item is described through the WITH clause. Parentheses in the select
// list and the FROM list (calls, subqueries, inline views) are one item each; an inline
// view with an alias is described as the query it is. ANSI joins are read (see
// ReadFromList); NATURAL and USING joins are refused. An unfinished WHERE clause
// (parentheses that do not match, a CASE without END, a BETWEEN without its AND) is
// refused too: the conditions joined behind it would become part of it; so is, without a
// WHERE clause, a select list or FROM list that leaves a parenthesis open.
void ParseSelect(const QString &sql, BaseStatement &base, TDCFieldDescs &fields, const FieldSource &source,
                 TDCFilterDescs &criteria);

// The state of one reading; ParseSelect runs it from start to end. Its steps are
// public so that tests can look at the lists between them.
class SelectReader {
public:
    SelectReader(const QString &sql, TDCFieldDescs &fields, TDCFilterDescs &criteria);

    // The WITH items, the SELECT keyword (not checked), the select list up to the main
    // query's FROM, the FROM list up to WHERE or the clause that follows the conditions
    // (ORDER BY, GROUP BY, CONNECT BY ...).
    void readLists();
    // Fields of every FROM item in order, each with its table name and alias. Two items
    // known by one name (an alias, or the name of an item without one) are refused.
    void LoadFieldDescs(const FieldSource &source);
    // The conditions of the WHERE clause: those that name a field become criteria.
    void ParseWhereClause();
    BaseStatement baseStatement() const;

    // The field a column text names: "alias.column", "table.column", a select-list
    // alias or a bare column; nullptr when none matches.
    TDCFieldDesc *FindFieldDesc(const QString &column) const;

    const NameList &selectList() const { return m_selectList; }
    const NameList &fromList() const { return m_fromList; }
    // Offset of the first recognised condition, -1 while there is none.
    int cutPosition() const { return m_cut; }

private:
    // One condition of the WHERE clause: from the AND before it (or the clause's first
    // word) to the next AND or the clause's end.
    struct Condition {
        int andStart = 0; // the joining AND, or the first condition's first character
        int start = 0;    // the condition itself
        int end = 0;
        bool taken = false;
    };
    // A condition read as a criterion.
    struct Reading {
        TDCFieldDesc *field = nullptr;
        ColumnRef column;
        int operation = 0;
        QString value;
        QString endValue; // of a between
        bool isNot = false; // "is not null"
    };
    Reading readCondition(const Condition &condition) const;
    // What the field source describes for a FROM item: the item itself, or a query in
    // parentheses for an inline view and for a WITH item; empty when nothing can be.
    QString describedItem(int index) const;
    TDCFieldDesc *findField(const QString &column, bool resolveSelectAliases) const;
    void recognise(const Reading &reading);

    QString m_sql;
    SqlCursor m_cursor;
    TDCFieldDescs &m_fields;
    TDCFilterDescs &m_criteria;
    NameList m_selectList;
    NameList m_fromList;
    int m_mainStart = 0;     // where the main query begins, behind any WITH items
    int m_selectStart = 0;   // behind the main query's SELECT keyword
    QString m_withText;      // the WITH clause before the main query, empty without one
    QStringList m_withItems; // its items' names, upper-cased
    bool m_whereFound = false;
    int m_whereEnd = -1;  // behind the WHERE keyword
    int m_bodyEnd = 0;    // where the clause after the conditions begins, or the text ends
    int m_trailer = -1;   // that clause, -1 when there is none
    QList<Condition> m_conditions;
    bool m_joinedByOr = false;
    int m_cut = -1;
    bool m_cutAtFirstCondition = false; // the condition right behind WHERE was recognised
};

} // namespace vfilter
