// The statement reader (lexical readers, name lists, conditions) and the WHERE-clause
// writer, with the round trip of the writer's own output.
#include "FilterRoundTrip.h"
#include "support/TestPaths.h"

#include "core/Errors.h"
#include "filter/ClauseScanner.h"
#include "filter/OperationTable.h"
#include "filter/SelectParser.h"
#include "filter/TableReference.h"
#include "filter/WhereBuilder.h"

#include <QDir>
#include <QTest>

using namespace vfilter;

namespace {

// One column of the sample schema: its name and the filter type its criteria are checked and
// written with.
struct Column {
    const char *name;
    FilterFieldType type;
};

// A small schema: the source gives each table's columns by its last name part.
void describeSampleTable(const QString &table, TDCFieldDescs &fields)
{
    // The schema keys are upper-case last name parts, since the parser hands over FROM items
    // upper-cased. For example, "SCOTT.EMP" is looked up as "EMP", while "SCOTT.\"My Table\""
    // becomes "\"My Table\"" and finds no entry.
    static const QHash<QString, QList<Column>> tables = {
        {"EMP",
         {{"EMPNO", FilterFieldType::Integer},
          {"ENAME", FilterFieldType::String},
          {"SAL", FilterFieldType::Float},
          {"HIREDATE", FilterFieldType::DateTime},
          {"DEPTNO", FilterFieldType::Integer}}},
        {"DEPT", {{"DEPTNO", FilterFieldType::Integer}, {"DNAME", FilterFieldType::String}}},
        {"T", {{"X", FilterFieldType::String}, {"Y", FilterFieldType::Integer}, {"NOTES", FilterFieldType::Other}}},
    };
    // A query in parentheses (an inline view, a WITH item) has T's columns.
    const QString name = table.startsWith(u'(') ? QStringLiteral("T") : table.section(u'.', -1);
    // Any name the schema does not hold gets a single String column C. That is why criteria on
    // DUAL, U or "My Table" are made on the column C.
    const QList<Column> columns = tables.value(name, {{"C", FilterFieldType::String}});
    for (const Column &column : columns) {
        // The descriptor is created with the collection, which makes it one of fields' items. Only
        // its name and type are set here. listsOfOneStatement shows that the table name and alias
        // come from the reader after the source returns.
        auto *field = new TDCFieldDesc(&fields);
        field->FieldName = QString::fromLatin1(column.name);
        field->DataType = column.type;
    }
}

// Renders a name list, not criteria: each entry's word, with '' for an empty word and "@" behind
// an alias. For example, "emp e, dept d" gives "EMP E@ DEPT D@".
QString renderCriteria(const NameList &list)
{
    QStringList words;
    for (const NameEntry &entry : list)
        words << (entry.word.isEmpty() ? QStringLiteral("''") : entry.word) + (entry.isAlias ? "@" : "");
    return words.join(u' ');
}

// "TABLE.FIELD op value[..end][ ci]" per criterion, joined by "; ".
QString renderCriteria(const TDCFilterDescs &criteria)
{
    QStringList out;
    for (int i = 0; i < criteria.Count(); ++i) {
        const TDCFilterDesc &c = *criteria.Items(i);
        const TDCFieldDesc &f = *c.FieldDesc();
        // The alias is preferred over the table name. A field of SCOTT.EMP under alias A renders
        // as "A.ENAME", while one without an alias keeps its full name, as in "SCOTT.EMP.SAL".
        QString text = (f.TableAlias.isEmpty() ? f.TableName : f.TableAlias) + u'.' + f.FieldName + u' '
                       + operationDisplayName(c.Operation()) + u' ' + c.StartValue();
        // An end value appears only for two-value operations, written as start..end, for example
        // "T.Y between 1..5".
        if (!c.EndValue().isEmpty())
            text += ".." + c.EndValue();
        // " ci" marks a text criterion that ignores case, which Upper(...) in the statement reads
        // back as. Non-text fields never carry it.
        if (c.isStringField() && !c.CaseSensitive())
            text += " ci";
        // Trimming drops the blank left behind an empty start value, so "is null" renders as "T.Y
        // is null".
        out << text.trimmed();
    }
    return out.join("; ");
}

// What one statement gives. base holds the text kept before the criteria and the trailer behind
// them. criteria is the rendered list, error is the refusal message, and written is the statement
// rebuilt from base and criteria.
struct Parsed {
    BaseStatement base;
    QString criteria;
    QString error;
    QString written;
};

// On a vandrel::Error, written stays empty but criteria is still rendered. A test can then see
// what was read before the refusal. parseSelectRaisesValidationErrorsWithTheBaseSet shows that
// base may already be set at that point. Any other exception type leaves the test.
Parsed parse(const QString &sql)
{
    Parsed result;
    TDCFieldDescs fields;
    TDCFilterDescs criteria;
    try {
        ParseSelect(sql, result.base, fields, describeSampleTable, criteria);
        result.written = BuildWhereClause(result.base, criteria);
    } catch (const vandrel::Error &error) {
        result.error = error.message();
    }
    result.criteria = renderCriteria(criteria);
    return result;
}

// The row's statement reads as its base, criteria and trailer.
void compareParsed()
{
    QFETCH(QString, sql);
    QFETCH(QString, base);
    QFETCH(QString, criteria);
    QFETCH(QString, trailer);
    const Parsed parsed = parse(sql);
    // The error is compared first, so a refusal shows as its message rather than as a mismatch of
    // the texts that follow.
    QCOMPARE(parsed.error, QString());
    QCOMPARE(parsed.base.text, base);
    QCOMPARE(parsed.criteria, criteria);
    QCOMPARE(parsed.base.trailer, trailer);
}

// The row's statement is refused with the row's message.
void compareRefusal()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    QCOMPARE(parse(sql).error, message);
}

// Builds a field descriptor directly, without a parser or source, so the writer can be tested on
// fields with chosen table names, aliases and types.
TDCFieldDesc *addTableField(TDCFieldDescs &fields, const QString &table, const QString &alias, const QString &name,
                       FilterFieldType type)
{
    auto *field = new TDCFieldDesc(&fields);
    field->TableName = table;
    field->TableAlias = alias;
    field->FieldName = name;
    field->DataType = type;
    return field;
}

// The case flag is set only for text fields. For other types the criterion keeps whatever it was
// created with, and the writer's output for NOTES shows that no Upper is written.
TDCFilterDesc *addParsedCriterion(TDCFilterDescs &criteria, TDCFieldDesc *field, int operation, const QString &start,
                            const QString &end = QString(), bool caseSensitive = false)
{
    auto *criterion = new TDCFilterDesc(&criteria, field);
    criterion->SetOperation(operation);
    criterion->SetStartValue(start);
    criterion->SetEndValue(end);
    if (criterion->isStringField())
        criterion->SetCaseSensitive(caseSensitive);
    return criterion;
}

} // namespace

