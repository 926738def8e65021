#pragma once
#include <QString>

// How a result column's name stands in a statement that writes to a table (an INSERT
// script's column list).
enum class ColumnNameKind {
    Plain,      // an identifier in upper case: written bare
    Quoted,     // a name made with quotes ("Total Pay", "Ename"): written double-quoted
    Expression, // an expression's text (ENAME||'X', COUNT(*)): no column of a table
    Pseudo,     // ROWID, ROWNUM, LEVEL and the other pseudo-columns: no column either
};

// The kind of a column name as the database reports it. An Oracle database reports a
// selected expression by its text: a name holding a parenthesis, an operator or a quote
// is taken for one (a quoted alias with such characters is rare and is left out with
// the expressions, which loses no table column).
ColumnNameKind columnNameKind(const QString &name);

// The name as a statement's text writes it: bare or double-quoted (inner quotes doubled).
QString columnNameInStatement(const QString &name);
