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
};
using NameList = QList<NameEntry>;

// Reads a comma-separated list of items with optional aliases up to the keyword.
// Returns true when the list ended at the keyword (the cursor then stands behind it).
bool ReadNameList(SqlCursor &cursor, NameList &list, const QString &keyword);

// Gives the fields of one FROM-list item (a table name as written, upper-cased).
using FieldSource = std::function<void(const QString &table, TDCFieldDescs &fields)>;

// What the built conditions are joined to: the text before them and a trailing
// ORDER BY or GROUP BY clause that goes after them (empty when there is none).
struct BaseStatement {
    QString text;
    QString trailer;
};

// "x%" starts with, "%x%" includes, anything else ends with (its first character,
// the leading "%", dropped). Returns the value without the pattern's percent signs.
QString LikePatternOperation(const QString &value, int &operation);

// Reads a SELECT statement: the select list, the FROM list with aliases, the fields of
// every FROM item (through the source) and the leading "and"-joined conditions of the
// WHERE clause that name a field as criteria. The base is set even when reading the
// conditions raises (a value that does not convert by its field's type).
void ParseSelect(const QString &sql, BaseStatement &base, TDCFieldDescs &fields, const FieldSource &source,
                 TDCFilterDescs &criteria);

// The state of one reading; ParseSelect runs it from start to end. Its steps are
// public so that tests can look at the lists between them.
class SelectReader {
public:
    SelectReader(const QString &sql, TDCFieldDescs &fields, TDCFilterDescs &criteria);

    // The SELECT keyword (not checked), the select list up to FROM, the FROM list up to WHERE.
    void readLists();
    // Fields of every FROM item in order, each with its table name and alias.
    void LoadFieldDescs(const FieldSource &source);
    // The "and"-joined conditions behind WHERE, up to the first word that is no "and".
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
    TDCFieldDesc *findField(const QString &column, bool resolveSelectAliases) const;
    void recognise(TDCFieldDesc *field, const ColumnRef &column, int operation, const QString &value);

    QString m_sql;
    SqlCursor m_cursor;
    TDCFieldDescs &m_fields;
    TDCFilterDescs &m_criteria;
    NameList m_selectList;
    NameList m_fromList;
    bool m_whereFound = false;
    int m_whereEnd = -1;  // cursor behind the WHERE keyword
    int m_cut = -1;
    bool m_cutAtFirstCondition = false; // the condition right behind WHERE was recognised
    int m_stop = -1;      // where the condition loop stopped
};

} // namespace vfilter