class TestSelectParser : public QObject {
    Q_OBJECT
private slots:
    void readers_data()
    {
        // reader names the SqlCursor method to call: identifier, value, or anything else for the
        // operator.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // The rest shows where each reader leaves the cursor, including when it reads nothing and
        // must leave the cursor unmoved.
        QTest::addColumn<QString>("rest"); // the text behind the cursor afterwards

        // The identifier reader takes a call with its parentheses as one word, arguments included,
        // but stops at $, #, + and -, a comma or a quote.
        QTest::newRow("function call is one identifier") << "identifier" << "Upper(A.ENAME) = 1" << "Upper(A.ENAME)" << " = 1";
        QTest::newRow("count(*)") << "identifier" << "COUNT(*) n" << "COUNT(*)" << " n";
        QTest::newRow("$ ends") << "identifier" << "V$SESSION" << "V" << "$SESSION";
        QTest::newRow("# ends") << "identifier" << "A#B" << "A" << "#B";
        QTest::newRow("+ ends") << "identifier" << "a+b" << "a" << "+b";
        QTest::newRow("- ends") << "identifier" << "a-b" << "a" << "-b";
        QTest::newRow("comma ends") << "identifier" << "a,b" << "a" << ",b";
        QTest::newRow("quote ends") << "identifier" << "a'b'" << "a" << "'b'";
        // A quoted part is taken whole, blank included, and the dotted name goes on behind it.
        QTest::newRow("quoted part taken whole") << "identifier" << "\"My Col\".x y" << "\"My Col\".x" << " y";
        // An unterminated quoted name runs to the end of the text rather than stopping at the
        // blank.
        QTest::newRow("unterminated quoted name") << "identifier" << "\"abc def" << "\"abc def" << "";
        // Blanks, tabs, a "--" comment up to its line feed, and block comments are all skipped
        // before the word is read.
        QTest::newRow("blanks and comments first") << "identifier" << " \t-- c\r\n /* d */ name" << "name" << "";
        // A comment that runs to the end leaves nothing to read, and the cursor ends at the end of
        // the text.
        QTest::newRow("line comment at the end") << "identifier" << "  --c" << "" << "";
        QTest::newRow("unterminated block comment") << "identifier" << " /* open" << "" << "";
        QTest::newRow("half a comment end") << "identifier" << "/*/ x" << "" << "";

        // A quoted value comes back with its doubled quotes made single, and the cursor stops
        // behind the closing quote.
        QTest::newRow("doubled quotes made single") << "value" << "'a''b' x" << "a'b" << " x";
        // An empty literal gives its two quotes as written instead of an empty string, so a caller
        // can tell it from reading nothing.
        QTest::newRow("empty literal gives the run") << "value" << "''" << "''" << "";
        QTest::newRow("number") << "value" << "12.5)" << "12.5" << ")";
        // A minus sign, a word such as null, or a call gives nothing and leaves the cursor in
        // place. That is why parseSelect keeps "y = -5" in the statement while reading '-5' as a
        // value.
        QTest::newRow("leading minus gives nothing") << "value" << "-5" << "" << "-5";
        QTest::newRow("word gives nothing") << "value" << "null" << "" << "null";
        QTest::newRow("call gives nothing") << "value" << "To_Date('x')" << "" << "To_Date('x')";
        // An unterminated literal gives its text up to the end of the input.
        QTest::newRow("unterminated literal") << "value" << "'abc" << "abc" << "";
        QTest::newRow("pattern") << "value" << "'%ab%' and" << "%ab%" << " and";
        QTest::newRow("comment before value") << "value" << "/* c */ 7" << "7" << "";

        // The operator reader takes a run of comparison characters, or one word such as is or
        // between. The rest of a two-word operator is left to the caller.
        QTest::newRow("comparison run") << "operator" << "<= 5" << "<=" << " 5";
        QTest::newRow("not equal") << "operator" << "<>x" << "<>" << "x";
        QTest::newRow("word operator") << "operator" << "is null" << "is" << " null";
        QTest::newRow("between") << "operator" << "between 1" << "between" << " 1";
        // "!=" is not read as an operator, so a condition written with it stays in the statement
        // unread.
        QTest::newRow("bang is nothing") << "operator" << "!= 1" << "" << "!= 1";
    }
    void readers()
    {
        QFETCH(QString, reader);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(QString, rest);
        SqlCursor cursor(text);
        QString read;
        if (reader == "identifier")
            read = cursor.ReadIdentifier();
        else if (reader == "value")
            read = cursor.ReadValue();
        else
            read = cursor.ReadOperator();
        QCOMPARE(read, result);
        // The rest is derived from the cursor's position in the original text, so the test checks
        // both what was read and how far the cursor moved.
        QCOMPARE(text.mid(cursor.position()), rest);
    }

