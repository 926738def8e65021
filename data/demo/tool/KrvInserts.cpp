#include "KrvInserts.h"

#include "SqliteDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace demo {

namespace {

// Parents before the tables whose keys refer to them.
const char *const ReferenceTables[] = {"KRV_TABLES", "KRV_QUICKPICKS",     "KRV_SEARCHES", "KRV_TABLE_SUMMARIES",
                                       "KRV_JOINS",  "KRV_TABLE_ACCESSES", "KRV_REPORTS"};

// Longest quoted piece: a 250-character text without line breaks becomes three literals of 120,
// 120 and 10 characters.
constexpr int PieceLength = 120;

// Doubles each single quote so the piece stays one literal: it's becomes 'it''s'.
QString quoted(const QString &piece)
{
    QString text = piece;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// A text as an expression of short literals, CHR(10) and CHR(13).
QString textExpression(const QString &text)
{
    QStringList parts;
    QString piece;
    // Adds the pending piece only when it is not empty, so two line breaks in a row give adjacent
    // CHR calls with no empty literal between them.
    const auto flush = [&] {
        if (!piece.isEmpty())
            parts.append(quoted(piece));
        piece.clear();
    };
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r') {
            flush();
            parts.append(c == u'\n' ? QStringLiteral("CHR(10)") : QStringLiteral("CHR(13)"));
            continue;
        }
        piece.append(c);
        if (piece.size() >= PieceLength)
            flush();
    }
    flush();
    // A text with no parts, which only the empty text gives, becomes a single empty literal.
    if (parts.isEmpty())
        return QStringLiteral("''");
    // Each part after the first starts its own line with "||", so "ab\ncd" becomes 'ab', then ||
    // CHR(10), then || 'cd', on three lines.
    return parts.join(QStringLiteral("\n    || "));
}

QString valueExpression(SqliteStatement &row, int column)
{
    if (row.isNull(column))
        return QStringLiteral("NULL");
    const QVariant value = row.value(column);
    // The branch follows the type of the stored value, not the column's declared type; 17
    // significant digits keep a double's exact value, and any other value type is written as a
    // text expression.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(row.integer(column));
    if (value.typeId() == QMetaType::Double)
        return QString::number(row.real(column), 'g', 17);
    return textExpression(row.text(column));
}

} // namespace

void writeKrvInserts(const QString &krvDatabase, const QString &scriptPath)
{
    SqliteDatabase db(krvDatabase);
    QString script = QStringLiteral(
        "-- The suite's reference rows, written from the demo database's KRV owner at build time.\n"
        "-- Run by cr8_krv_objects.sql after it has emptied these tables; saved queries are untouched.\n"
        "SET DEFINE OFF\n\n");
    for (const char *table : ReferenceTables) {
        const QString name = QString::fromLatin1(table);
        // Columns come in cid order, so each INSERT lists them in their declared order.
        SqliteStatement columns(db, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(name));
        QStringList columnNames;
        while (columns.step())
            columnNames.append(columns.text(0));
        if (columnNames.isEmpty())
            throw BuildError(QStringLiteral("krv_data.sql: the table %1 is missing from %2").arg(name, krvDatabase));
        // rowid order writes the rows in the order they were stored, which keeps the script the
        // same at every build.
        SqliteStatement rows(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columnNames.join(u','), name));
        while (rows.step()) {
            QStringList values;
            for (int column = 0; column < columnNames.size(); ++column)
                values.append(valueExpression(rows, column));
            script += QStringLiteral("INSERT INTO %1 (%2)\nVALUES (%3);\n")
                          .arg(name, columnNames.join(QStringLiteral(", ")), values.join(QStringLiteral(",\n        ")));
        }
        script += u'\n';
    }
    script += QStringLiteral("COMMIT;\nSET DEFINE ON\n");

    // Creates the target folder first, since QSaveFile cannot open a file in a missing folder.
    QDir().mkpath(QFileInfo(scriptPath).absolutePath());
    QSaveFile file(scriptPath);
    const QByteArray bytes = script.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw BuildError(QStringLiteral("krv_data.sql: cannot write %1: %2").arg(scriptPath, file.errorString()));
}

} // namespace demo
