// Field and criterion descriptors, their validating setters and the operator table.
#include "core/Errors.h"
#include "filter/FilterItems.h"
#include "filter/FilterValues.h"
#include "filter/OperationTable.h"

#include <QTest>

using namespace vfilter;

// Lets FilterFieldType be used as a QTest data column.
Q_DECLARE_METATYPE(vfilter::FilterFieldType)

namespace {

// Uses table EMP by default and sets no alias.
TDCFieldDesc *addField(TDCFieldDescs &fields, const QString &name, FilterFieldType type,
                       const QString &table = QStringLiteral("EMP"))
{
    auto *field = new TDCFieldDesc(&fields);
    field->FieldName = name;
    field->DataType = type;
    field->TableName = table;
    return field;
}

// The message a call raises, or an empty text when it raises nothing.
template <typename Call>
QString raisedMessage(Call call)
{
    // Only vandrel::Error is caught; any other exception leaves the test function and fails it.
    try {
        call();
    } catch (const vandrel::Error &error) {
        return error.message();
    }
    return QString();
}

} // namespace

class TestFilterItems : public QObject {
    Q_OBJECT
private slots:
    void operatorTableRows()
    {
        // Rows are indexed by the operation constants, so row 7 is between and row 12 is ends
        // with.
        QCOMPARE(kOperationCount, 13);
        const QStringList names = {"<None>", "=", "<>", "<", ">", "<=", ">=", "between", "is null", "is not null",
                                   "starts with", "includes", "ends with"};
        for (int row = 0; row < kOperationCount; ++row)
            QCOMPARE(operationDisplayName(row), names[row]);
        QCOMPARE(TOperationInfo[7].ValueCount, 2);
        // The first matching row wins; unknown and empty words give row 0.
        QCOMPARE(OperationIndex("IS"), int(OpIsNull));
        QCOMPARE(OperationIndex("Like"), int(OpStartsWith));
        QCOMPARE(OperationIndex("BETWEEN"), int(OpBetween));
        QCOMPARE(OperationIndex(">="), int(OpGreaterOrEqual));
        QCOMPARE(OperationIndex("!="), int(OpNone));
        QCOMPARE(OperationIndex(""), int(OpNone));
    }

    void validateValue_data()
    {
        QTest::addColumn<FilterFieldType>("type");
        QTest::addColumn<QString>("value");
        // SmallInt, Word and AutoInc follow the same integer rule as Integer. Blanks around a
        // value are allowed, while hex, decimals and trailing letters are refused.
        QTest::addColumn<QString>("message"); // empty: accepted

        const auto integer = FilterFieldType::Integer;
        const auto real = FilterFieldType::Float;
        QTest::newRow("integer") << integer << "42" << "";
        QTest::newRow("negative integer") << integer << "-42" << "";
        QTest::newRow("blanks only pass") << FilterFieldType::SmallInt << "   " << "";
        QTest::newRow("integer with blanks around") << integer << " 7 " << "";
        QTest::newRow("injection on integer") << integer << "5 or 1=1" << "'5 or 1=1' is not a valid integer value";
        QTest::newRow("trailing letters") << FilterFieldType::Word << "12abc" << "'12abc' is not a valid integer value";
        QTest::newRow("decimal on integer") << FilterFieldType::AutoInc << "1.5" << "'1.5' is not a valid integer value";
        QTest::newRow("hex on integer") << integer << "$FF" << "'$FF' is not a valid integer value";
        // This value is 20 digits long and exceeds 9223372036854775807, the largest signed 64-bit
        // value, so it is refused even though every character is a digit.
        QTest::newRow("beyond 64 bits") << integer << "99999999999999999999"
                                        << "'99999999999999999999' is not a valid integer value";
        QTest::newRow("float") << real << "12.5" << "";
        QTest::newRow("float without leading digit") << FilterFieldType::Currency << ".5" << "";
        // The decimal separator is always a point; a comma, an exponent and "inf" are all refused.
        QTest::newRow("comma is no decimal separator") << real << "12,5" << "'12,5' is not a valid floating point value";
        QTest::newRow("exponent refused") << real << "1e5" << "'1e5' is not a valid floating point value";
        QTest::newRow("infinity refused") << real << "inf" << "'inf' is not a valid floating point value";
        QTest::newRow("injection on float") << real << "1) or (1=1" << "'1) or (1=1' is not a valid floating point value";
        QTest::newRow("two points") << real << "1.2.3" << "'1.2.3' is not a valid floating point value";
        QTest::newRow("boolean") << FilterFieldType::Boolean << " true " << "";
        QTest::newRow("bad boolean") << FilterFieldType::Boolean << "yes" << "Invalid Boolean";
        QTest::newRow("date") << FilterFieldType::Date << "12/31/1999" << "";
        QTest::newRow("date single digits") << FilterFieldType::Date << "1/2/2020" << "";
        // Dates are read as month/day/year with a four-digit year, so a month of 31 is refused.
        // Month or day may have one digit, and the calendar is checked (no 30 February).
        QTest::newRow("day and month swapped") << FilterFieldType::Date << "31/12/1999" << "'31/12/1999' is not a valid date";
        QTest::newRow("two-digit year") << FilterFieldType::Date << "12/31/99" << "'12/31/99' is not a valid date";
        QTest::newRow("no 30 February") << FilterFieldType::Date << "02/30/2020" << "'02/30/2020' is not a valid date";
        QTest::newRow("time") << FilterFieldType::Time << "23:59:59" << "";
        QTest::newRow("time without seconds") << FilterFieldType::Time << "9:05" << "";
        // Hours run from 0 to 23, and seconds are optional.
        QTest::newRow("bad time") << FilterFieldType::Time << "24:00" << "'24:00' is not a valid time";
        QTest::newRow("date-time, date only") << FilterFieldType::DateTime << "01/02/2020" << "";
        QTest::newRow("date-time") << FilterFieldType::DateTime << "01/02/2020 13:45" << "";
        // A date-time takes a date alone or a date with hours and minutes, but not hours alone.
        QTest::newRow("date-time, bad time") << FilterFieldType::DateTime << "01/02/2020 13"
                                             << "'01/02/2020 13' is not a valid date and time";
        // String values are not checked at all, quotes included.
        QTest::newRow("string takes anything") << FilterFieldType::String << "x' or '1'='1" << "";
    }
    void validateValue()
    {
        QFETCH(FilterFieldType, type);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // An empty message means ValidateValue returned without raising.
        QCOMPARE(raisedMessage([&] { ValidateValue(type, value); }), message);
    }

