#include "filter/SelectParser.h"

#include "filter/CharClasses.h"
#include "filter/ClauseScanner.h"
#include "filter/OperationTable.h"
#include "filter/TableReference.h"

namespace vfilter {

namespace {

bool sameWord(const QString &a, QLatin1String b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The item an alias entry belongs to (the entry before it), or nullptr when the word
// is no alias entry of the list.
const QString *itemOfAlias(const NameList &list, const QString &word)
{
    for (int i = 1; i < list.size(); ++i) {
        if (list[i].isAlias && list[i].word == word)
            return &list[i - 1].word;
    }
    return nullptr;
}

// The dot between qualifier and column name: the last one outside double quotes, so
// that "SCOTT.EMP.ENAME" names ENAME of the FROM item SCOTT.EMP. -1 when there is none.
qsizetype qualifierEnd(const QString &column)
{
    qsizetype last = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < column.size(); ++i) {
        if (column[i] == u'"')
            quoted = !quoted;
        else if (column[i] == u'.' && !quoted)
            last = i;
    }
    return last;
}

// A pattern that starts with, ends with, or includes: "%" at its start or its end.
bool isLikeFormPattern(const QString &pattern) { return pattern.startsWith(u'%') || pattern.endsWith(u'%'); }

} // namespace

bool ReadNameList(SqlCursor &cursor, NameList &list, const QString &keyword)
{
    for (;;) {
        const QString word = cursor.ReadIdentifier().toUpper();
        if (word.compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
        list.append({word, false});
        // A comma right behind the word (no blank between) starts the next item.
        if (cursor.current() == u',') {
            cursor.skipChar();
            continue;
        }
        const QString alias = cursor.ReadIdentifier();
        if (alias.compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
        if (alias.isEmpty())
            return false;
        list.append({alias.toUpper(), true});
        cursor.SkipBlanksAndComments();
        if (cursor.current() == u',')
            cursor.skipChar();
    }
}

QString LikePatternOperation(const QString &value, int &operation)
{
    if (value.startsWith(u'%') && value.endsWith(u'%')) {
        operation = OpIncludes;
        return value.size() >= 2 ? value.mid(1, value.size() - 2) : QString();
    }
    if (value.endsWith(u'%')) {
        operation = OpStartsWith;
        return value.left(value.size() - 1);
    }
    operation = OpEndsWith;
    return value.mid(1);
}

SelectReader::SelectReader(const QString &sql, TDCFieldDescs &fields, TDCFilterDescs &criteria)
    : m_sql(sql), m_cursor(sql), m_fields(fields), m_criteria(criteria)
{
}

void SelectReader::readLists()
{
    m_cursor.setPosition(0);
    m_cursor.ReadIdentifier(); // the SELECT keyword
    ReadNameList(m_cursor, m_selectList, QStringLiteral("FROM"));
    m_whereFound = ReadNameList(m_cursor, m_fromList, QStringLiteral("WHERE"));
    m_whereEnd = m_cursor.position();
}

void SelectReader::LoadFieldDescs(const FieldSource &source)
{
    for (int i = 0; i < m_fromList.size(); ++i) {
        // An empty word (the list ran into the end of the text or a character that
        // ends a name) names no table: describing it could only fail.
        if (m_fromList[i].isAlias || m_fromList[i].word.isEmpty())
            continue;
        const bool hasAlias = i + 1 < m_fromList.size() && m_fromList[i + 1].isAlias;
        // Item and alias qualify the columns of the written conditions: names that
        // would not read back (a digit first, a parenthesis) would lose them at the
        // next filter, and the item is all a source may describe.
        checkTableReference(m_fromList[i].word);
        if (hasAlias)
            checkAlias(m_fromList[i + 1].word);
        TDCFieldDescs tableFields;
        source(m_fromList[i].word, tableFields);
        tableFields.SetTableName(m_fromList[i].word);
        if (hasAlias)
            tableFields.SetTableAlias(m_fromList[i + 1].word);
        m_fields.AddFrom(tableFields);
    }
}

TDCFieldDesc *SelectReader::FindFieldDesc(const QString &column) const { return findField(column, true); }

TDCFieldDesc *SelectReader::findField(const QString &column, bool resolveSelectAliases) const
{
    const qsizetype dot = qualifierEnd(column);
    if (dot >= 0) {
        const QString qualifier = column.left(dot).toUpper();
        const QString name = column.mid(dot + 1).toUpper();
        if (name.isEmpty())
            return nullptr;
        const bool isAlias = itemOfAlias(m_fromList, qualifier) != nullptr;
        // An alias names its own table's fields, so that a table listed twice under two
        // aliases resolves each alias to its own fields; a table name names the table
        // listed without an alias (an aliased table is known only by its alias).
        for (int i = 0; i < m_fields.Count(); ++i) {
            TDCFieldDesc *field = m_fields.Items(i);
            const bool sameTable = isAlias ? field->TableAlias == qualifier
                                           : field->TableAlias.isEmpty() && field->TableName == qualifier;
            if (sameTable && field->hasName(name))
                return field;
        }
        return isAlias ? nullptr : m_fields.FindByNameAndTable(name, qualifier);
    }
    const QString name = column.toUpper();
    if (name.isEmpty())
        return nullptr;
    // A select-list alias stands for its item; resolved once, so "x x" cannot loop.
    if (resolveSelectAliases) {
        if (const QString *item = itemOfAlias(m_selectList, name))
            return findField(*item, false);
    }
    return m_fields.FindByName(name);
}

void SelectReader::ParseWhereClause()
{
    // Positions are taken behind blanks and comments, so that a comment before the
    // first recognised condition stays in the base and the base ends where "And" began.
    m_cursor.SkipBlanksAndComments();
    int conditionStart = m_cursor.position();
    for (int number = 0;; ++number) {
        m_cursor.SkipBlanksAndComments();
        ColumnRef left;
        bool leftIsNumber = false;
        if (isAsciiDigit(m_cursor.current())) {
            left.column = m_cursor.ReadValue(); // as in 1=1
            leftIsNumber = true;
        } else {
            left = m_cursor.ReadColumn();
        }
        const int operation = OperationIndex(m_cursor.ReadOperator());
        const QString value = m_cursor.ReadValue();

        if (value.isEmpty() && operation != OpIsNull && operation != OpIsNotNull) {
            m_cursor.ReadIdentifier(); // the right side is a column or a call: unrecognised
        } else if (!leftIsNumber && operation != OpNone && !(operation == OpStartsWith && !isLikeFormPattern(value))) {
            // An unknown operator word leaves the condition unrecognised (a criterion of
            // row 0 could not be written back), and so does a like pattern that is none
            // of the three forms: as "ends with" it would lose its first character.
            if (TDCFieldDesc *field = FindFieldDesc(left.column)) {
                if (m_cut < 0) {
                    m_cut = conditionStart;
                    m_cutAtFirstCondition = number == 0;
                }
                recognise(field, left, operation, value);
            }
        }

        m_cursor.SkipBlanksAndComments();
        conditionStart = m_cursor.position();
        m_stop = conditionStart;
        if (!sameWord(m_cursor.ReadIdentifier(), QLatin1String("and")))
            return;
    }
}

void SelectReader::recognise(TDCFieldDesc *field, const ColumnRef &column, int operation, const QString &value)
{
    TDCFilterDesc *criterion = m_criteria.findByField(field);
    if (!criterion)
        criterion = new TDCFilterDesc(&m_criteria, field);
    if (criterion->isStringField())
        criterion->SetCaseSensitive(column.caseSensitive);
    criterion->SetStartValue(value);
    criterion->SetEndValue(QString());
    criterion->SetOperation(operation);

    switch (operation) {
    case OpBetween:
        m_cursor.ReadIdentifier(); // the "and" of between
        criterion->SetEndValue(m_cursor.ReadValue());
        break;
    case OpIsNull:
        if (!sameWord(m_cursor.ReadIdentifier(), QLatin1String("null"))) {
            m_cursor.ReadIdentifier(); // "not" was read; this is its "null"
            criterion->SetOperation(OpIsNotNull);
        }
        break;
    case OpStartsWith: {
        int likeOperation = OpStartsWith;
        const QString pattern = LikePatternOperation(value, likeOperation);
        criterion->SetOperation(likeOperation);
        criterion->SetStartValue(pattern);
        break;
    }
    default:
        break;
    }
}

BaseStatement SelectReader::baseStatement() const
{
    BaseStatement base;
    // A trailing ORDER BY or GROUP BY behind the conditions the loop read is kept and
    // goes after the built conditions.
    const int trailer = m_whereFound ? findTrailingClause(m_sql, m_whereEnd, qMax(m_stop, m_whereEnd)) : -1;
    if (trailer >= 0)
        base.trailer = m_sql.mid(trailer);

    if (m_cut >= 0)
        base.text = m_sql.left(m_cut);
    else
        base.text = trailer >= 0 ? m_sql.left(trailer) : m_sql;
    while (base.text.endsWith(u' ') || base.text.endsWith(u'\t'))
        base.text.chop(1);
    // A comment or quoted text left open would swallow the conditions written behind it.
    base.text += closingOfOpenText(base.text);
    // The first condition itself was recognised: the WHERE keyword would be left
    // without a condition, and the built ones begin with "And".
    if (m_cutAtFirstCondition && m_whereFound)
        base.text += QStringLiteral(" 1=1");
    if (!containsWhereWord(base.text))
        base.text += QStringLiteral(" Where 1=1");
    return base;
}

void ParseSelect(const QString &sql, BaseStatement &base, TDCFieldDescs &fields, const FieldSource &source,
                 TDCFilterDescs &criteria)
{
    SelectReader reader(sql, fields, criteria);
    reader.readLists();
    reader.LoadFieldDescs(source);
    try {
        reader.ParseWhereClause();
    } catch (...) {
        base = reader.baseStatement();
        throw;
    }
    base = reader.baseStatement();
}

} // namespace vfilter
