/*
 * Fills the optimizer columns of SYS's dictionary rows (ALL_TABLES, ALL_TAB_COLUMNS, ALL_INDEXES,
 * DBA_SEGMENTS) from each owner's data. gatherStatistics walks an owner's tables and then its
 * indexes. analyzeTable reads one aggregate query over a ROWID sample and turns the average row
 * length into block and extent figures through tableFigures. analyzeIndex reads back the BLOCKS
 * that analyzeTable stored, so an owner's tables must be analyzed before its indexes. Every
 * LAST_ANALYZED gets the same fixed time.
 */
#include "Statistics.h"

#include "DictionaryWriter.h"
#include "SqliteDatabase.h"

#include <QSet>
#include <QtMath>

namespace demo {

namespace {

constexpr int kBlockSize = 8192;
const QDateTime kAnalyzed(QDate(2002, 11, 18), QTime(2, 15, 0));

QString quotedName(const QString &name)
{
    return u'"' + name + u'"';
}

struct TableFigures {
    qint64 rows = 0;
    int averageRowLength = 0;
    qint64 blocks = 0;          // blocks holding rows
    qint64 allocatedBlocks = 0; // blocks of the segment
};

// Blocks and extents as a table with PCT_FREE 10 and 40K extents would take them.
TableFigures tableFigures(qint64 rows, double averageRowLength)
{
    TableFigures figures;
    figures.rows = rows;
    figures.averageRowLength = rows > 0 ? qRound(averageRowLength) : 0;
    // Bytes per block left for rows: 90% of the block (PCT_FREE 10) less 100 bytes. Example: 1000
    // rows of 100 bytes give ceil(100000 / 7272.8) = 14 blocks.
    const double usable = kBlockSize * 0.9 - 100;
    figures.blocks = rows > 0 ? qCeil(rows * averageRowLength / usable) : 0;
    // Segments above 1200 blocks use 1280-block extents and others use 5-block ones; one block is
    // added and the total is rounded up to whole extents, at least one. For 14 blocks: ((14 + 1 +
    // 4) / 5) * 5 = 15, so EMPTY_BLOCKS below is 15 - 14 - 1 = 0.
    const qint64 extentBlocks = figures.blocks > 1200 ? 1280 : 5;
    figures.allocatedBlocks = qMax<qint64>(extentBlocks, ((figures.blocks + 1 + extentBlocks - 1) / extentBlocks) * extentBlocks);
    return figures;
}

// Tables up to this size are analyzed in full; larger ones from a systematic sample
// of about this many rows, as ANALYZE ... ESTIMATE STATISTICS would.
constexpr qint64 kSampleRows = 100000;

// Distinct values of the whole table estimated from a sample: a column that is (nearly)
// unique in the sample is taken as unique throughout; others keep the sample's count.
qint64 estimatedDistinct(qint64 inSample, qint64 sampleRows, qint64 rows)
{
    // When the whole table was read, or fewer than 90% of the sampled rows are distinct, the
    // sample's count stands. Otherwise it is scaled: 95000 distinct values in 100000 sampled rows
    // of 1000000 rows give 950000.
    if (sampleRows >= rows || inSample * 10 < sampleRows * 9)
        return inSample;
    return qRound64(double(inSample) * double(rows) / double(sampleRows));
}

void analyzeTable(SqliteDatabase &db, const QString &owner, const TableInfo &table)
{
    const QString source = quotedName(owner) + u'.' + quotedName(table.name);
    const qint64 rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(source)).toLongLong();
    // Every step-th ROWID is sampled, with step rounded up to keep the sample near kSampleRows:
    // 1000000 rows give step 10. Smaller tables use step 1, which reads every row.
    const qint64 step = rows > kSampleRows ? (rows + kSampleRows - 1) / kSampleRows : 1;
    QStringList lengths;
    QStringList columnFigures;
    for (const ColumnInfo &column : table.columns) {
        const QString name = quotedName(column.name);
        lengths.append(QStringLiteral("IFNULL(LENGTH(%1),0)+1").arg(name));
        columnFigures.append(QStringLiteral("COUNT(DISTINCT %1), COUNT(*)-COUNT(%1), AVG(LENGTH(%1))").arg(name));
    }
    // Column 0 is the sampled row count and column 1 the average row length (3 plus one more than
    // each column's length, with NULL counting one). Then come three columns per table column at
    // 2+3i, 3+3i and 4+3i, as the loop below reads them. An aggregate always returns a row, so
    // step's result is not checked.
    SqliteStatement figures(db, QStringLiteral("SELECT COUNT(*), AVG(3+%1), %2 FROM %3 WHERE ROWID % %4 = 0")
                                    .arg(lengths.join(u'+'), columnFigures.join(QStringLiteral(", ")), source)
                                    .arg(step));
    figures.step();
    const qint64 sampleRows = figures.integer(0);
    const TableFigures sizes = tableFigures(rows, figures.real(1));
    // Segments beyond one 1280-block extent take the large extent size.
    const bool big = sizes.allocatedBlocks > 1280;
    const qint64 extent = big ? 10485760 : 40960;
    SqliteStatement updateTable(db, QStringLiteral(
        "UPDATE \"SYS\".ALL_TABLES SET NUM_ROWS=?, BLOCKS=?, EMPTY_BLOCKS=?, AVG_SPACE=?, CHAIN_CNT=0, AVG_ROW_LEN=?, "
        "SAMPLE_SIZE=?, LAST_ANALYZED=?, INITIAL_EXTENT=?, NEXT_EXTENT=?, "
        "AVG_SPACE_FREELIST_BLOCKS=0, NUM_FREELIST_BLOCKS=0 WHERE OWNER=? AND TABLE_NAME=?"));
    updateTable.run({sizes.rows, sizes.blocks, sizes.allocatedBlocks - sizes.blocks - 1,
                     sizes.blocks > 0 ? 900 : 0, sizes.averageRowLength, sampleRows, dictionaryDate(kAnalyzed),
                     extent, extent, owner, table.name});