    void settersValidateAndKeepTheOldValueOnFailure()
    {
        TDCFieldDescs fields;
        TDCFieldDesc *sal = addField(fields, "SAL", FilterFieldType::Float);
        TDCFieldDesc *hired = addField(fields, "HIREDATE", FilterFieldType::Date);
        TDCFilterDescs criteria;
        auto *onSal = new TDCFilterDesc(&criteria, sal);
        auto *onDate = new TDCFilterDesc(&criteria, hired);

        // Blanks pass and are stored as given.
        onSal->SetStartValue("  ");
        // Validation accepts blanks, and the stored value keeps them instead of trimming.
        QCOMPARE(onSal->StartValue(), QString("  "));
        onSal->SetStartValue("1000");
        QCOMPARE(raisedMessage([&] { onSal->SetStartValue("5 or 1=1"); }),
                 QString("'5 or 1=1' is not a valid floating point value"));
        // A refused value raises and leaves the previous value in place.
        QCOMPARE(onSal->StartValue(), QString("1000"));
        QCOMPARE(raisedMessage([&] { onSal->SetEndValue("x"); }), QString("'x' is not a valid floating point value"));
        QVERIFY(onSal->EndValue().isEmpty());

        // A like row on a date field raises and keeps the operation; the same row again raises nothing.
        onDate->SetOperation(OpEqual);
        // A Date field refuses like rows; the failed set keeps OpEqual.
        QCOMPARE(raisedMessage([&] { onDate->SetOperation(OpIncludes); }), QString("Invalid operation on this data type"));
        QCOMPARE(onDate->Operation(), int(OpEqual));
        QCOMPARE(raisedMessage([&] { onDate->SetOperation(OpEqual); }), QString());

        // The case switch: False is the default, so setting it raises nothing; True raises.
        QCOMPARE(raisedMessage([&] { onSal->SetCaseSensitive(false); }), QString());
        // A Float field accepts only false for the case switch.
        QCOMPARE(raisedMessage([&] { onSal->SetCaseSensitive(true); }), QString("Invalid operation on this data type"));
        QVERIFY(!onSal->CaseSensitive());
        // 13 equals kOperationCount, one past the last row, so it raises.
        QVERIFY(!raisedMessage([&] { onSal->SetOperation(13); }).isEmpty());
    }

    void stringFieldsTakeLikeRowsAndTheCaseSwitch()
    {
        TDCFieldDescs fields;
        TDCFilterDescs criteria;
        auto *criterion = new TDCFilterDesc(&criteria, addField(fields, "ENAME", FilterFieldType::String));
        // A new criterion starts at row 0 (<None>) with the case switch off.
        QCOMPARE(criterion->Operation(), 0);
        QVERIFY(!criterion->CaseSensitive());
        criterion->SetOperation(OpEndsWith);
        criterion->SetCaseSensitive(true);
        criterion->SetStartValue("it's");
        QCOMPARE(criterion->Operation(), int(OpEndsWith));
        QVERIFY(criterion->CaseSensitive());
        QCOMPARE(criterion->StartValue(), QString("it's"));
    }

