#pragma once
#include "db/DateText.h"
#include "db/SegmentMemory.h"
#include "db/Types.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QVariant>
#include <vector>

namespace vdb {

class Statement;
struct RowValue;

// The fetched rows of a data set, column by column, in segments of 4096 rows: whole
// numbers and dates (packed YYYYMMDDhhmmss) in 64-bit vectors, floats in double vectors,
// texts in a UTF-8 arena with end offsets, and a null bitmap. A number its column's
// vector cannot hold exactly (an id past 2^53 in a NUMBER column of doubles, 38 digits
// fetched as text) is kept beside the column as ExactNumber.h says it reads. A fetched row costs little
// more than its values, and a full segment is never copied again as rows are added. Rows inserted or deleted through the data set only change the order list;
// edited values are kept beside the columns.
class RecordBuffer {
public:
    void reset(const QList<FieldType> &types);
    void clear();

    int rowCount() const;
    int columnCount() const { return int(m_columns.size()); }
    FieldType type(int column) const { return m_columns[column].type; }

    // Appends the statement's current row (strings: trailing blanks trimmed; texts:
    // CR/LF to LF).
    void appendFetched(const Statement &statement);
    // Puts a new row with the given values (null QVariant: NULL) at a visible position.
    void insertRow(int row, const QList<QVariant> &values);
    void removeRow(int row);
    void setValue(int row, int column, const QVariant &value);

    bool isNull(int row, int column) const;
    qint64 integer(int row, int column) const;
    double real(int row, int column) const;
    QString text(int row, int column) const; // the stored text (numbers: decimal)
    // The UTF-8 bytes of a fetched, unedited text cell (NULL: a view without data);
    // false for other cells.
    bool storedUtf8(int row, int column, QByteArrayView &text) const;
    // The parts of a fetched, unedited, non-NULL date cell, without making a QDateTime;
    // false for other cells.
    bool storedDate(int row, int column, DateParts &date) const;
    QDateTime dateTime(int row, int column) const;
    QByteArray bytes(int row, int column) const;
    QVariant value(int row, int column) const; // typed; null QVariant for NULL

    // Bytes the buffers hold (capacity included).
    qsizetype memoryUsed() const;

private:
    static constexpr int segmentShift = 12;
    static constexpr int segmentRows = 1 << segmentShift;
    enum class Storage : quint8 { Integer, Float, Text, Date };
    // The segments' vectors take their memory from SegmentMemory, which keeps it for
    // the next buffer once this one lets it go.
    template <typename T>
    using Values = std::vector<T, SegmentAllocator<T>>;
    struct Segment {
        Values<qint64> integers; // Integer and Date
        Values<double> reals;
        Values<char> arena;
        Values<quint32> ends; // end offset of each row's text in the arena
        quint64 nulls[segmentRows / 64] = {};
    };
    struct Column {
        FieldType type = FieldType::String;
        Storage storage = Storage::Text;
        std::vector<Segment> segments;
        QHash<int, QString> oddTexts; // date cells that held no date: their text
        QHash<int, QVariant> exactNumbers; // number cells the vector cannot hold: their value
    };

    int physical(int row) const { return m_order.empty() ? row : m_order[size_t(row)]; }
    const QVariant *overridden(int physicalRow, int column) const;
    void startSegment();
    // Appends a value the statement's row fast path gave; false when the column does
    // not store a value of its kind (it is then read through the typed calls).
    bool appendGiven(Column &c, Segment &s, int index, int physicalRow, const RowValue &value);
    // Appends a value read through the statement's typed calls.
    void appendRead(const Statement &statement, int column, Column &c, Segment &s, int index, int physicalRow);
    void appendNull(Column &c, Segment &s, int index);
    void appendText(Column &c, Segment &s, QByteArrayView text);
    void appendDate(Column &c, Segment &s, int physicalRow, QByteArrayView text);
    // A number of a numeric column, kept in the vector where it fits exactly.
    void appendInteger(Column &c, Segment &s, int physicalRow, qint64 value);
    void appendReal(Column &c, Segment &s, int physicalRow, double value);
    void appendNumber(Column &c, Segment &s, int physicalRow, const QVariant &value);
    void appendDecimalText(Column &c, Segment &s, int physicalRow, QByteArrayView text);
    const QVariant *exactNumber(const Column &c, int physicalRow) const;
    static const Segment &segmentOf(const Column &c, int physicalRow)
    {
        return c.segments[size_t(physicalRow >> segmentShift)];
    }
    QByteArrayView storedText(const Column &c, int physicalRow) const;
    bool storedNull(const Column &c, int physicalRow) const;

    std::vector<Column> m_columns;
    std::vector<RowValue> m_rowValues; // the current row, as the statement's fast path gives it
    int m_physicalRows = 0;
    std::vector<int> m_order; // visible row -> physical row; empty while they are the same
    QHash<quint64, QVariant> m_overrides;
};

} // namespace vdb