    SqliteStatement updateColumn(db, QStringLiteral(
        "UPDATE \"SYS\".ALL_TAB_COLUMNS SET NUM_DISTINCT=?, NUM_NULLS=?, AVG_COL_LEN=?, DENSITY=?, NUM_BUCKETS=1, "
        "SAMPLE_SIZE=?, LAST_ANALYZED=? WHERE OWNER=? AND TABLE_NAME=? AND COLUMN_NAME=?"));
    for (int i = 0; i < table.columns.size(); ++i) {
        const qint64 distinct = estimatedDistinct(figures.integer(2 + 3 * i), sampleRows, rows);
        // Nulls found in the sample are scaled to the whole table; an empty table samples no rows
        // and gets 0.
        const qint64 nulls = sampleRows > 0 ? qRound64(double(figures.integer(3 + 3 * i)) * double(rows) / double(sampleRows)) : 0;
        // DENSITY is 1/distinct, or 0 for a column that holds no value.
        updateColumn.run({distinct, nulls, qRound(figures.real(4 + 3 * i)) + 1,
                          distinct > 0 ? QVariant(1.0 / double(distinct)) : QVariant(0), sampleRows,
                          dictionaryDate(kAnalyzed), owner, table.name, table.columns.at(i).name});
    }

    SqliteStatement segment(db, QStringLiteral(
        "UPDATE \"SYS\".DBA_SEGMENTS SET BYTES=?, BLOCKS=?, EXTENTS=?, INITIAL_EXTENT=?, NEXT_EXTENT=? "
        "WHERE OWNER=? AND SEGMENT_NAME=? AND SEGMENT_TYPE='TABLE'"));
    segment.run({sizes.allocatedBlocks * kBlockSize, sizes.allocatedBlocks,
                 qMax<qint64>(1, sizes.allocatedBlocks * kBlockSize / extent), extent, extent, owner, table.name});
}

void analyzeIndex(SqliteDatabase &db, const QString &owner, const IndexInfo &index)
{
    QStringList keys;
    QStringList lengths;
    for (const QString &column : index.columns) {
        keys.append(quotedName(column));
        lengths.append(QStringLiteral("IFNULL(LENGTH(%1),0)+1").arg(quotedName(column)));
    }
    const QString table = quotedName(owner) + u'.' + quotedName(index.table);
    const qint64 rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    const qint64 step = rows > kSampleRows ? (rows + kSampleRows - 1) / kSampleRows : 1;
    const double keyLength = db.scalar(QStringLiteral("SELECT AVG(%1) FROM %2 WHERE ROWID % %3 = 0")
                                           .arg(lengths.join(u'+'), table).arg(step)).toDouble();
    // A unique index has one key per row; the others are counted (through the index).
    const qint64 distinct = index.unique
        ? rows
        : db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT %1 FROM %2)").arg(keys.join(u','), table)).toLongLong();
    const qint64 leafBlocks = rows > 0 ? qCeil(rows * (keyLength + 10) / (kBlockSize * 0.9)) : 0;
    // Levels above the leaves for a fanout of 200: 1000 leaf blocks give ceil(ln 1000 / ln 200) =
    // ceil(1.30) = 2; one leaf block gives 0.
    const int level = leafBlocks <= 1 ? 0 : qCeil(std::log(double(leafBlocks)) / std::log(200.0));
    // Reads the BLOCKS that analyzeTable wrote, so the index's table must already be analyzed.
    const qint64 tableBlocks = db.scalar(QStringLiteral("SELECT BLOCKS FROM \"SYS\".ALL_TABLES WHERE OWNER=? AND TABLE_NAME=?"),
                                         {owner, index.table}).toLongLong();
    // A unique index is clustered as the table's blocks; others take the larger of blocks and
    // distinct keys, capped at the row count.
    const qint64 clustering = index.unique ? tableBlocks : qMin(rows, qMax(tableBlocks, distinct));
    SqliteStatement update(db, QStringLiteral(
        "UPDATE \"SYS\".ALL_INDEXES SET BLEVEL=?, LEAF_BLOCKS=?, DISTINCT_KEYS=?, AVG_LEAF_BLOCKS_PER_KEY=?, "
        "AVG_DATA_BLOCKS_PER_KEY=?, CLUSTERING_FACTOR=?, NUM_ROWS=?, SAMPLE_SIZE=?, LAST_ANALYZED=? "
        "WHERE OWNER=? AND INDEX_NAME=?"));
    update.run({level, leafBlocks, distinct, distinct > 0 ? qMax<qint64>(1, leafBlocks / distinct) : 0,
                distinct > 0 ? qMax<qint64>(1, clustering / distinct) : 0, clustering, rows, rows / step,
                dictionaryDate(kAnalyzed), owner, index.name});
    // Leaf and branch blocks plus one, rounded up to 5-block extents with at least one extent:
    // 1000 leaves at level 2 give 1005.
    const qint64 allocated = qMax<qint64>(5, ((leafBlocks + level + 1 + 4) / 5) * 5);
    SqliteStatement segment(db, QStringLiteral(
        "UPDATE \"SYS\".DBA_SEGMENTS SET BYTES=?, BLOCKS=?, EXTENTS=? WHERE OWNER=? AND SEGMENT_NAME=? AND SEGMENT_TYPE='INDEX'"));
    segment.run({allocated * kBlockSize, allocated, qMax<qint64>(1, allocated / 5), owner, index.name});
}