    void findersMatchExactly()
    {
        TDCFieldDescs fields;
        TDCFieldDesc *ename = addField(fields, "ENAME", FilterFieldType::String, "EMP");
        TDCFieldDesc *deptno = addField(fields, "DEPTNO", FilterFieldType::Integer, "EMP");
        TDCFieldDesc *deptDeptno = addField(fields, "DEPTNO", FilterFieldType::Integer, "DEPT");
        deptDeptno->TableAlias = "D";
        QCOMPARE(fields.FindByName("ENAME"), ename);
        QVERIFY(!fields.FindByName("ename")); // case-sensitive
        // FindByName compares names case-sensitively and returns the first match in list order.
        QCOMPARE(fields.FindByName("DEPTNO"), deptno); // the first one
        QCOMPARE(fields.FindByNameAndTable("DEPTNO", "DEPT"), deptDeptno);
        // The table argument matches either the table name or the alias.
        QCOMPARE(fields.FindByNameAndTable("DEPTNO", "D"), deptDeptno);
        QVERIFY(!fields.FindByNameAndTable("ENAME", "DEPT"));
        // An empty alias matches nothing, not even an empty name.
        QVERIFY(!fields.FindByName(""));
        ename->AliasName = "NAME";
        // Once it is set, the alias name is used both for lookups and in conditions.
        QCOMPARE(fields.FindByName("NAME"), ename);
        QCOMPARE(ename->nameInConditions(), QString("NAME"));
    }

    void listsOwnTheirItems()
    {
        TDCFieldDescs fields;
        TDCFieldDesc *a = addField(fields, "A", FilterFieldType::String);
        addField(fields, "B", FilterFieldType::Integer);
        QCOMPARE(fields.Count(), 2);
        // Deleting a field removes it from its list.
        delete a; // leaves its list
        QCOMPARE(fields.Count(), 1);
        QCOMPARE(fields.Items(0)->FieldName, QString("B"));
        // The message contains the requested index, negative indexes included.
        QCOMPARE(raisedMessage([&] { fields.GetItem(1); }), QString("List index out of bounds (1)"));
        QCOMPARE(raisedMessage([&] { fields.GetItem(-1); }), QString("List index out of bounds (-1)"));

        // Sets the table name and alias on the list's items. The copy below shows that AddFrom
        // carries both values.
        fields.SetTableName("SCOTT.EMP");
        fields.SetTableAlias("E");
        TDCFieldDescs copy;
        copy.AddFrom(fields);
        // The copy has one item before this line and two after it, so items appended during the
        // call are not copied again.
        copy.AddFrom(copy); // appending a list to itself doubles it once
        QCOMPARE(copy.Count(), 2);
        QCOMPARE(copy.Items(1)->TableName, QString("SCOTT.EMP"));
        QCOMPARE(copy.Items(1)->TableAlias, QString("E"));
        // AddFrom creates new descriptors instead of sharing the source's.
        QVERIFY(copy.Items(0) != fields.Items(0));

        // From a data set's field definitions: names and types, tables kept empty.
        copy.Assign(QList<vdb::FieldDef>{{"ID", vdb::FieldType::Integer}, {"WHEN", vdb::FieldType::Date},
                                         {"BODY", vdb::FieldType::LongText}});
        QCOMPARE(copy.Count(), 3);
        QCOMPARE(copy.Items(0)->DataType, FilterFieldType::Integer);
        QCOMPARE(copy.Items(1)->DataType, FilterFieldType::DateTime);
        QCOMPARE(copy.Items(2)->DataType, FilterFieldType::Other);
        QVERIFY(copy.Items(0)->TableName.isEmpty());
    }

    void assignCopiesCriteriaThatShareTheirFields()
    {
        TDCFieldDescs fields;
        TDCFieldDesc *ename = addField(fields, "ENAME", FilterFieldType::String);
        TDCFilterDescs criteria;
        auto *criterion = new TDCFilterDesc(&criteria, ename);
        criterion->SetOperation(OpBetween);
        criterion->SetStartValue("A");
        criterion->SetEndValue("M");
        criterion->SetCaseSensitive(true);

        TDCFilterDescs copy;
        copy.Assign(criteria);
        QCOMPARE(copy.Count(), 1);
        // The copy is a new criterion but points to the same field descriptor.
        QVERIFY(copy.Items(0) != criterion);
        QCOMPARE(copy.Items(0)->FieldDesc(), ename);
        QCOMPARE(copy.Items(0)->Operation(), int(OpBetween));
        QCOMPARE(copy.Items(0)->EndValue(), QString("M"));
        QVERIFY(copy.Items(0)->CaseSensitive());
        copy.Items(0)->SetStartValue("B");
        // Values are copied, so changing the copy leaves the original at "A".
        QCOMPARE(criterion->StartValue(), QString("A"));

        // Items of another kind cannot be assigned.
        TDCFieldDescs wrongKind;
        // Assigning items of another kind raises and adds nothing.
        QCOMPARE(raisedMessage([&] { wrongKind.Assign(criteria); }),
                 QString("Cannot assign a TDCFilterDesc to a TDCFieldDesc"));
        QCOMPARE(wrongKind.Count(), 0);
    }
};

// QTEST_GUILESS_MAIN builds only a QCoreApplication; these tests need no widgets.
QTEST_GUILESS_MAIN(TestFilterItems)
#include "test_filter_items.moc"
