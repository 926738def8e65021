#include "filter/SelectParser.h"

#include "filter/CharClasses.h"
#include "filter/ClauseScanner.h"
#include "filter/MainQuery.h"
#include "filter/OperationTable.h"
#include "filter/TableReference.h"
#include "core/Errors.h"
#include "db/SqlLexer.h"
#include "db/SqlShape.h"

#include <QStringList>
#include <algorithm>

namespace vfilter {

namespace {

// The item an alias entry belongs to (the entry before it), or nullptr when the word
// is no alias entry of the list.
const QString *itemOfAlias(const NameList &list, const QString &word)
{
    for (int i = 1; i < list.size(); ++i) {
        if (list[i].isAlias && sameName(list[i].word, word))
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

void chopBlanks(QString &text)
{
    while (text.endsWith(u' ') || text.endsWith(u'\t'))
        text.chop(1);
}

// Blanks at the end of a quoted text or name left open are part of its value: they stay
// when the text is closed for the conditions written behind it.
bool endsInOpenQuote(const QString &text)
{
    const QString closing = vdb::closingOfOpenText(text);
    return closing.endsWith(u'\'') || closing == u"\"";
}

} // namespace

bool ReadNameList(SqlCursor &cursor, NameList &list, const QString &keyword)
{
    for (;;) {
        const QString word = oracleName(cursor.ReadItem());
        if (word.compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
        list.append({word, false, {}});
        // A comma right behind the word (no blank between) starts the next item.
        if (cursor.current() == u',') {
            cursor.skipChar();
            continue;
        }
        QString alias = cursor.ReadItem();
        if (sameWord(alias, QLatin1String("AS")))
            alias = cursor.ReadItem();
        if (alias.compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
        if (alias.isEmpty())
            return false;
        list.append({oracleName(alias), true, {}});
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
    // Empty statements before the query (";select ...") are no part of it: the
    // conditions belong to the query behind them, not before its first ";".
    for (m_cursor.SkipBlanksAndComments(); m_cursor.current() == u';'; m_cursor.SkipBlanksAndComments())
        m_cursor.skipChar();
    // The criteria belong to the main query, behind the WITH items.
    m_mainStart = skipWithClause(m_cursor, m_withText);
    m_withItems = withItemNames(m_withText);
    m_cursor.ReadIdentifier(); // the SELECT keyword
    // The main query's FROM stands at its own level: a FROM inside a call or a subquery
    // of the select list is theirs. Without one, the list ends where its reading stops.
    const int selectStart = m_selectStart = m_cursor.position();
    const int from = findWordAtLevel(m_sql, selectStart, int(m_sql.size()), QLatin1String("FROM"));
    SqlCursor selectList(from >= 0 ? m_sql.left(from + 4) : m_sql);
    selectList.setPosition(selectStart);
    ReadNameList(selectList, m_selectList, QStringLiteral("FROM"));
    const int fromEnd = from >= 0 ? from + 4 : selectList.position();
    // The conditions go before the clause that follows them; without a WHERE clause that
    // clause also ends the FROM list (its words are no tables).
    m_trailer = findTrailingClause(m_sql, fromEnd);
    m_bodyEnd = m_trailer >= 0 ? m_trailer : int(m_sql.size());
    const int where = findWordAtLevel(m_sql, fromEnd, m_bodyEnd, QLatin1String("WHERE"));
    m_whereFound = where >= 0;
    m_whereEnd = m_whereFound ? where + 5 : m_bodyEnd;
    // Without a WHERE, the conditions go behind the FROM list: inside a parenthesis that
    // the select list or the FROM list leaves open, they would be part of it.
    if (!m_whereFound && splitConditions(m_sql, selectStart, m_bodyEnd).unfinished)
        throw vandrel::Error(QStringLiteral(
            "The statement is unfinished (its parentheses do not match): correct it before filtering."));
    SqlCursor fromList(m_sql.left(m_whereFound ? m_whereEnd : m_bodyEnd));
    fromList.setPosition(fromEnd);
    ReadFromList(fromList, m_fromList);
}

QString SelectReader::describedItem(int index) const
{
    const NameEntry &item = m_fromList[index];
    const bool hasAlias = index + 1 < m_fromList.size() && m_fromList[index + 1].isAlias;
    if (item.word.startsWith(u'(')) {
        // An inline view's columns are named by its alias alone.
        return hasAlias ? item.written : QString();
    }
    const bool withItem = std::any_of(m_withItems.cbegin(), m_withItems.cend(),
                                      [&](const QString &name) { return sameName(name, item.word); });
    if (withItem)
        return u'(' + m_withText + QStringLiteral(" select * from ") + item.written + u')';
    return item.word;
}

void SelectReader::LoadFieldDescs(const FieldSource &source)
{
    // The written conditions name a column by its item's alias, or by the item's name
    // when it has none: two items known by one name would take each other's conditions
    // ("from e, r e": E.B reads back as R's column).
    QStringList qualifiers;
    for (int i = 0; i < m_fromList.size(); ++i) {
        if (m_fromList[i].isAlias || m_fromList[i].word.isEmpty())
            continue;
        const bool hasAlias = i + 1 < m_fromList.size() && m_fromList[i + 1].isAlias;
        const QString qualifier = comparedName(hasAlias ? m_fromList[i + 1].word : m_fromList[i].word);
        if (qualifiers.contains(qualifier))
            throw vandrel::Error(
                QStringLiteral("Two items of the FROM list are known as \"%1\"; give each its own alias before filtering.")
                    .arg(qualifier));
        qualifiers.append(qualifier);
    }
    for (int i = 0; i < m_fromList.size(); ++i) {
        // An empty word (the list ran into the end of the text or a character that
        // ends a name) names no table: describing it could only fail.
        if (m_fromList[i].isAlias || m_fromList[i].word.isEmpty())
            continue;
        const bool hasAlias = i + 1 < m_fromList.size() && m_fromList[i + 1].isAlias;
        // Item and alias qualify the columns of the written conditions: names that
        // would not read back (a digit first, a parenthesis) would lose them at the
        // next filter, and the item is all a source may describe.
        const QString described = describedItem(i);
        if (!m_fromList[i].word.startsWith(u'('))
            checkTableReference(m_fromList[i].word);
        // A column over a database link is named by the item's alias alone.
        if (!hasAlias && linkStart(m_fromList[i].word) >= 0)
            throw vandrel::Error(QStringLiteral("\"%1\" in the FROM list is a table over a database link; give it "
                                                "an alias before filtering.")
                                     .arg(m_fromList[i].word));
        if (hasAlias)
            checkAlias(m_fromList[i + 1].word);
        if (described.isEmpty())
            continue;
        TDCFieldDescs tableFields;
        source(described, tableFields);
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
        const QString qualifier = oracleName(column.left(dot));
        const QString name = column.mid(dot + 1).toUpper();
        if (name.isEmpty())
            return nullptr;
        const bool isAlias = itemOfAlias(m_fromList, qualifier) != nullptr;
        // An alias names its own table's fields, so that a table listed twice under two
        // aliases resolves each alias to its own fields; a table name names the table
        // listed without an alias (an aliased table is known only by its alias).
        for (int i = 0; i < m_fields.Count(); ++i) {
            TDCFieldDesc *field = m_fields.Items(i);
            const bool sameTable = isAlias ? sameName(field->TableAlias, qualifier)
                                           : field->TableAlias.isEmpty() && sameName(field->TableName, qualifier);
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
    if (!m_whereFound)
        return;
    const ConditionJoins joins = splitConditions(m_sql, m_whereEnd, m_bodyEnd);
    // The conditions written behind would become part of what is left unfinished.
    if (joins.unfinished)
        throw vandrel::Error(QStringLiteral(
            "The WHERE clause is unfinished (its parentheses do not match, a CASE has no END or a BETWEEN "
            "no AND): correct it before filtering."));
    // A clause joined by OR is kept whole: no piece of it is a condition of its own.
    m_joinedByOr = joins.hasOr;
    if (m_joinedByOr)
        return;
    SqlCursor first(m_sql);
    first.setPosition(m_whereEnd);
    first.SkipBlanksAndComments();
    int andStart = first.position();
    int start = m_whereEnd;
    for (const int offset : joins.andOffsets) {
        m_conditions.append({andStart, start, offset});
        andStart = offset;
        start = offset + 3;
    }
    m_conditions.append({andStart, start, m_bodyEnd});

    QList<Reading> readings;
    for (const Condition &condition : m_conditions)
        readings.append(readCondition(condition));
    // A field's criterion is its last condition (as a later one overwrites an earlier);
    // the earlier ones stay in the statement as written.
    for (int i = 0; i < readings.size(); ++i) {
        bool later = false;
        for (int j = i + 1; j < readings.size() && !later; ++j)
            later = readings[j].field && readings[j].field == readings[i].field;
        m_conditions[i].taken = readings[i].field && !later;
        if (m_conditions[i].taken && m_cut < 0) {
            m_cut = m_conditions[i].andStart;
            m_cutAtFirstCondition = i == 0;
        }
    }
    // Every condition is taken apart before the first criterion is set, so the base
    // is whole when a value does not convert.
    for (int i = 0; i < readings.size(); ++i) {
        if (m_conditions[i].taken)
            recognise(readings[i]);
    }
}

SelectReader::Reading SelectReader::readCondition(const Condition &condition) const
{
    SqlCursor cursor(m_sql.left(condition.end));
    cursor.setPosition(condition.start);
    cursor.SkipBlanksAndComments();
    if (isAsciiDigit(cursor.current()))
        return {}; // a number on the left, as in 1=1
    Reading reading;
    reading.column = cursor.ReadColumn();
    reading.operation = OperationIndex(cursor.ReadOperator());
    reading.value = cursor.ReadValue();
    // No operator of the table, a right side that is no value (a column, a call, a bind
    // variable), or a like pattern that is none of the three forms (as "ends with" it
    // would lose its first character): the condition stays as written.
    if (reading.operation == OpNone)
        return {};
    const bool isTest = reading.operation == OpIsNull || reading.operation == OpIsNotNull;
    if (reading.value.isEmpty() != isTest)
        return {};
    if (reading.operation == OpStartsWith && !isLikeFormPattern(reading.value))
        return {};
    if (reading.operation == OpBetween) {
        if (!sameWord(cursor.ReadIdentifier(), QLatin1String("and")))
            return {};
        reading.endValue = cursor.ReadValue();
        if (reading.endValue.isEmpty())
            return {};
    } else if (reading.operation == OpIsNull) {
        QString word = cursor.ReadIdentifier();
        if (sameWord(word, QLatin1String("not"))) {
            reading.isNot = true;
            word = cursor.ReadIdentifier();
        }
        if (!sameWord(word, QLatin1String("null")))
            return {};
    }
    // Only a condition read to its end is one the writer can give back.
    cursor.SkipBlanksAndComments();
    if (!cursor.atEnd())
        return {};
    reading.field = FindFieldDesc(reading.column.column);
    if (reading.field && !reading.column.caseSensitive) {
        // Upper(...) is given back only on a text column and with an upper-case value
        // (the writer upper-cases it): anything else would compare otherwise.
        const bool text = isStringType(reading.field->DataType);
        if (!text || reading.value != reading.value.toUpper() || reading.endValue != reading.endValue.toUpper())
            reading.field = nullptr;
    }
    return reading;
}

void SelectReader::recognise(const Reading &reading)
{
    TDCFilterDesc *criterion = m_criteria.findByField(reading.field);
    if (!criterion)
        criterion = new TDCFilterDesc(&m_criteria, reading.field);
    if (criterion->isStringField())
        criterion->SetCaseSensitive(reading.column.caseSensitive);
    criterion->SetStartValue(reading.value);
    criterion->SetEndValue(QString());
    criterion->SetOperation(reading.operation);

    switch (reading.operation) {
    case OpBetween:
        criterion->SetEndValue(reading.endValue);
        break;
    case OpIsNull:
        if (reading.isNot)
            criterion->SetOperation(OpIsNotNull);
        break;
    case OpStartsWith: {
        int likeOperation = OpStartsWith;
        const QString pattern = LikePatternOperation(reading.value, likeOperation);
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
    if (m_trailer >= 0)
        base.trailer = m_sql.mid(m_trailer);

    if (m_whereFound && m_joinedByOr) {
        // The new conditions must not join the last OR branch: the clause goes in
        // parentheses before them.
        QString conditions = m_sql.mid(m_whereEnd, m_bodyEnd - m_whereEnd);
        if (endsInOpenQuote(conditions)) {
            while (!conditions.isEmpty() && conditions.front().isSpace())
                conditions.remove(0, 1);
        } else {
            conditions = conditions.trimmed();
        }
        conditions += vdb::closingOfOpenText(conditions);
        base.text = m_sql.left(m_whereEnd) + QStringLiteral(" (") + conditions + u')';
    } else if (m_cut >= 0) {
        base.text = m_sql.left(m_cut);
        chopBlanks(base.text);
        // The first condition itself was recognised: the WHERE keyword would be left
        // without a condition, and the built ones begin with "And".
        if (m_cutAtFirstCondition)
            base.text += QStringLiteral(" 1=1");
        // The conditions not taken after the first one taken stay, each with its AND.
        for (const Condition &condition : m_conditions) {
            if (condition.taken || condition.andStart <= m_cut)
                continue;
            if (!base.text.isEmpty() && !base.text.back().isSpace())
                base.text += u' ';
            base.text += m_sql.mid(condition.andStart, condition.end - condition.andStart);
        }
    } else {
        base.text = m_sql.left(m_bodyEnd);
    }
    if (!endsInOpenQuote(base.text))
        chopBlanks(base.text);
    // A comment or quoted text left open would swallow the conditions written behind it.
    base.text += vdb::closingOfOpenText(base.text);
    // The main query's own WHERE: one inside a WITH item or a subquery is theirs. (A text
    // that is no query may hold it where its SELECT keyword should be, or behind a
    // parenthesis closed too often in that keyword.)
    const int size = int(base.text.size());
    if (!m_whereFound && findWhereWord(base.text, m_mainStart, size) < 0
        && findWhereWord(base.text, m_selectStart, size) < 0)
        base.text += QStringLiteral(" Where 1=1");
    return base;
}

void ParseSelect(const QString &sql, BaseStatement &base, TDCFieldDescs &fields, const FieldSource &source,
                 TDCFilterDescs &criteria)
{
    // The database would take a NUL character for the statement's end: the conditions
    // written behind it would be lost.
    if (const QString refusal = vdb::nulCharacterRefusal(sql); !refusal.isEmpty())
        throw vandrel::Error(refusal);
    // New conditions would join only the last of the combined queries.
    if (isCompoundQuery(sql))
        throw vandrel::Error(QStringLiteral(
            "A query combined with UNION, INTERSECT or MINUS cannot be filtered: filter each query on its own."));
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