// "OWNER.TABLE" of the tables that a cross-owner script listed in the temporary table
// NOT_ANALYZED: tables created after the last statistics run.
QSet<QString> notAnalyzedTables(SqliteDatabase &db)
{
    QSet<QString> tables;
    // Checking temp.sqlite_master first keeps a build without a NOT_ANALYZED table from failing on
    // the SELECT below.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master WHERE type = 'table' AND name = 'NOT_ANALYZED'"))
            .toInt() == 0)
        return tables;
    SqliteStatement rows(db, QStringLiteral("SELECT OWNER, TABLE_NAME FROM temp.NOT_ANALYZED"));
    while (rows.step())
        tables.insert(rows.text(0) + u'.' + rows.text(1));
    return tables;
}

} // namespace

void gatherStatistics(SqliteDatabase &db, const QList<OwnerSchema> &schemas)
{
    const QSet<QString> leftAlone = notAnalyzedTables(db);
    for (const OwnerSchema &schema : schemas) {
        for (const TableInfo &table : schema.tables) {
            if (!table.isView && !leftAlone.contains(schema.owner + u'.' + table.name))
                analyzeTable(db, schema.owner, table);
        }
        for (const IndexInfo &index : schema.indexes) {
            // An index is skipped along with its table, so it never reads BLOCKS that were not
            // written.
            if (!leftAlone.contains(schema.owner + u'.' + index.table))
                analyzeIndex(db, schema.owner, index);
        }
    }
}

} // namespace demo
