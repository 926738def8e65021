#include "filter/WhereBuilder.h"

#include "filter/CharClasses.h"
#include "filter/FilterValues.h"
#include "filter/OperationTable.h"

#include <QStringList>

namespace vfilter {

namespace {

QString quoted(const QString &value)
{
    QString text = value;
    text.replace(u'\'', QLatin1String("''"));
    return u'\'' + text + u'\'';
}

QString condition(const TDCFilterDesc &criterion)
{
    const int operation = criterion.Operation();
    QString text = ConditionColumn(criterion) + u' '
                   + (isLikeOperation(operation) ? QStringLiteral("like") : operationDisplayName(operation)) + u' ';
    if (takesNoValue(operation))
        return text; // "is null" and "is not null" take no value
    QString value = criterion.StartValue();
    if (operation == OpStartsWith || operation == OpIncludes)
        value += u'%';
    if (operation == OpIncludes || operation == OpEndsWith)
        value.prepend(u'%');
    text += FormatFilterValue(criterion, value);
    if (operation == OpBetween)
        text += QStringLiteral(" And ") + FormatFilterValue(criterion, criterion.EndValue());
    return text;
}

bool endsWithLineBreak(const QString &text) { return text.endsWith(u'\n') || text.endsWith(u'\r'); }

} // namespace

QString ConditionColumn(const TDCFilterDesc &criterion)
{
    const TDCFieldDesc &field = *criterion.FieldDesc();
    const QString table = field.TableAlias.isEmpty() ? field.TableName : field.TableAlias;
    QString column = table + u'.' + field.nameInConditions();
    if (criterion.isStringField() && !criterion.CaseSensitive() && !takesNoValue(criterion.Operation()))
        column = QStringLiteral("Upper(") + column + u')';
    return column;
}

QString FormatFilterValue(const TDCFilterDesc &criterion, const QString &value)
{
    if (value.isEmpty())
        return QString();
    const FilterFieldType type = criterion.fieldType();
    if (isNumericType(type)) {
        // Validated again here: a number is the one value that stands unquoted.
        ValidateValue(type, value);
        const QString number = value.trimmed();
        if (number.isEmpty())
            return QString();
        // The reader takes a leading sign for no part of a value; quoted, the number
        // reads back whole and the database converts it.
        return isAsciiDigit(number.front()) || number.front() == kDecimalSeparator ? number : quoted(number);
    }
    const QString text = quoted(value);
    // Long text and binary columns are compared as written: their column is never
    // wrapped in Upper(), so neither is the value.
    if (type == FilterFieldType::Other || criterion.CaseSensitive())
        return text;
    return text.toUpper();
}

QString BuildWhereClause(const QString &base, const TDCFilterDescs &criteria)
{
    QStringList conditions;
    for (int i = 0; i < criteria.Count(); ++i) {
        const TDCFilterDesc &criterion = *criteria.Items(i);
        // A criterion without a field or an operation has nothing to say.
        if (!criterion.FieldDesc() || criterion.Operation() == OpNone)
            continue;
        conditions << condition(criterion);
    }
    if (conditions.isEmpty())
        return base;
    QString result = base;
    if (!endsWithLineBreak(result))
        result += u'\n';
    result += QStringLiteral("And    ") + conditions.join(QStringLiteral("\nAnd    ")) + u'\n';
    return result;
}

QString BuildWhereClause(const BaseStatement &base, const TDCFilterDescs &criteria)
{
    QString result = BuildWhereClause(base.text, criteria);
    if (base.trailer.isEmpty())
        return result;
    if (!result.isEmpty() && !result.back().isSpace())
        result += u'\n';
    return result + base.trailer;
}

} // namespace vfilter
