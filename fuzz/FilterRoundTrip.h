#pragma once
// The promises the fuzz target checks on any statement text, shared with the test
// suite, which replays the inputs the fuzzer once broke them with:
//  - the base keeps the statement's own beginning up to its WHERE keyword, and the
//    trailing clause is the statement's own end;
//  - a filter that sets no criterion returns the same rows as the statement, on a small
//    table of every kind of column (checked where the statement runs there at all, its
//    names read in the case Oracle gives them, as the demo database reads them, and
//    without LIMIT, which SQLite alone reads as a clause);
//  - filtering the written statement again, with the criteria it gave back, writes
//    the same text (the writer's output is read back as what it means).
//  - a statement that holds a NUL character is refused before anything is read (the
//    database would take the NUL for the statement's end).
#include "core/Errors.h"
#include "filter/ClauseScanner.h"
#include "filter/SelectParser.h"
#include "filter/TableReference.h"
#include "filter/WhereBuilder.h"
#include "db/SqlLexer.h"
#include "db/sqlite/SqliteRewriter.h"
#include "SqliteRowSets.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace vfilter::roundtrip {

// Every table (and every query in parentheses) has the same columns, one of each kind the
// filter treats apart. Like the real source, it refuses a FROM item that is neither a plain
// or quoted table name nor a query in parentheses.
inline void describeAnyTable(const QString &table, TDCFieldDescs &fields)
{
    checkDescribable(table);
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
    if (!sql.endsWith(base.trailer))
        return QStringLiteral("the trailing clause does not end the statement:\n") + base.trailer;
    const int body = int(sql.size() - base.trailer.size());
    const int where = findWhereWord(sql, 0, body);
    const QString head = where >= 0 ? sql.left(where + 5) : QString();
    if (!base.text.startsWith(head))
        return QStringLiteral("the base does not begin as the statement does:\n") + base.text;
    return QString();
}

// Two tables, T and U, with the columns describeAnyTable gives.
inline const char *filterTables()
{
    return "PRAGMA case_sensitive_like = ON;"
           "CREATE TABLE T (X TEXT, N INTEGER, F REAL, D TEXT, T TEXT, DT TEXT, B INTEGER, O TEXT);"
           "INSERT INTO T VALUES ('a', 1, 1.5, '01/02/2020', '10:00:00', '01/02/2020 10:00:00', 1, 'p'),"
           " ('AB', 2, 2.5, '03/04/2021', '11:30:00', '03/04/2021 11:30:00', 0, 'q'),"
           " ('ab', 3, NULL, NULL, NULL, NULL, NULL, NULL),"
           " (NULL, NULL, -1, '12/31/1999', '23:59:59', '12/31/1999 23:59:59', 1, 'r'),"
           " ('O''Brien', 5, 0, '01/02/2020', '00:00:00', '01/02/2020 00:00:00', 0, 'p');"
           "CREATE TABLE U AS SELECT * FROM T WHERE N <> 2;";
}

// The statement as the demo database gives it to SQLite, as far as names go: a name that
// holds a letter beyond ASCII (or "#") is quoted in the case Oracle reads it, so that
// "wheröd" and "WHERÖD" are one alias there as on Oracle, where SQLite alone folds ASCII
// letters only.
inline QString foldedAsTheDemo(const QString &sql)
{
    QString folded;
    int last = 0;
    for (const vdb::SqlToken &token : vdb::tokenizeSql(sql)) {
        const QStringView name = token.text(sql);
        if (token.kind != vdb::SqlTokenKind::Identifier || !vdb::sqlite::foldedOnlyByOracle(name))
            continue;
        folded += QStringView(sql).mid(last, token.start - last);
        folded += u'"' + name.toString().toUpper() + u'"';
        last = token.start + token.length;
    }
    folded += QStringView(sql).mid(last);
    return folded;
}

// SQLite reads LIMIT as a clause, the database (and the filter) as a name like any other:
// such a statement means something else there.
inline bool holdsLimit(const QString &sql)
{
    const QList<vdb::SqlToken> tokens = vdb::tokenizeSql(sql);
    return std::any_of(tokens.cbegin(), tokens.cend(),
                       [&](const vdb::SqlToken &token) { return token.isWord(sql, QLatin1StringView("LIMIT")); });
}

// Told the name of each promise an input reaches (the fuzz target counts them).
using Reached = std::function<void(const char *)>;

// A filter that sets no criterion (the dialog confirmed as it opened) returns the rows
// of the statement.
inline QString checkRows(const QString &sql, const QString &written, const Reached &reached)
{
    static vandrel::fuzzing::SqliteRowSets database(filterTables());
    QStringList before;
    if (holdsLimit(sql) || !database.rows(foldedAsTheDemo(sql), before))
        return QString(); // the statement itself does not run here
    reached("a filter without criteria returns the statement's rows");
    QStringList after;
    if (!database.rows(foldedAsTheDemo(written), after))
        return QStringLiteral("the filtered statement does not run:\n") + written;
    if (before != after)
        return QStringLiteral("the filtered statement returns other rows (%1 instead of %2):\n%3")
            .arg(after.size())
            .arg(before.size())
            .arg(written);
    return QString();
}

// An empty text when every promise holds, else what broke.
inline QString checkRoundTrip(const QString &sql, const Reached &reached = [](const char *) {})
{
    TDCFieldDescs fields;
    TDCFilterDescs criteria;
    BaseStatement base;
    try {
        ParseSelect(sql, base, fields, describeAnyTable, criteria);
    } catch (const vandrel::Error &) {
        // Set even when a value did not convert; refused before the conditions (a FROM
        // item that is no table, a compound query), nothing was set.
        if (sql.contains(QChar(0)))
            reached("a statement holding a NUL character is refused");
        if (base.text.isEmpty())
            return QString();
        reached("the base of a refused statement keeps its beginning and end");
        return checkBase(sql, base);
    }
    if (sql.contains(QChar(0)))
        return QStringLiteral("a statement holding a NUL character was read, not refused");
    reached("the base keeps the statement's beginning and end");
    if (QString broken = checkBase(sql, base); !broken.isEmpty())
        return broken;
    const QString written = BuildWhereClause(base, criteria);
    if (QString broken = checkRows(sql, written, reached); !broken.isEmpty())
        return broken;

    TDCFieldDescs fieldsAgain;
    TDCFilterDescs criteriaAgain;
    BaseStatement baseAgain;
    try {
        ParseSelect(written, baseAgain, fieldsAgain, describeAnyTable, criteriaAgain);
    } catch (const vandrel::Error &error) {
        return QStringLiteral("the written statement does not read back (%1):\n%2").arg(error.message(), written);
    }
    reached("a second filter writes the same text");
    const QString rewritten = BuildWhereClause(baseAgain, criteriaAgain);
    if (rewritten != written)
        return QStringLiteral("a second filter writes other text:\n%1\n--- instead of ---\n%2").arg(rewritten, written);
    return QString();
}

} // namespace vfilter::roundtrip