    void readColumn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("caseSensitive");
        // Only the exact spelling "Upper(" is stripped: the column inside is returned and marked
        // as ignoring case.
        QTest::newRow("Upper") << "Upper(A.ENAME) = 'X'" << "A.ENAME" << false;
        // Any other spelling of upper is kept whole as a case-sensitive column, so a condition on
        // it is not read back as a case-ignoring criterion.
        QTest::newRow("lower-case upper is a column") << "upper(x) = 'A'" << "upper(x)" << true;
        QTest::newRow("UPPER is a column") << "UPPER(x)" << "UPPER(x)" << true;
        // "Upper(" with nothing behind it gives an empty column.
        QTest::newRow("bare Upper(") << "Upper(" << "" << false;
        QTest::newRow("plain column") << "A.SAL > 1" << "A.SAL" << true;
    }
    void readColumn()
    {
        QFETCH(QString, text);
        QFETCH(QString, column);
        QFETCH(bool, caseSensitive);
        SqlCursor cursor(text);
        const ColumnRef read = cursor.ReadColumn();
        QCOMPARE(read.column, column);
        QCOMPARE(read.caseSensitive, caseSensitive);
    }

    void readNameList_data()
    {
        // text is read up to the keyword. The list is rendered with "@" behind aliases, and
        // foundKeyword tells whether reading stopped at the keyword.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("foundKeyword");
        QTest::newRow("select list") << "x, y from t" << "FROM" << "X Y" << true;
        QTest::newRow("items with aliases") << "emp e, dept d where" << "WHERE" << "EMP E@ DEPT D@" << true;
        // A blank before the comma is accepted after an alias.
        QTest::newRow("blank before comma after alias") << "emp e , dept d WHERE" << "WHERE" << "EMP E@ DEPT D@" << true;
        // After a bare name, the blank before the comma ends the list early. Only EMP is read, and
        // the keyword is not found.
        QTest::newRow("blank before comma ends early") << "emp , dept where" << "WHERE" << "EMP" << false;
        // When the text ends without the keyword, an empty item is left at the end of the list.
        QTest::newRow("no where") << "scott.emp a" << "WHERE" << "SCOTT.EMP A@ ''" << false;
        QTest::newRow("alias then keyword") << "A.RowId,\n A.*\nFrom" << "FROM" << "A.ROWID A.*" << true;
        // "$" cannot start a name, so the list holds one empty item and reading stops there.
        QTest::newRow("dollar leaves an empty item") << "$x" << "WHERE" << "''" << false;
    }
    void readNameList()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QString, list);
        QFETCH(bool, foundKeyword);
        SqlCursor cursor(text);
        NameList names;
        // The keyword is given in upper case while the texts hold it in either case, so the match
        // ignores case.
        QCOMPARE(ReadNameList(cursor, names, keyword), foundKeyword);
        QCOMPARE(renderCriteria(names), list);
    }

    void parseSelect_data()
    {
        QTest::addColumn<QString>("sql");
        // base is the statement up to where the filter appends its And lines. criteria renders
        // what was read as field criteria, and trailer holds the clauses that must follow the
        // conditions.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("trailer");

        // Without a WHERE clause, " Where 1=1" is appended, so every criterion can follow as an
        // And line.
        QTest::newRow("no where") << "select * from emp" << "select * from emp Where 1=1" << "" << "";
        QTest::newRow("no where, with alias") << "select * from emp e" << "select * from emp e Where 1=1" << "" << "";
        // WHERE inside a longer name such as nowhere_t is not the keyword; only a whole word
        // counts.
        QTest::newRow("table called NOWHERE") << "select * from nowhere_t" << "select * from nowhere_t Where 1=1" << "" << "";
        // "#" is a character of a name: the statement has no WHERE clause, and its conditions
        // are no criteria.
        QTest::newRow("where glued to a name by #") << "select * from t where#x = 'a'"
                                                    << "select * from t where#x = 'a' Where 1=1" << "" << "";
        // A recognised condition is cut from the statement together with its "and", leaving the
        // base behind 1=1.
        QTest::newRow("cut behind 1=1") << "select * from t where 1=1 and x = 5" << "select * from t where 1=1"
                                        << "T.X = 5" << "";
        // Lower-case upper( is a column of its own, so the condition is not recognised and stays
        // in the statement.
        QTest::newRow("lower-case upper is unrecognised") << "select * from t where 1=1 and upper(x) = 'A'"
                                                          << "select * from t where 1=1 and upper(x) = 'A'" << "" << "";
        // Upper(...) with an upper-case value is read as a case-ignoring criterion, so "= 'AB'"
        // becomes "T.X = AB ci".
        QTest::newRow("Upper ignores case") << "select * from t where 1=1 and Upper(T.X) = 'AB'"
                                            << "select * from t where 1=1" << "T.X = AB ci" << "";
        QTest::newRow("is not null") << "select * from t where 1=1 and x is not null" << "select * from t where 1=1"
                                     << "T.X is not null" << "";
        QTest::newRow("is null") << "select * from t where 1=1 and y is null" << "select * from t where 1=1"
                                 << "T.Y is null" << "";
        // like with a '%' on both sides, on the end, or at the start is read as includes, starts
        // with or ends with, and the '%' signs are dropped from the value.
        QTest::newRow("includes") << "select * from t where 1=1 and x like '%ab%'" << "select * from t where 1=1"
                                  << "T.X includes ab" << "";
        QTest::newRow("starts with") << "select * from t where 1=1 and x like 'ab%'" << "select * from t where 1=1"
                                     << "T.X starts with ab" << "";
        QTest::newRow("ends with") << "select * from t where 1=1 and x like '%ab'" << "select * from t where 1=1"
                                   << "T.X ends with ab" << "";
        // like without a '%' matches none of those search types and stays as written.
        QTest::newRow("like without percent stays as written")
            << "select * from t where 1=1 and x like 'ab'" << "select * from t where 1=1 and x like 'ab'" << "" << "";
        // between reads both bounds and the "and" that joins them, giving "T.Y between 1..5".
        QTest::newRow("between") << "select * from t where 1=1 and y between 1 and 5" << "select * from t where 1=1"
                                 << "T.Y between 1..5" << "";
        QTest::newRow("aliases") << "select * from emp e, dept d where 1=1 and d.deptno = 10"
                                 << "select * from emp e, dept d where 1=1" << "D.DEPTNO = 10" << "";
        // When one table is listed under two aliases, the criterion names the alias the condition
        // used.
        QTest::newRow("same table under two aliases") << "select * from emp a, emp b where 1=1 and b.ename = 'x'"
                                                      << "select * from emp a, emp b where 1=1" << "B.ENAME = x" << "";
        // A table listed once with an alias and once without is told apart by the bare name, so
        // EMP.SAL refers to the second item.
        QTest::newRow("same table with and without alias") << "select * from emp e, emp where 1=1 and emp.sal > 5"
                                                           << "select * from emp e, emp where 1=1" << "EMP.SAL > 5" << "";
        QTest::newRow("owner, table and column") << "select * from scott.emp where 1=1 and scott.emp.sal > 5"
                                                 << "select * from scott.emp where 1=1" << "SCOTT.EMP.SAL > 5" << "";
        QTest::newRow("select list of two") << "select x, y from t where 1=1 and y = 1" << "select x, y from t where 1=1"
                                            << "T.Y = 1" << "";
        // A select-list alias in a condition is resolved to its column, so "name" becomes T.X.
        QTest::newRow("select-list alias") << "select t.x name from t where 1=1 and name = 'a'"
                                           << "select t.x name from t where 1=1" << "T.X = a" << "";
        QTest::newRow("alias equal to its item") << "select x x from t where 1=1 and x = 'a'"
                                                 << "select x x from t where 1=1" << "T.X = a" << "";
        // When a field has several conditions, only the last becomes its criterion. The earlier
        // ones stay in the base, so the field's dialog entry shows one condition without dropping
        // the other.
        QTest::newRow("last condition on a field is its criterion") << "select * from t where 1=1 and y = 1 and y = 2"
                                                                    << "select * from t where 1=1 and y = 1"
                                                                    << "T.Y = 2" << "";
        // A top-level OR puts the whole clause in parentheses and nothing is read. The And lines
        // appended later then apply to the whole clause, not only to its last part.
        QTest::newRow("or keeps the whole clause in parentheses") << "select * from t where 1=1 and y = 1 or y = 2"
                                                                  << "select * from t where (1=1 and y = 1 or y = 2)"
                                                                  << "" << "";
        // An OR inside parentheses is one unrecognised condition, and the recognised conditions
        // behind it are still read.
        QTest::newRow("or inside parentheses is one condition")
            << "select * from t where (y = 1 or y = 2) and x = 'a'" << "select * from t where (y = 1 or y = 2)"
            << "T.X = a" << "";
        // When the clause ends in a "--" comment, a line feed is added before the closing
        // parenthesis so the comment does not swallow it.
        QTest::newRow("or clause ending in a comment") << "select * from t where y = 1 or y = 2 -- both"
                                                       << "select * from t where (y = 1 or y = 2 -- both\n)" << ""
                                                       << "";
        // A recognised first condition is replaced by 1=1, which keeps the "and" of the join
        // condition behind it valid.
        QTest::newRow("join after a recognised condition stays")
            << "select * from emp e, dept d where e.sal > 1000 and e.deptno = d.deptno"
            << "select * from emp e, dept d where 1=1 and e.deptno = d.deptno" << "E.SAL > 1000" << "";
        // An unrecognised condition between two recognised ones stays in place, and both
        // recognised conditions become criteria.
        QTest::newRow("conditions kept between recognised ones")
            << "select * from t where x = 'a' and y + 1 = 3 and y > 0"
            << "select * from t where 1=1 and y + 1 = 3" << "T.X = a; T.Y > 0" << "";
        // A condition whose value is only the first part of an expression, here 'a' before ||,
        // stays whole rather than being cut apart.
        QTest::newRow("condition read only in part stays") << "select * from t where 1=1 and x = 'a' || 'b'"
                                                           << "select * from t where 1=1 and x = 'a' || 'b'" << ""
                                                           << "";
        // Reading this as a case-ignoring criterion would make the writer upper-case the value,
        // which would change the rows, so it stays.
        QTest::newRow("Upper with a lower-case value stays") << "select * from t where 1=1 and Upper(T.X) = 'ab'"
                                                             << "select * from t where 1=1 and Upper(T.X) = 'ab'"
                                                             << "" << "";
        // Upper on a number column stays, since only text fields take the case-ignoring form.
        QTest::newRow("Upper on a number stays") << "select * from t where 1=1 and Upper(T.Y) = 5"
                                                 << "select * from t where 1=1 and Upper(T.Y) = 5" << "" << "";
        QTest::newRow("unknown operator word") << "select * from t where 1=1 and y foo 5"
                                               << "select * from t where 1=1 and y foo 5" << "" << "";
        QTest::newRow("negative number unreadable") << "select * from t where 1=1 and y = -5"
                                                    << "select * from t where 1=1 and y = -5" << "" << "";
        // A quoted signed number is read. The writer quotes signed numbers itself, as "A.SAL >
        // '-5'" shows, so its output reads back.
        QTest::newRow("quoted negative number") << "select * from t where 1=1 and y = '-5'"
                                                << "select * from t where 1=1" << "T.Y = -5" << "";
        // A bind variable is not a value, so its condition stays while the condition behind it is
        // read.
        QTest::newRow("bind variable unrecognised") << "select * from t where 1=1 and y = :y and x = 'a'"
                                                    << "select * from t where 1=1 and y = :y" << "T.X = a" << "";
        QTest::newRow("first condition recognised") << "select * from t where x = 'a'" << "select * from t where 1=1"
                                                    << "T.X = a" << "";
        // A "--" comment at the very end goes with the recognised condition before it.
        QTest::newRow("line comment at the end") << "select * from t where 1=1 and x = 'a' --"
                                                 << "select * from t where 1=1" << "T.X = a" << "";
        // A comment behind the base stays and gets a line feed, so the And lines appended after it
        // are not commented out.
        QTest::newRow("line comment after nothing recognised") << "select * from t where 1=1 -- note"
                                                               << "select * from t where 1=1 -- note\n" << "" << "";
        // A comment before the first recognised condition stays in the base.
        QTest::newRow("comment before the first condition stays")
            << "select * from t where 1=1 /* keep */ and x = 'a'" << "select * from t where 1=1 /* keep */" << "T.X = a"
            << "";
        // An unterminated block comment behind a read condition is dropped with it.
        QTest::newRow("unterminated block comment") << "select * from t where 1=1 and x = 'a' /* open"
                                                    << "select * from t where 1=1" << "T.X = a" << "";
        // A quote left open is closed by adding the missing quote at the end. The blanks inside
        // the literal are kept as part of its value.
        QTest::newRow("quote left open keeps its blanks") << "select * from t where 1=1 and y = :y and x like 'a%  "
                                                         << "select * from t where 1=1 and y = :y and x like 'a%  '"
                                                         << "" << "";
        QTest::newRow("quote left open in an or clause keeps its blanks")
            << "select * from t where y = :y or x = 'a  " << "select * from t where (y = :y or x = 'a  ')" << "" << "";
        QTest::newRow("unterminated comment closed") << "select * from t where 1=1 /* open"
                                                     << "select * from t where 1=1 /* open*/" << "" << "";
        // ORDER BY moves to the trailer and is written back behind the criteria.
        QTest::newRow("order by kept") << "select * from t where 1=1 and y = 1 order by x"
                                       << "select * from t where 1=1" << "T.Y = 1" << "order by x";
        // The trailer starts at "order" and keeps its inner blanks and comment, while the line
        // feed before it stays with the base.
        QTest::newRow("order by behind unrecognised") << "select * from t where 1=1 and y = :y\norder  /*c*/ by x"
                                                      << "select * from t where 1=1 and y = :y\n" << ""
                                                      << "order  /*c*/ by x";
        QTest::newRow("group by kept") << "select y from t where 1=1 group by y" << "select y from t where 1=1" << ""
                                       << "group by y";
        // Without a WHERE clause, "Where 1=1" is inserted before the trailer rather than appended
        // behind it.
        QTest::newRow("order by without where") << "select * from t order by x" << "select * from t Where 1=1" << ""
                                                << "order by x";
        // START WITH begins the trailer, so the hierarchical clauses follow the criteria.
        QTest::newRow("connect by") << "select * from emp where sal > 5 start with mgr is null connect by prior empno = mgr"
                                    << "select * from emp where 1=1" << "EMP.SAL > 5"
                                    << "start with mgr is null connect by prior empno = mgr";
        QTest::newRow("connect by without where") << "select * from emp connect by prior empno = mgr"
                                                  << "select * from emp Where 1=1" << ""
                                                  << "connect by prior empno = mgr";
        QTest::newRow("for update") << "select * from t where y = 1 for update" << "select * from t where 1=1"
                                    << "T.Y = 1" << "for update";
        // HAVING goes with GROUP BY into the trailer, so its count(*) condition is never taken for
        // a criterion.
        QTest::newRow("having") << "select y, count(*) from t where 1=1 group by y having count(*) > 1"
                                << "select y, count(*) from t where 1=1" << ""
                                << "group by y having count(*) > 1";
        // The statement's semicolon is kept as the trailer, so new conditions are written before
        // it.
        QTest::newRow("statement's semicolon") << "select * from t where y = 1 or y = 2;"
                                               << "select * from t where (y = 1 or y = 2)" << "" << ";";
        // ORDER BY inside a subquery's parentheses does not start the trailer.
        QTest::newRow("order by inside a subquery") << "select * from t where 1=1 and y in (select y from t order by 1)"
                                                    << "select * from t where 1=1 and y in (select y from t order by 1)"
                                                    << "" << "";
        // The statement the workbench opens its grid with reads back unchanged, with no criteria
        // and no trailer.
        QTest::newRow("workbench grid statement")
            << "Select A.RowId,\n       A.*\nFrom\nSCOTT.EMP A\nWhere 1=1"
            << "Select A.RowId,\n       A.*\nFrom\nSCOTT.EMP A\nWhere 1=1" << "" << "";
    }
    void parseSelect() { compareParsed(); }

    // New conditions would join only the last query: refused before anything is read.
    void compoundQueriesAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("union") << "select x from t where 1=1 union select x from t where y = 1";
        QTest::newRow("union all, any case") << "select x from t Union All select x from t";
        QTest::newRow("intersect") << "select x from t intersect select x from t";
        QTest::newRow("minus") << "select x from t minus select x from t";
    }
    // A compound query is refused before any table is described: the counting source is never
    // called, and no criterion exists afterwards.
    void compoundQueriesAreRefused()
    {
        QFETCH(QString, sql);
        int described = 0;
        const FieldSource counting = [&described](const QString &table, TDCFieldDescs &fields) {
            ++described;
            describeSampleTable(table, fields);
        };
        TDCFieldDescs fields;
        TDCFilterDescs criteria;
        BaseStatement base;
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, ParseSelect(sql, base, fields, counting, criteria));
        QCOMPARE(described, 0);
        QCOMPARE(criteria.Count(), 0);
    }
    // Conditions joined behind an unfinished clause would become part of it, or stand
    // outside it (the next filter would read them back as something else): refused with
    // a message. A finished clause of the same words is read as usual.
    void unfinishedWhereClausesAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        // Each unfinished form is refused, and its finished counterpart below reads as usual.
        QTest::newRow("parenthesis left open") << "select * from t where x = 'a' and n in (1, 2" << true;
        QTest::newRow("parenthesis left open, joined by or") << "select * from t where x = 'a' or (n = 1" << true;
        QTest::newRow("case left open") << "select * from t where x = 'a' and n = case when b = 1 then 1" << true;
        QTest::newRow("between without its and") << "select * from t where x = 'a' and n between 1" << true;
        QTest::newRow("parenthesis closed too often") << "select * from t where x = 'a' and n = 1) or y = 2" << true;
        // A query wrapped in parentheses is refused the same way, since conditions appended behind
        // it would stand outside it.
        QTest::newRow("query in parentheses") << "(select * from t where x = 'a')" << true;
        QTest::newRow("parentheses closed") << "select * from t where x = 'a' and n in (1, 2)" << false;
        QTest::newRow("case closed") << "select * from t where x = 'a' and n = case when b = 1 then 1 end" << false;
        QTest::newRow("between with its and") << "select * from t where x = 'a' and n between 1 and 2" << false;
        // A parenthesis inside a quoted text does not count toward the balance.
        QTest::newRow("parenthesis open in a quoted text") << "select * from t where x = '(' and n = 1" << false;
    }
    void unfinishedWhereClausesAreRefused()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        const Parsed parsed = parse(sql);
        // Only the start of the message is fixed. A refused statement must have no criteria, and
        // an accepted one must have some.
        QCOMPARE(parsed.error.startsWith(QLatin1String("The WHERE clause is unfinished")), refused);
        QCOMPARE(parsed.criteria.isEmpty(), refused);
    }
    // The database would take a NUL for the statement's end: the conditions written
    // behind it would be lost.
    void statementHoldingANulIsRefused()
    {
        // The NUL sits at index 28, just behind "'a", which the message gives as position 29,
        // counting from 1.
        const Parsed parsed = parse(QStringLiteral("select * from t where x = 'a") + QChar(0) + QStringLiteral("' and n = 1"));
        QCOMPARE(parsed.error, QStringLiteral("The statement holds a NUL character (line 1, position 29), which would "
                                              "end it there: remove the character and try again."));
        // The base stays empty, so the refusal came before any part of the statement was split
        // off.
        QCOMPARE(parsed.base.text, QString());
    }
    void emptyStatementsBeforeTheQueryArePassedOver()
    {
        // The empty statements " ; ;" are passed over when looking for the query, but they are
        // kept in the written text in front of it.
        const Parsed parsed = parse(" ; ;select * from t where x = 'a' and y = 1");
        QCOMPARE(parsed.error, QString());
        QCOMPARE(parsed.criteria, QString("T.X = a; T.Y = 1"));
        QVERIFY2(parsed.written.startsWith(QLatin1String(" ; ;select * from t where 1=1")), qPrintable(parsed.written));
    }
    void unionInsideASubqueryIsNoCompound()
    {
        // A UNION inside a subquery's parentheses does not make the statement compound, so its
        // conditions are still read.
        const Parsed parsed = parse("select * from t where x in (select x from t union select x from t) and y = 1");
        QCOMPARE(parsed.error, QString());
        QCOMPARE(parsed.criteria, QString("T.Y = 1"));
    }

    void parseSelectRaisesValidationErrorsWithTheBaseSet_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // The value is checked against the field's type. "'abc'" fails as an integer, and the
        // message quotes the value.
        QTest::newRow("text on a number column") << "select * from t where 1=1 and y = 'abc'"
                                                 << "'abc' is not a valid integer value";
        // A like pattern on a number column is checked as an integer too, and fails.
        QTest::newRow("like on a number column") << "select * from t where 1=1 and y like '1%'"
                                                 << "'1%' is not a valid integer value";
    }
    void parseSelectRaisesValidationErrorsWithTheBaseSet()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        const Parsed parsed = parse(sql);
        QCOMPARE(parsed.error, message);
        // The base is already cut when the check fails, as the row's expected text shows.
        QCOMPARE(parsed.base.text, QString("select * from t where 1=1"));
    }

    void fromListNamesThatWouldNotReadBack_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // An alias that begins with a digit is refused, since it would not read back as an alias.
        QTest::newRow("alias with a digit first") << "select * from t 0a where 1=1 and x = 'a'"
                                                  << "\"0A\" in the FROM list is not a plain alias; the filter cannot use it.";
        // The table E and r's alias E share a name, so a condition qualified with E could mean
        // either item.
        QTest::newRow("table named as another's alias")
            << "select * from e, r e where b = 'TRUE'"
            << "Two items of the FROM list are known as \"E\"; give each its own alias before filtering.";
        QTest::newRow("alias named as another table") << "select * from r e, e where b = 'TRUE'"
                                                      << "Two items of the FROM list are known as \"E\"; give each "
                                                         "its own alias before filtering.";
        // The quoted "A" equals the plain alias a upper-cased, so the two items clash.
        QTest::newRow("one alias twice") << "select * from r a, e \"A\" where 1=1"
                                         << "Two items of the FROM list are known as \"A\"; give each its own "
                                            "alias before filtering.";
        QTest::newRow("one table twice without alias") << "select * from emp, emp"
                                                       << "Two items of the FROM list are known as \"EMP\"; give "
                                                          "each its own alias before filtering.";
        // A call in the FROM list cannot be handed to the source as a table name, so it is
        // refused.
        QTest::newRow("call in the FROM list") << "select * from table(f(1)) v where 1=1"
                                               << "\"TABLE(F(1))\" in the FROM list is not a plain table name; the "
                                                  "filter cannot describe it.";
    }
    void fromListNamesThatWouldNotReadBack() { compareRefusal(); }

    // The statements users write: the criteria are read from and written to the main
    // query's WHERE clause, behind the WITH items and outside any parentheses.
    void mainQuery_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("trailer");
        QTest::newRow("with item holding order by")
            << "with a as (select * from dual order by 1) select * from a"
            << "with a as (select * from dual order by 1) select * from a Where 1=1" << "" << "";
        QTest::newRow("with item holding where")
            << "with a as (select * from t where y = 1 order by 1) select * from a where 1=1 and x = 'b'"
            << "with a as (select * from t where y = 1 order by 1) select * from a where 1=1" << "A.X = b" << "";
        QTest::newRow("with items and the main where")
            << "WITH a AS (select * from t), b AS (select * from a where y > 1)\nselect * from b where y < 5 and x = 'c' order by x"
            << "WITH a AS (select * from t), b AS (select * from a where y > 1)\nselect * from b where 1=1"
            << "B.Y < 5; B.X = c" << "order by x";
        // A column list on the WITH item and a WITH nested inside it are both skipped when looking
        // for the main query.
        QTest::newRow("nested with and a column list")
            << "with a (x, y) as (with b as (select * from t where y = 1) select x, y from b) select * from a where y = 2"
            << "with a (x, y) as (with b as (select * from t where y = 1) select x, y from b) select * from a where 1=1"
            << "A.Y = 2" << "";
        // d is a WITH item, so the source receives its query in parentheses and gives T's columns,
        // which hold X. That is why D.X is read as a criterion.
        QTest::newRow("with item joined to a table")
            << "with d as (select * from dept where dname <> 'X') select * from emp e, d where e.deptno = d.deptno and d.x = 'Y'"
            << "with d as (select * from dept where dname <> 'X') select * from emp e, d where e.deptno = d.deptno"
            << "D.X = Y" << "";
        // The scalar subquery's WHERE, ORDER BY and FETCH FIRST stay inside its parentheses. Only
        // ADM.Y = 0 in the main WHERE is read.
        QTest::newRow("scalar subquery in the select list")
            << "SELECT (SELECT C FROM U WHERE C='1' ORDER BY C FETCH FIRST ROW ONLY) AS MWST_ID FROM T ADM WHERE ADM.Y = 0"
            << "SELECT (SELECT C FROM U WHERE C='1' ORDER BY C FETCH FIRST ROW ONLY) AS MWST_ID FROM T ADM WHERE 1=1"
            << "ADM.Y = 0" << "";
        QTest::newRow("scalar subquery, no where")
            << "select x, (select max(c) from u where u.c = t.x) m from t order by 1"
            << "select x, (select max(c) from u where u.c = t.x) m from t Where 1=1" << "" << "order by 1";
        // The commas inside nvl(...) do not separate select-list items.
        QTest::newRow("function call with commas") << "select nvl(x, 'a') x2, y from t where y = 1"
                                                    << "select nvl(x, 'a') x2, y from t where 1=1" << "T.Y = 1" << "";
        // The ON conditions stay with their joins, and only the main WHERE clause's conditions
        // become criteria.
        QTest::newRow("join with on")
            << "select * from t join emp e on e.ename = t.x left outer join dept d on (d.deptno = e.deptno and d.dname <> 'X') "
               "where e.sal > 5 and d.dname = 'Y'"
            << "select * from t join emp e on e.ename = t.x left outer join dept d on (d.deptno = e.deptno and d.dname <> 'X') "
               "where 1=1"
            << "E.SAL > 5; D.DNAME = Y" << "";
        QTest::newRow("join without where")
            << "SELECT column_name FROM table_1 JOIN emp tab2 ON tab2.empno = table_1.c"
            << "SELECT column_name FROM table_1 JOIN emp tab2 ON tab2.empno = table_1.c Where 1=1" << "" << "";
        QTest::newRow("cross join") << "select d1.*, d2.* from dual d1 cross join dual d2 where d2.c = 'x'"
                                    << "select d1.*, d2.* from dual d1 cross join dual d2 where 1=1" << "D2.C = x" << "";
        QTest::newRow("inline view") << "select * from (select x, y from t where y = 1) v where v.y = 2"
                                     << "select * from (select x, y from t where y = 1) v where 1=1" << "V.Y = 2" << "";
        // An inline view without an alias offers no field to qualify a condition with, so x = 'a'
        // stays in the statement.
        QTest::newRow("inline view without alias offers no field")
            << "select * from (select * from t) where 1=1 and x = 'a'"
            << "select * from (select * from t) where 1=1 and x = 'a'" << "" << "";
    }
    void mainQuery()
    {
        // A failed QCOMPARE returns only from compareParsed. The failure is therefore checked here
        // before the round trip runs, so only the first difference is reported.
        compareParsed();
        if (QTest::currentTestFailed())
            return;
        QFETCH(QString, sql);
        // checkRoundTrip gives an empty string when the statement passes.
        QCOMPARE(roundtrip::checkRoundTrip(sql), QString());
    }

    // Literals of every form the database reads, the clauses that may follow a FROM item,
    // the clauses behind the conditions, and quoted names: each read as the database reads
    // it, the conditions written where they belong.
    void statementsUsersWrite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("trailer");
        QTest::newRow("q-quote holding an apostrophe and a semicolon")
            << "select * from t where x = q'[don't; ask]' and y = 1"
            << "select * from t where x = q'[don't; ask]'" << "T.Y = 1" << "";
        QTest::newRow("q-quote after a criterion")
            << "select * from t where y = 1 and x <> q'{it's}'" << "select * from t where 1=1 and x <> q'{it's}'"
            << "T.Y = 1" << "";
        QTest::newRow("q-quote in the select list") << "select q'<a'b>' x, y from t where y = 2"
                                                    << "select q'<a'b>' x, y from t where 1=1" << "T.Y = 2" << "";
        // nq'!...!' holds "order by" and a doubled quote inside its delimiters, and neither may
        // start the trailer.
        QTest::newRow("q-quote holding a clause's words")
            << "select * from t where x = nq'!a'' order by!' order by y"
            << "select * from t where x = nq'!a'' order by!'" << "" << "order by y";
        // The parenthesis inside q'(a')' is part of the literal and does not count toward the
        // balance.
        QTest::newRow("q-quote with parentheses")
            << "select * from t where x in (q'(a')', 'b') and y = 1"
            << "select * from t where x in (q'(a')', 'b')" << "T.Y = 1" << "";
        QTest::newRow("national literal") << "select * from t where x = N'it''s' and y = 3"
                                          << "select * from t where x = N'it''s'" << "T.Y = 3" << "";
        // A q-quote left open is closed with the closing delimiter that matches its opener,
        // followed by a quote.
        QTest::newRow("q-quote left open is closed") << "select * from t where x = q'[ab"
                                                     << "select * from t where x = q'[ab]'" << "" << "";
        // PARTITION, SAMPLE and SEED clauses are skipped to find the alias, and without an alias
        // the table name qualifies the field.
        QTest::newRow("partition") << "select * from t partition (p1) a where a.y = 1"
                                   << "select * from t partition (p1) a where 1=1" << "A.Y = 1" << "";
        QTest::newRow("partition for") << "select * from t partition for (5) x where x.y = 1"
                                       << "select * from t partition for (5) x where 1=1" << "X.Y = 1" << "";
        QTest::newRow("subpartition without alias") << "select * from t subpartition (sp1) where y = 1"
                                                    << "select * from t subpartition (sp1) where 1=1" << "T.Y = 1" << "";
        QTest::newRow("sample without alias") << "select * from t sample (10) where y = 1"
                                              << "select * from t sample (10) where 1=1" << "T.Y = 1" << "";
        QTest::newRow("sample block with seed") << "select * from t sample block (10, 2) seed (3) s where y = 1"
                                                << "select * from t sample block (10, 2) seed (3) s where 1=1"
                                                << "S.Y = 1" << "";
        QTest::newRow("pivot") << "select * from t pivot (max(y) for x in ('a' as a, 'b' as b)) p where p.y = 1"
                               << "select * from t pivot (max(y) for x in ('a' as a, 'b' as b)) p where 1=1"
                               << "P.Y = 1" << "";
        // A pivot is read as a query, so without an alias it offers no field and y = 1 stays.
        QTest::newRow("pivot without alias offers no field")
            << "select * from t pivot (max(y) for x in ('a')) where y = 1"
            << "select * from t pivot (max(y) for x in ('a')) where y = 1" << "" << "";
        QTest::newRow("unpivot") << "select * from t unpivot include nulls (y for x in (a, b)) u where u.y = 1"
                                 << "select * from t unpivot include nulls (y for x in (a, b)) u where 1=1"
                                 << "U.Y = 1" << "";
        // MODEL and everything behind it go into the trailer.
        QTest::newRow("model") << "select * from t where y = 1 model dimension by (x) measures (y) rules (y['a'] = 1)"
                               << "select * from t where 1=1" << "T.Y = 1"
                               << "model dimension by (x) measures (y) rules (y['a'] = 1)";
        QTest::newRow("model without where") << "select * from t model return updated rows dimension by (x) "
                                                "measures (y) rules ()"
                                             << "select * from t Where 1=1" << ""
                                             << "model return updated rows dimension by (x) measures (y) rules ()";
        QTest::newRow("offset and fetch")
            << "select * from t where y = 1 order by x offset 10 rows fetch next 5 rows only"
            << "select * from t where 1=1" << "T.Y = 1" << "order by x offset 10 rows fetch next 5 rows only";
        // OFFSET without a WHERE clause starts the trailer, and Where 1=1 is inserted before it.
        QTest::newRow("offset without where") << "select * from t offset :n rows"
                                              << "select * from t Where 1=1" << "" << "offset :n rows";
        QTest::newRow("offset with an expression") << "select * from t where y = 1 offset (2 * 5) row"
                                                   << "select * from t where 1=1" << "T.Y = 1" << "offset (2 * 5) row";
        // With no rows clause behind it, "offset" is an alias, so OFFSET.Y is a field.
        QTest::newRow("column named offset") << "select * from t offset where offset.y = 1 and 1 = 1"
                                             << "select * from t offset where 1=1 and 1 = 1" << "OFFSET.Y = 1" << "";
        QTest::newRow("alias named limit") << "select * from t limit where limit.y = 1 and limit.x = 'a'"
                                           << "select * from t limit where 1=1" << "LIMIT.Y = 1; LIMIT.X = a" << "";
        // Join words used as aliases are still taken as aliases in a comma-separated list.
        QTest::newRow("aliases named left and right")
            << "select * from emp left, dept right where right.deptno = 10 and left.sal > 5"
            << "select * from emp left, dept right where 1=1" << "RIGHT.DEPTNO = 10; LEFT.SAL > 5" << "";
        QTest::newRow("alias named right before a join")
            << "select * from emp left left join dept right on right.deptno = left.deptno where right.dname = 'X'"
            << "select * from emp left left join dept right on right.deptno = left.deptno where 1=1"
            << "RIGHT.DNAME = X" << "";
        // A table over a database link with an alias is accepted, and the field is qualified with
        // the alias.
        QTest::newRow("database link") << "select * from emp@remote r where r.c = 'x'"
                                       << "select * from emp@remote r where 1=1" << "R.C = x" << "";
        // Quoted names keep their case in the criterion, so "My Table" stays as written.
        QTest::newRow("quoted table") << "select * from \"My Table\" where c = 'x'"
                                      << "select * from \"My Table\" where 1=1" << "\"My Table\".C = x" << "";
        QTest::newRow("quoted alias") << "select * from t \"t1\" where \"t1\".y = 1"
                                      << "select * from t \"t1\" where 1=1" << "\"t1\".Y = 1" << "";
        QTest::newRow("quoted with item") << "with \"A\" as (select * from t) select * from \"A\" where y = 1"
                                          << "with \"A\" as (select * from t) select * from \"A\" where 1=1"
                                          << "\"A\".Y = 1" << "";
        // A quoted upper-case name matches the plain WITH item a, so the source receives its query
        // and A has T's columns.
        QTest::newRow("quoted name of a with item written plain")
            << "with a as (select * from t) select * from \"A\" where y = 1"
            << "with a as (select * from t) select * from \"A\" where 1=1" << "\"A\".Y = 1" << "";
        // The lower-case quoted "a" differs from the plain a, so A is described as a table, gets
        // the default column C, and the criterion is A.C.
        QTest::newRow("lower-case quoted with item is another name")
            << "with \"a\" as (select * from t) select * from a where c = 'x'"
            << "with \"a\" as (select * from t) select * from a where 1=1" << "A.C = x" << "";
    }
    void statementsUsersWrite()
    {
        compareParsed();
        if (QTest::currentTestFailed())
            return;
        QFETCH(QString, sql);
        QCOMPARE(roundtrip::checkRoundTrip(sql), QString());
    }

    // The FROM list of ANSI joins: every joined item with its alias, none of the join's words.
    void fromListOfJoins_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("fromList");
        // Join words and ON conditions are dropped from the list. TABLE_1 has no alias, and TAB2
        // is TABLE_2's alias.
        QTest::newRow("join") << "select * from table_1 join table_2 tab2 on tab2.a = table_1.a" << "TABLE_1 TABLE_2 TAB2@";
        QTest::newRow("left join") << "select * from a left join b on a.x = b.x" << "A B";
        QTest::newRow("every kind") << "select * from a x inner join b y on x.i = y.i right outer join c on c.i = "
                                       "nvl(y.i, 0) full join d on (d.i = c.i) cross join e, f z where 1=1"
                                    << "A X@ B Y@ C D E F Z@";
        QTest::newRow("blank before a comma") << "select * from emp , dept where 1=1" << "EMP DEPT";
        // An inline view enters the list as its upper-cased query text in parentheses, which is
        // how the source recognises it.
        QTest::newRow("inline view") << "select * from (select a, b from t) v, u" << "(SELECT A, B FROM T) V@ U";
        QTest::newRow("cross apply") << "select * from t cross apply (select * from u where u.a = t.a) v"
                                     << "T (SELECT * FROM U WHERE U.A = T.A) V@";
        QTest::newRow("aliases named as join words") << "select * from emp left, dept right, t full, u inner"
                                                     << "EMP LEFT@ DEPT RIGHT@ T FULL@ U INNER@";
        // The clauses between a table and its alias are dropped. U with its SAMPLE and SEED has no
        // alias.
        QTest::newRow("clauses before the alias") << "select * from t partition (p1) a, u sample (5) seed (1), v"
                                                  << "T A@ U V";
        // The pivot is rewritten as a query over its table in parentheses, so the source describes
        // it like an inline view.
        QTest::newRow("pivot is a query") << "select * from t pivot (max(y) for x in ('a')) p"
                                          << "(SELECT * FROM T PIVOT (MAX(Y) FOR X IN ('A'))) P@";
        QTest::newRow("database link") << "select * from emp@remote.world r" << "EMP@REMOTE.WORLD R@";
        // Quoted parts keep their case while plain parts are upper-cased.
        QTest::newRow("quoted names keep their case") << "select * from scott.\"My Table\" \"x\""
                                                      << "SCOTT.\"My Table\" \"x\"@";
    }
    void fromListOfJoins()
    {
        QFETCH(QString, sql);
        QFETCH(QString, fromList);
        TDCFieldDescs fields;
        TDCFilterDescs criteria;
        // readLists fills only the select and FROM lists, so no source is needed and no field is
        // described.
        SelectReader reader(sql, fields, criteria);
        reader.readLists();
        QCOMPARE(renderCriteria(reader.fromList()), fromList);
    }

    // Forms whose conditions the filter cannot place are refused before the dialog,
    // with a message that names the form.
    void formsRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("using") << "select * from emp join dept using (deptno) where sal > 1"
                               << "A join with USING cannot be filtered: its common columns take no table name. "
                                  "Join with ON instead.";
        QTest::newRow("natural join") << "select * from emp natural join dept"
                                      << "A NATURAL join cannot be filtered: its common columns take no table name. "
                                         "Join with ON instead.";
        // Without aliases, both sides of the cross join are known as DUAL.
        QTest::newRow("one table twice in a join") << "select d1.*, d2.* from dual cross join dual"
                                                   << "Two items of the FROM list are known as \"DUAL\"; give each "
                                                      "its own alias before filtering.";
        // A WITH clause holding a function or procedure is refused as a whole.
        QTest::newRow("with function") << "with function f return number is begin return 1; end; select f from dual"
                                       << "This WITH query holds a function or procedure, which the filter does not "
                                          "read: filter its main query on its own.";
        QTest::newRow("search clause") << "with a (n) as (select 1 from dual) search depth first by n set o select * from a"
                                       << "This WITH query holds a SEARCH or CYCLE clause, which the filter does not "
                                          "read: filter its main query on its own.";
        QTest::newRow("main query in parentheses") << "with a as (select 1 n from dual) (select * from a)"
                                                   << "This WITH query holds a main query that does not begin with "
                                                      "SELECT, which the filter does not read: filter its main query "
                                                      "on its own.";
        QTest::newRow("as of") << "select * from emp as of timestamp sysdate - 1 e where e.sal > 1"
                               << "A FROM item read AS OF a time or change number cannot be filtered: filter the "
                                  "query without AS OF, or put it in an inline view with an alias.";
        QTest::newRow("versions between") << "select * from emp versions between scn minvalue and maxvalue where sal > 1"
                                          << "A FROM item read VERSIONS BETWEEN a time or change number cannot be "
                                             "filtered: filter the query without VERSIONS BETWEEN, or put it in an "
                                             "inline view with an alias.";
        // A table over a database link needs an alias to be named in a condition.
        QTest::newRow("database link without alias") << "select * from emp@remote where sal > 1"
                                                     << "\"EMP@REMOTE\" in the FROM list is a table over a database "
                                                        "link; give it an alias before filtering.";
        // The compound check also covers a main query behind WITH items.
        QTest::newRow("with and union") << "with a as (select 1 n from dual) select * from a union select * from a"
                                        << "A query combined with UNION, INTERSECT or MINUS cannot be filtered: "
                                           "filter each query on its own.";
    }
    void formsRefused() { compareRefusal(); }

    void listsOfOneStatement()
    {
        TDCFieldDescs fields;
        TDCFilterDescs criteria;
        SelectReader reader("select x, y from emp e, dept d where 1=1 and d.deptno = 10", fields, criteria);
        reader.readLists();
        QCOMPARE(renderCriteria(reader.selectList()), QString("X Y"));
        QCOMPARE(renderCriteria(reader.fromList()), QString("EMP E@ DEPT D@"));
        // EMP gives five fields at indexes 0 to 4 and DEPT two more at 5 and 6, seven in all.
        // Items(5) is DEPT's DEPTNO under alias D.
        reader.LoadFieldDescs(describeSampleTable);
        QCOMPARE(fields.Count(), 7);
        QCOMPARE(fields.Items(5)->TableName, QString("DEPT"));
        QCOMPARE(fields.Items(5)->TableAlias, QString("D"));
        // Lookup ignores case, so "d.deptno" finds DEPT's DEPTNO through the alias D.
        QCOMPARE(reader.FindFieldDesc("d.deptno"), fields.Items(5));
        // An unqualified name gives the first field of that name in list order, EMP's DEPTNO at
        // index 4.
        QCOMPARE(reader.FindFieldDesc("DEPTNO"), fields.Items(4)); // unqualified: the first
        // An empty name, or a qualifier with no field name, finds nothing.
        QVERIFY(!reader.FindFieldDesc(""));
        QVERIFY(!reader.FindFieldDesc("e."));
    }

    void examplesRoundTrip()
    {
        TDCFieldDescs fields;
        TDCFieldDesc *ename = addTableField(fields, "SCOTT.EMP", "A", "ENAME", FilterFieldType::String);
        TDCFieldDesc *sal = addTableField(fields, "SCOTT.EMP", "A", "SAL", FilterFieldType::Float);
        TDCFilterDescs criteria;
        // starts with is left case-ignoring, so it is written as Upper(A.ENAME) like 'SM%'.
        addParsedCriterion(criteria, ename, OpStartsWith, "sm");
        addParsedCriterion(criteria, sal, OpBetween, "1000", "2000");
        // Each criterion gets its own line starting with "And" and four blanks, and between writes
        // its bounds joined by "And".
        const QString expected = "Select A.* From SCOTT.EMP A Where 1=1\n"
                                 "And    Upper(A.ENAME) like 'SM%'\n"
                                 "And    A.SAL between 1000 And 2000\n";
        const QString first = BuildWhereClause(QString("Select A.* From SCOTT.EMP A Where 1=1"), criteria);
        QCOMPARE(first, expected);

        const Parsed again = parse(first);
        QCOMPARE(again.error, QString());
        // Reading back gives the upper-cased value, "SM", marked ci, and the numeric bounds
        // unquoted.
        QCOMPARE(again.criteria, QString("A.ENAME starts with SM ci; A.SAL between 1000..2000"));
        QCOMPARE(again.written, expected);
        // Parsing and rewriting the writer's own output gives the same text again.
        QCOMPARE(parse(again.written).written, expected);
    }

    // Clearing the criteria after parsing removes the recognised conditions for good, since they
    // were cut from the base rather than kept in it.
    void noCriteriaDropRecognisedConditions()
    {
        TDCFieldDescs fields;
        TDCFilterDescs criteria;
        BaseStatement base;
        ParseSelect("select * from t where 1=1 and x = 'a' and y = 2", base, fields, describeSampleTable, criteria);
        QCOMPARE(criteria.Count(), 2);
        criteria.Clear();
        QCOMPARE(BuildWhereClause(base, criteria), QString("select * from t where 1=1"));
    }

    void buildWhereClause_data()
    {
        QTest::addColumn<QString>("field");    // name of a field of the fixture
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("condition");

        // Case-sensitive text is written without Upper, and quotes in the value are doubled.
        QTest::newRow("case-sensitive text, quotes doubled") << "ENAME" << int(OpEqual) << "O'Hara" << "" << true
                                                             << "A.ENAME = 'O''Hara'";
        // Ignoring case puts Upper on the column and upper-cases the value, so o'hara becomes
        // 'O''HARA'.
        QTest::newRow("text ignoring case") << "ENAME" << int(OpNotEqual) << "o'hara" << "" << false
                                            << "Upper(A.ENAME) <> 'O''HARA'";
        // Every quote in the value is doubled, so the whole text is one literal.
        QTest::newRow("injection stays inside the literal") << "ENAME" << int(OpEqual) << "x' or '1'='1" << "" << true
                                                            << "A.ENAME = 'x'' or ''1''=''1'";
        QTest::newRow("includes") << "ENAME" << int(OpIncludes) << "ab" << "" << false << "Upper(A.ENAME) like '%AB%'";
        QTest::newRow("ends with") << "ENAME" << int(OpEndsWith) << "ab" << "" << true << "A.ENAME like '%ab'";
        // "is null" takes no value and no Upper even on a text field, and the condition ends in a
        // blank.
        QTest::newRow("is null takes no Upper") << "ENAME" << int(OpIsNull) << "" << "" << false << "A.ENAME is null ";
        QTest::newRow("is not null") << "SAL" << int(OpIsNotNull) << "" << "" << false << "A.SAL is not null ";
        // Numbers are written unquoted, with their blanks trimmed.
        QTest::newRow("number unquoted") << "SAL" << int(OpLess) << "12.5" << "" << false << "A.SAL < 12.5";
        QTest::newRow("number trimmed") << "SAL" << int(OpEqual) << " 7 " << "" << false << "A.SAL = 7";
        // A signed number is quoted, which the reader can read back as a value.
        QTest::newRow("signed number quoted") << "SAL" << int(OpGreater) << "-5" << "" << false << "A.SAL > '-5'";
        // Dates are quoted as typed.
        QTest::newRow("date quoted") << "HIREDATE" << int(OpGreaterOrEqual) << "01/02/2020" << "" << false
                                     << "A.HIREDATE >= '01/02/2020'";
        QTest::newRow("date between") << "HIREDATE" << int(OpBetween) << "1/1/2020" << "12/31/2020" << false
                                      << "A.HIREDATE between '1/1/2020' And '12/31/2020'";
        // A field of type Other is quoted without Upper, since only text fields take the
        // case-ignoring form.
        QTest::newRow("long text quoted as written") << "NOTES" << int(OpEqual) << "a'b" << "" << false
                                                     << "A.NOTES = 'a''b'";
    }
    void buildWhereClause()
    {
        QFETCH(QString, field);
        QFETCH(int, operation);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, condition);
        TDCFieldDescs fields;
        addTableField(fields, "SCOTT.EMP", "A", "ENAME", FilterFieldType::String);
        addTableField(fields, "SCOTT.EMP", "A", "SAL", FilterFieldType::Float);
        addTableField(fields, "SCOTT.EMP", "A", "HIREDATE", FilterFieldType::Date);
        addTableField(fields, "SCOTT.EMP", "A", "NOTES", FilterFieldType::Other);
        TDCFilterDescs criteria;
        addParsedCriterion(criteria, fields.FindByName(field), operation, start, end, caseSensitive);
        // The base already ends in a line feed, so none is added before "And". Compare the base
        // "B" in builderJoinsBaseAndTrailer, which gets one.
        QCOMPARE(BuildWhereClause(QString("B\n"), criteria), "B\nAnd    " + condition + "\n");
    }

    void builderJoinsBaseAndTrailer()
    {
        TDCFieldDescs fields;
        TDCFieldDesc *x = addTableField(fields, "T", "", "X", FilterFieldType::String);
        TDCFilterDescs criteria;
        const BaseStatement base{"select * from t where 1=1", "order by x"};
        // Without criteria, the base and the trailer are joined by one line feed.
        QCOMPARE(BuildWhereClause(base, criteria), QString("select * from t where 1=1\norder by x"));
        addParsedCriterion(criteria, x, OpEqual, "a", "", true);
        // The criterion goes between the base and the trailer, on its own line.
        QCOMPARE(BuildWhereClause(base, criteria), QString("select * from t where 1=1\nAnd    T.X = 'a'\norder by x"));
        // A criterion without an operation says nothing.
        new TDCFilterDesc(&criteria, x);
        QCOMPARE(BuildWhereClause(QString("B"), criteria), QString("B\nAnd    T.X = 'a'\n"));
    }

    void builderRefusesANumberThatNoLongerConverts()
    {
        TDCFieldDescs fields;
        TDCFieldDesc *x = addTableField(fields, "T", "", "X", FilterFieldType::String);
        TDCFilterDescs criteria;
        // The value is accepted while the field is text.
        addParsedCriterion(criteria, x, OpEqual, "1 or 1=1", "", true);
        x->DataType = FilterFieldType::Integer; // the type changed behind the criterion's back
        // Once the field is an Integer, the writer checks the value again and throws rather than
        // writing "1 or 1=1" unquoted.
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, BuildWhereClause(QString("B"), criteria));
    }

    void tableReferences_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("safe");
        QTest::newRow("table") << "EMP" << true;
        QTest::newRow("owner and table") << "SCOTT.EMP" << true;
        QTest::newRow("dictionary view") << "SYS.V$SESSION" << true;
        QTest::newRow("hash") << "A#1" << true;
        QTest::newRow("quoted") << "\"My Table\"" << true;
        QTest::newRow("owner and quoted") << "SCOTT.\"Emp\"" << true;
        // Thirty characters is the longest plain name accepted; one more is refused.
        QTest::newRow("30 characters") << QString(30, u'A') << true;
        QTest::newRow("31 characters") << QString(31, u'A') << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digit first") << "1EMP" << false;
        // Any character outside a name, such as a semicolon, "--", a blank or a parenthesis, gets
        // the item refused.
        QTest::newRow("statement behind") << "EMP;DROP" << false;
        QTest::newRow("comment behind") << "EMP--" << false;
        QTest::newRow("blank") << "EMP E" << false;
        QTest::newRow("subquery") << "(SELECT" << false;
        QTest::newRow("empty part") << "A..B" << false;
        QTest::newRow("trailing dot") << "A." << false;
        // A quoted part must end the name part, and a doubled quote inside it is not accepted.
        QTest::newRow("text after quoted") << "\"A\"B" << false;
        QTest::newRow("quote inside quoted") << "\"A\"\"B\"" << false;
        QTest::newRow("empty quoted") << "\"\"" << false;
        QTest::newRow("line break in quoted") << "\"A\nB\"" << false;
        QTest::newRow("unterminated quoted") << "\"AB" << false;
        // A joining or clause word is refused in any case, but accepted when quoted or inside a
        // longer name.
        QTest::newRow("a joining word") << "AND" << false;
        QTest::newRow("a clause word, any case") << "scott.Having" << false;
        QTest::newRow("no word of the database") << "scott.Limit" << true;
        QTest::newRow("a joining word quoted") << "\"AND\"" << true;
        QTest::newRow("a joining word inside a name") << "ANDES" << true;
    }
    void tableReferences()
    {
        QFETCH(QString, item);
        QFETCH(bool, safe);
        // isSafeTableReference must give the row's answer. For every refused item,
        // checkTableReference must throw with a message that quotes the item.
        QCOMPARE(isSafeTableReference(item), safe);
        if (!safe) {
            try {
                checkTableReference(item);
                QFAIL("no error raised");
            } catch (const vandrel::Error &error) {
                QVERIFY(error.message().contains(item));
            }
        }
    }

    void clauseScanner()
    {
        // findWhereWord gives the index of WHERE or a negative number. Quoted text, comments and
        // parentheses are passed over.
        const auto hasWhere = [](const QString &text) { return findWhereWord(text, 0, int(text.size())) >= 0; };
        QVERIFY(hasWhere("select * from t Where 1=1"));
        QVERIFY(!hasWhere("select * from nowhere_t"));
        QVERIFY(!hasWhere("select 'where' from t -- where"));
        QVERIFY(!hasWhere("select * from t /* where */"));
        QVERIFY(!hasWhere("select (select 1 from u where 1=1) from t"));
        // Only a line feed ends a "--" comment, as for the database.
        QVERIFY(!hasWhere("select * from t -- a\r where"));
        const QString sql = "select * from t where x = ')order by' and (y) = 1 group by y";
        // Scanning starts at index 21, just behind "where". The ")order by" inside quotes and the
        // parenthesised (y) are passed over, so the result is the index of "group".
        QCOMPARE(findTrailingClause(sql, 21), int(sql.indexOf("group")));
    }

    void roundTripPromises_data()
    {
        QTest::addColumn<QString>("sql");
        // The inputs the fuzz target once broke a promise with, kept as files.
        const QDir cases(vandrel::test::testPath("FILTER_FUZZ_CASES_DIR"));
        for (const QFileInfo &file : cases.entryInfoList(QDir::Files, QDir::Name)) {
            QFile input(file.filePath());
            QVERIFY(input.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(file.fileName())) << QString::fromUtf8(input.readAll());
        }
        // These rows also cover the empty text and a text that is no SELECT at all.
        QTest::newRow("line comment without where") << "select * from t -- list";
        QTest::newRow("open quote after where") << "select * from t where 1=1 and x = :a or 'x";
        QTest::newRow("where glued to a name by #") << "select x from t where#x like 'a%'";
        QTest::newRow("statement that is no select") << "$";
        QTest::newRow("empty") << "";
    }
    void roundTripPromises()
    {
        QFETCH(QString, sql);
        // Every row must pass checkRoundTrip, which gives an empty string when the statement
        // passes.
        QCOMPARE(roundtrip::checkRoundTrip(sql), QString());
    }
};

// No QApplication is created: nothing in these tests opens a widget.
QTEST_GUILESS_MAIN(TestSelectParser)
#include "test_select_parser.moc"
