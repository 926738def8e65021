#pragma once
// The promises the fuzz target checks on any statement text, shared with the test
// suite, which replays the inputs the fuzzer once broke them with:
//  - the base is the statement's own beginning (plus at most " 1=1" / " Where 1=1"),
//    and the trailing clause is the statement's own end;
//  - filtering the written statement again, with the criteria it gave back, writes
//    the same text (the writer's output is read back as what it means).
#include "core/Errors.h"
#include "filter/SelectParser.h"
#include "filter/TableReference.h"
#include "filter/WhereBuilder.h"

namespace vfilter::roundtrip {

// Every table has the same columns, one of each kind the filter treats apart. Like the
// real source, it refuses a FROM item that is no plain or quoted table name.
inline void describeAnyTable(const QString &table, TDCFieldDescs &fields)
{
    checkTableReference(table);
    struct Column {
        const char *name;
        FilterFieldType type;
    };
    static const Column columns[] = {
        {"X", FilterFieldType::String},  {"N", FilterFieldType::Integer}, {"F", FilterFieldType::Float},
        {"D", FilterFieldType::Date},    {"T", FilterFieldType::Time},    {"DT", FilterFieldType::DateTime},
        {"B", FilterFieldType::Boolean}, {"O", FilterFieldType::Other},
    };
    for (const Column &column : columns) {
        auto *field = new TDCFieldDesc(&fields);
        field->FieldName = QString::fromLatin1(column.name);
        field->DataType = column.type;
    }
}

inline QString checkBase(const QString &sql, const BaseStatement &base)
{
    QString head = base.text;
    // What the reader may add: a closing for an open comment or quoted text, " 1=1",
    // " Where 1=1" (checked from the end).
    for (const QLatin1String suffix : {QLatin1String(" Where 1=1"), QLatin1String(" 1=1"), QLatin1String("*/"),
                                       QLatin1String("'"), QLatin1String("\""), QLatin1String("\n")}) {
        if (!sql.startsWith(head) && head.endsWith(suffix))
            head.chop(suffix.size());
    }
    if (!sql.startsWith(head))
        return QStringLiteral("the base does not begin the statement:\n") + base.text;
    if (!sql.endsWith(base.trailer))
        return QStringLiteral("the trailing clause does not end the statement:\n") + base.trailer;
    return QString();
}

// An empty text when every promise holds, else what broke.
inline QString check(const QString &sql)
{
    TDCFieldDescs fields;
    TDCFilterDescs criteria;
    BaseStatement base;
    try {
        ParseSelect(sql, base, fields, describeAnyTable, criteria);
    } catch (const vandrel::Error &) {
        return checkBase(sql, base); // set even when a value did not convert
    }
    if (QString broken = checkBase(sql, base); !broken.isEmpty())
        return broken;
    const QString written = BuildWhereClause(base, criteria);

    TDCFieldDescs fieldsAgain;
    TDCFilterDescs criteriaAgain;
    BaseStatement baseAgain;
    try {
        ParseSelect(written, baseAgain, fieldsAgain, describeAnyTable, criteriaAgain);
    } catch (const vandrel::Error &error) {
        return QStringLiteral("the written statement does not read back (%1):\n%2").arg(error.message(), written);
    }
    const QString rewritten = BuildWhereClause(baseAgain, criteriaAgain);
    if (rewritten != written)
        return QStringLiteral("a second filter writes other text:\n%1\n--- instead of ---\n%2").arg(rewritten, written);
    return QString();
}

} // namespace vfilter::roundtrip
