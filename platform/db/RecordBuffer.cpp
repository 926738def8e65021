/*
 * Keeps a fetched result set column by column in 4096-row segments and answers typed reads of its
 * cells. appendFetched is the write path: it opens a segment in every column at each 4096th
 * physical row, asks the statement for the whole row through appendGiven, and falls back to
 * appendRead per value. Numbers pass through appendInteger, appendReal or appendDecimalText, so a
 * value the column's vector cannot hold lands in exactNumbers, and date text that is no date lands
 * in oddTexts. Reads map a visible row through m_order to a physical row, then consult
 * m_overrides, the null bitmap and the column storage in that order. reset must come before any
 * append.
 */
#include "db/RecordBuffer.h"

#include "db/Backend.h"
#include "db/DateText.h"
#include "db/DisplayFormat.h"
#include "db/ExactNumber.h"

#include <cstring>
#include <limits>

namespace vdb {

namespace {

// The physical row sits above the low 16 bits that hold the column: row 3, column 2 gives 0x30002.
// Because the key uses the physical row, an edit stays with its row when rows are inserted or
// removed before it.
quint64 overrideKey(int physicalRow, int column)
{
    return (quint64(quint32(physicalRow)) << 16) | quint64(quint16(column));
}

// Only a non-empty, even-length run of hex digits qualifies, so QByteArray::fromHex turns every
// pair into one byte.
bool isHexText(QByteArrayView text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

// Integer, Float and Date columns get their own vectors. Every other field type, Blob and RowId
// included, is kept as text. m_rowValues gets one slot per column for the statement's whole-row
// fast path.
void RecordBuffer::reset(const QList<FieldType> &types)
{
    clear();
    m_columns.resize(size_t(types.size()));
    m_rowValues.assign(size_t(types.size()), RowValue());
    for (qsizetype i = 0; i < types.size(); ++i) {
        Column &c = m_columns[size_t(i)];
        c.type = types[i];
        switch (c.type) {
        case FieldType::Integer: c.storage = Storage::Integer; break;
        case FieldType::Float: c.storage = Storage::Float; break;
        case FieldType::Date: c.storage = Storage::Date; break;
        default: c.storage = Storage::Text; break;
        }
    }
}

void RecordBuffer::clear()
{
    m_columns.clear();
    m_physicalRows = 0;
    m_order.clear();
    m_overrides.clear();
}

int RecordBuffer::rowCount() const
{
    // An empty order list means visible and physical rows are the same, so the count is the
    // physical one.
    return m_order.empty() ? m_physicalRows : int(m_order.size());
}

// Called by appendFetched and insertRow when a row lands at index 0 of a segment. It adds one
// segment to every column.
void RecordBuffer::startSegment()
{
    for (Column &c : m_columns) {
        Segment segment;
        switch (c.storage) {
        case Storage::Integer:
        case Storage::Date: segment.integers.reserve(segmentRows); break;
        case Storage::Float: segment.reals.reserve(segmentRows); break;
        case Storage::Text:
            segment.ends.reserve(segmentRows);
            // Texts of the next rows are likely as long as those of the last segment.
            if (!c.segments.empty())
                segment.arena.reserve(c.segments.back().arena.size() + c.segments.back().arena.size() / 16 + 64);
            break;
        }
        if (!c.segments.empty()) {
            Values<char> &last = c.segments.back().arena;
            // The previous segment is full and will not grow again. An arena whose capacity
            // exceeds its size by more than a quarter plus 1024 bytes gives the surplus back: size
            // 100000 with capacity 200000 is shrunk.
            if (last.capacity() > last.size() + last.size() / 4 + 1024)
                last.shrink_to_fit();
        }
        c.segments.push_back(std::move(segment));
    }
}

// Sets the row's bit and still pushes a placeholder, so each vector keeps one entry per row,
// indexed like the row in its segment. A NULL text's end equals its start, which is an empty span.
void RecordBuffer::appendNull(Column &c, Segment &s, int index)
{
    s.nulls[index / 64] |= quint64(1) << (index % 64);
    switch (c.storage) {
    case Storage::Integer:
    case Storage::Date: s.integers.push_back(0); break;
    case Storage::Float: s.reals.push_back(0); break;
    case Storage::Text: s.ends.push_back(quint32(s.arena.size())); break;
    }
}

void RecordBuffer::appendText(Column &c, Segment &s, QByteArrayView text)
{
    // Only String columns lose trailing blanks, and only spaces count as blanks.
    qsizetype length = text.size();
    const char *data = text.data();
    if (c.type == FieldType::String)
        while (length > 0 && data[length - 1] == ' ')
            --length;
    const size_t start = s.arena.size();
    // Arena offsets are quint32. A segment whose text would pass that limit throws before anything
    // is appended.
    if (start + size_t(length) > std::numeric_limits<quint32>::max())
        throw DatabaseError(QStringLiteral("The result is too large to keep in memory."));
    // Blob and RowId bytes are kept as they came. Only a CR directly followed by LF is dropped; a
    // lone CR stays. Conversion can only shorten the text, so the size check above still holds.
    const bool convertLineEnds = c.type != FieldType::Blob && c.type != FieldType::RowId && length > 0
        && std::memchr(data, '\r', size_t(length)) != nullptr;
    if (!convertLineEnds) {
        s.arena.insert(s.arena.end(), data, data + length);
    } else {
        for (qsizetype i = 0; i < length; ++i) {
            if (data[i] == '\r' && i + 1 < length && data[i + 1] == '\n')
                continue; // CR/LF becomes LF
            s.arena.push_back(data[i]);
        }
    }
    s.ends.push_back(quint32(s.arena.size()));
}

namespace {

// The stored form 'YYYY-MM-DD HH:MM:SS' read straight into the packed number; false for
// anything else (which then goes through the general reader).
inline bool packStoredDate(QByteArrayView t, qint64 &packed)
{
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    const char *p = t.data();
    // Two digits from a position; a non-digit gives a number above 99.
    auto two = [p](int at) {
        const unsigned high = unsigned(p[at] - '0');
        const unsigned low = unsigned(p[at + 1] - '0');
        return (high > 9 || low > 9) ? 1000u : high * 10 + low;
    };
    const unsigned century = two(0);
    const unsigned year = two(2);
    const unsigned month = two(5);
    const unsigned day = two(8);
    const unsigned hour = two(11);
    const unsigned minute = two(14);
    const unsigned second = two(17);
    // The 28th is valid in every month, so this path needs no calendar.
    if (century > 99 || year > 99 || month < 1 || month > 12 || day < 1 || day > 28 || hour > 23 || minute > 59
        || second > 59)
        return false; // days past the 28th are checked against the calendar by the general reader
    // The fields join as decimal digits: the year times 10^10, the month 10^8, the day 10^6, the
    // hour 10^4, the minute 100, plus the second.
    packed = (((((qint64(century * 100 + year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100) + second;
    return true;
}

} // namespace

// Tries the fixed layout, then parseIsoDate, and otherwise stores -1. value() reads any negative
// packed number as a cell whose text oddTexts keeps under its physical row.
void RecordBuffer::appendDate(Column &c, Segment &s, int row, QByteArrayView text)
{
    qint64 packed = 0;
    if (packStoredDate(text, packed)) {
        s.integers.push_back(packed);
        return;
    }
    DateParts parts;
    if (parseIsoDate(text, parts)) {
        s.integers.push_back(parts.packed());
    } else {
        // Not a date: keep the text so nothing is lost.
        s.integers.push_back(-1);
        c.oddTexts.insert(row, QString::fromUtf8(text));
    }
}

Q_ALWAYS_INLINE void RecordBuffer::appendInteger(Column &c, Segment &s, int row, qint64 value)
{
    // In a Float column, an integer the double holds exactly goes into reals. Otherwise reals gets
    // a 0 placeholder and exactNumbers gets the qlonglong, as for 2^53 + 1.
    if (c.storage == Storage::Integer) {
        s.integers.push_back(value);
    } else if (doubleHoldsInteger(value)) {
        s.reals.push_back(double(value));
    } else {
        s.reals.push_back(0);
        c.exactNumbers.insert(row, QVariant::fromValue<qlonglong>(value));
    }
}

Q_ALWAYS_INLINE void RecordBuffer::appendReal(Column &c, Segment &s, int row, double value)
{
    if (c.storage == Storage::Float) {
        s.reals.push_back(value);
        return;
    }
    // In an Integer column, a whole double within 64 bits goes into integers. A fraction such as
    // 2.5, NaN, an infinity or an out-of-range value leaves 0 there and puts the double in
    // exactNumbers.
    const QVariant number = numberFromDouble(value);
    if (number.metaType().id() == QMetaType::LongLong) {
        s.integers.push_back(number.toLongLong());
    } else {
        s.integers.push_back(0);
        c.exactNumbers.insert(row, number);
    }
}

void RecordBuffer::appendNumber(Column &c, Segment &s, int row, const QVariant &value)
{
    // appendDecimalText passes a qlonglong, a double, a canonical decimal QString or the raw text;
    // only the last two reach the code below.
    switch (value.metaType().id()) {
    case QMetaType::LongLong: appendInteger(c, s, row, value.toLongLong()); return;
    case QMetaType::Double: appendReal(c, s, row, value.toDouble()); return;
    default: break;
    }
    // Digits no 64-bit vector holds, or a text that is no number: kept as they came.
    if (c.storage == Storage::Integer)
        s.integers.push_back(0);
    else
        s.reals.push_back(0);
    c.exactNumbers.insert(row, value);
}

void RecordBuffer::appendDecimalText(Column &c, Segment &s, int row, QByteArrayView text)
{
    const QVariant number = numberFromDecimalText(text);
    // An invalid result means the text is no number. The raw text is kept, and value() returns it
    // as a QString.
    appendNumber(c, s, row, number.isValid() ? number : QVariant(QString::fromUtf8(text)));
}

const QVariant *RecordBuffer::exactNumber(const Column &c, int physicalRow) const
{
    // The isEmpty test skips the hash lookup for columns that hold no exact numbers.
    if (c.exactNumbers.isEmpty())
        return nullptr;
    auto it = c.exactNumbers.constFind(physicalRow);
    return it == c.exactNumbers.constEnd() ? nullptr : &it.value();
}

// Inlined into the row loop: it runs once per fetched value.
Q_ALWAYS_INLINE bool RecordBuffer::appendGiven(Column &c, Segment &s, int index, int physicalRow, const RowValue &value)
{
    // Each false return comes before anything is pushed, so appendRead can append the same value
    // without the column gaining two entries. Numeric columns take integers, floats and digit
    // texts; text and date columns take only texts.
    if (value.kind == RowValue::Null) {
        appendNull(c, s, index);
        return true;
    }
    switch (c.storage) {
    case Storage::Integer:
    case Storage::Float:
        if (value.kind == RowValue::Integer)
            appendInteger(c, s, physicalRow, value.integer);
        else if (value.kind == RowValue::Float)
            appendReal(c, s, physicalRow, value.real);
        else if (value.kind == RowValue::Text)
            appendDecimalText(c, s, physicalRow, value.text); // a text that is no number stays that text
        else
            return false;
        return true;
    case Storage::Text:
        if (value.kind != RowValue::Text)
            return false;
        // A Blob text that is not hex returns false and is read again through blobValue.
        if (c.type == FieldType::Blob) {
            // A RAW the database keeps as its hex text (as Oracle reads text into a RAW):
            // its bytes.
            if (!isHexText(value.text))
                return false;
            appendText(c, s, QByteArray::fromHex(value.text.toByteArray()));
            return true;
        }
        appendText(c, s, value.text);
        return true;
    case Storage::Date:
        if (value.kind != RowValue::Text)
            return false;
        appendDate(c, s, physicalRow, value.text);
        return true;
    }
    return false;
}

void RecordBuffer::appendRead(const Statement &statement, int column, Column &c, Segment &s, int index, int physicalRow)
{
    QByteArrayView view;
    // Blob is excluded so that its bytes come through blobValue and not as text.
    if ((c.storage == Storage::Text || c.storage == Storage::Date) && c.type != FieldType::Blob
        && statement.utf8Value(column, view)) {
        // One call gives the text, and its absence tells NULL.
        if (!view.data())
            appendNull(c, s, index);
        else if (c.storage == Storage::Text)
            appendText(c, s, view);
        else
            appendDate(c, s, physicalRow, view);
        return;
    }
    if ((c.storage == Storage::Integer || c.storage == Storage::Float) && statement.decimalText(column, view)) {
        // The backend fetched the number as the database's digits.
        if (!view.data())
            appendNull(c, s, index);
        else
            appendDecimalText(c, s, physicalRow, view);
        return;
    }
    // NULL is tested first, so the typed calls below only read present values.
    if (statement.isNull(column)) {
        appendNull(c, s, index);
        return;
    }
    switch (c.storage) {
    // Values from the typed calls go straight into the vectors, without the exactness checks of
    // appendInteger and appendReal.
    case Storage::Integer: s.integers.push_back(statement.integerValue(column)); break;
    case Storage::Float: s.reals.push_back(statement.floatValue(column)); break;
    case Storage::Text:
        if (c.type == FieldType::Blob) {
            const QByteArray bytes = statement.blobValue(column);
            appendText(c, s, bytes);
        } else {
            const QByteArray utf8 = statement.textValue(column).toUtf8();
            appendText(c, s, utf8);
        }
        break;
    case Storage::Date: {
        const QDateTime value = statement.dateValue(column);
        // A date the statement cannot give as a valid QDateTime stores -1 without an oddTexts
        // entry.
        s.integers.push_back(value.isValid() ? DateParts::fromDateTime(value).packed() : -1);
        break;
    }
    }
}

void RecordBuffer::appendFetched(const Statement &statement)
{
    const int row = m_physicalRows;
    // segmentRows is a power of two, so the mask gives the row's index within its segment: row
    // 4097 has index 1 in the second segment.
    const int index = row & (segmentRows - 1);
    if (index == 0)
        startSegment();
    // One call for the whole row where the backend can; each value then goes straight
    // into its column.
    const bool given = statement.rowValues(m_rowValues.data());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Column &c = m_columns[i];
        Segment &s = c.segments.back();
        // The fast path is asked once per row. A column falls back to the typed calls when the row
        // was not given or appendGiven refused its value.
        if (!given || !appendGiven(c, s, index, row, m_rowValues[i]))
            appendRead(statement, int(i), c, s, index, row);
    }
    ++m_physicalRows;
    // Once the order list is in use, a fetched row is shown at the end.
    if (!m_order.empty())
        m_order.push_back(row);
}

void RecordBuffer::insertRow(int row, const QList<QVariant> &values)
{
    const int physicalRow = m_physicalRows;
    const int index = physicalRow & (segmentRows - 1);
    if (index == 0)
        startSegment();
    // The new physical row is NULL in storage; its cells are read from the overrides.
    for (Column &c : m_columns)
        appendNull(c, c.segments.back(), index); // real values live in the overrides
    ++m_physicalRows;
    // The identity order is written out before the first insertion, so existing rows keep their
    // positions.
    if (m_order.empty()) {
        m_order.resize(size_t(physicalRow));
        for (int r = 0; r < physicalRow; ++r)
            m_order[size_t(r)] = r;
    }
    // The position is clamped: -5 inserts at the top, and a row past the end appends.
    m_order.insert(m_order.begin() + qBound(0, row, int(m_order.size())), physicalRow);
    // Values past the last column are ignored. Columns without a value get an invalid QVariant,
    // which isNull reads as NULL.
    for (int c = 0; c < values.size() && c < columnCount(); ++c)
        m_overrides.insert(overrideKey(physicalRow, c), values[c]);
    for (int c = int(values.size()); c < columnCount(); ++c)
        m_overrides.insert(overrideKey(physicalRow, c), QVariant());
}

void RecordBuffer::removeRow(int row)
{
    // Out-of-range rows are ignored. Only the order entry goes; the physical row, its storage and
    // its overrides remain.
    if (row < 0 || row >= rowCount())
        return;
    if (m_order.empty()) {
        m_order.resize(size_t(m_physicalRows));
        for (int r = 0; r < m_physicalRows; ++r)
            m_order[size_t(r)] = r;
    }
    m_order.erase(m_order.begin() + row);
}

void RecordBuffer::setValue(int row, int column, const QVariant &value)
{
    // The key uses the physical row behind the visible one.
    m_overrides.insert(overrideKey(physical(row), column), value);
}

const QVariant *RecordBuffer::overridden(int physicalRow, int column) const
{
    if (m_overrides.isEmpty())
        return nullptr;
    auto it = m_overrides.constFind(overrideKey(physicalRow, column));
    return it == m_overrides.constEnd() ? nullptr : &it.value();
}

bool RecordBuffer::storedNull(const Column &c, int physicalRow) const
{
    const int index = physicalRow & (segmentRows - 1);
    return (segmentOf(c, physicalRow).nulls[index / 64] >> (index % 64)) & 1;
}

QByteArrayView RecordBuffer::storedText(const Column &c, int physicalRow) const
{
    const Segment &s = segmentOf(c, physicalRow);
    const int index = physicalRow & (segmentRows - 1);
    // A row's text starts where the previous row's text ends, and the first row of a segment
    // starts at 0. This relies on appendNull pushing an end for NULL rows too.
    const quint32 start = index == 0 ? 0 : s.ends[size_t(index) - 1];
    const quint32 end = s.ends[size_t(index)];
    return QByteArrayView(s.arena.data() + start, end - start);
}

bool RecordBuffer::isNull(int row, int column) const
{
    const int p = physical(row);
    // An override wins over storage; an invalid or null QVariant in it means NULL.
    if (const QVariant *v = overridden(p, column))
        return !v->isValid() || v->isNull();
    return storedNull(m_columns[size_t(column)], p);
}

QVariant RecordBuffer::value(int row, int column) const
{
    const int p = physical(row);
    // Lookup order: override, null bit, exact number, then the column's vector.
    if (const QVariant *v = overridden(p, column))
        return *v;
    const Column &c = m_columns[size_t(column)];
    if (storedNull(c, p))
        return {};
    switch (c.storage) {
    case Storage::Integer:
        if (const QVariant *exact = exactNumber(c, p))
            return *exact;
        return QVariant::fromValue<qint64>(segmentOf(c, p).integers[size_t(p & (segmentRows - 1))]);
    case Storage::Float:
        if (const QVariant *exact = exactNumber(c, p))
            return *exact;
        // Whole doubles read as qlonglong through numberFromDouble, so a stored 3.0 reads as 3.
        return numberFromDouble(segmentOf(c, p).reals[size_t(p & (segmentRows - 1))]);
    case Storage::Date: {
        const qint64 packed = segmentOf(c, p).integers[size_t(p & (segmentRows - 1))];
        // A negative packed value means the cell held no date, so its text is returned.
        if (packed < 0)
            return c.oddTexts.value(p);
        return DateParts::fromPacked(packed).toDateTime();
    }
    case Storage::Text:
        if (c.type == FieldType::Blob)
            return storedText(c, p).toByteArray();
        return QString::fromUtf8(storedText(c, p));
    }
    return {};
}

qint64 RecordBuffer::integer(int row, int column) const
{
    const int p = physical(row);
    const Column &c = m_columns[size_t(column)];
    // The vectors are read directly only when this cell is not overridden and the column holds no
    // exact numbers. Date and Text columns go through value().
    if (!overridden(p, column) && c.exactNumbers.isEmpty()) {
        if (storedNull(c, p))
            return 0;
        if (c.storage == Storage::Integer)
            return segmentOf(c, p).integers[size_t(p & (segmentRows - 1))];
        if (c.storage == Storage::Float)
            return qint64(segmentOf(c, p).reals[size_t(p & (segmentRows - 1))]);
    }
    const QVariant v = value(row, column);
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    return ok ? i : qint64(v.toDouble());
}

double RecordBuffer::real(int row, int column) const
{
    const int p = physical(row);
    const Column &c = m_columns[size_t(column)];
    if (!overridden(p, column) && c.exactNumbers.isEmpty()) {
        if (storedNull(c, p))
            return 0;
        if (c.storage == Storage::Float)
            return segmentOf(c, p).reals[size_t(p & (segmentRows - 1))];
        if (c.storage == Storage::Integer)
            return double(segmentOf(c, p).integers[size_t(p & (segmentRows - 1))]);
    }
    return value(row, column).toDouble();
}

QDateTime RecordBuffer::dateTime(int row, int column) const
{
    const QVariant v = value(row, column);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QString) {
        // Strings come from overrides or from date cells that held no date. They are tried as ISO,
        // then in the display format; any other type gives an invalid QDateTime.
        DateParts parts;
        if (parseIsoDate(QStringView(v.toString()), parts))
            return parts.toDateTime();
        return parseDisplayDate(v.toString());
    }
    return {};
}

QString RecordBuffer::text(int row, int column) const
{
    const int p = physical(row);
    const Column &c = m_columns[size_t(column)];
    // A fetched, unedited text cell is decoded directly; everything else is formatted from
    // value().
    if (!overridden(p, column)) {
        if (storedNull(c, p))
            return {};
        if (c.storage == Storage::Text && c.type != FieldType::Blob)
            return QString::fromUtf8(storedText(c, p));
    }
    const QVariant v = value(row, column);
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return QString::number(v.toLongLong());
    // A double holds a decimal of up to fifteen digits exactly (more digits are kept as
    // their text): fifteen show it whole without the engine's binary noise.
    case QMetaType::Double: return formatFloat(v.toDouble());
    case QMetaType::QDateTime: return formatDateTime(v.toDateTime());
    case QMetaType::QDate: return formatDateTime(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toHex().toUpper()); // RAW as Oracle shows it
    default: return v.toString();
    }
}

bool RecordBuffer::storedUtf8(int row, int column, QByteArrayView &text) const
{
    const int p = physical(row);
    const Column &c = m_columns[size_t(column)];
    if (c.storage != Storage::Text || c.type == FieldType::Blob || overridden(p, column))
        return false;
    if (storedNull(c, p)) {
        text = QByteArrayView();
        return true;
    }
    text = storedText(c, p);
    // storedText over an empty arena can yield a null pointer, so the substitute keeps an empty
    // text apart from NULL.
    if (!text.data())
        text = QByteArrayView("", 0); // an empty text, not NULL
    return true;
}

bool RecordBuffer::storedDate(int row, int column, DateParts &date) const
{
    const int p = physical(row);
    const Column &c = m_columns[size_t(column)];
    // Edited and NULL cells return false, so callers fall back to value().
    if (c.storage != Storage::Date || overridden(p, column) || storedNull(c, p))
        return false;
    date = DateParts::fromPacked(segmentOf(c, p).integers[size_t(p & (segmentRows - 1))]);
    return true;
}

QByteArray RecordBuffer::bytes(int row, int column) const
{
    const QVariant v = value(row, column);
    // Non-blob values give the UTF-8 of their QVariant::toString text.
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

qsizetype RecordBuffer::memoryUsed() const
{
    // Counts the order list and each segment's vectors by capacity. Null bitmaps count through
    // sizeof(Segment); the hash tables are not counted.
    qsizetype total = qsizetype(m_order.capacity() * sizeof(int));
    for (const Column &c : m_columns) {
        total += qsizetype(c.segments.capacity() * sizeof(Segment));
        for (const Segment &s : c.segments)
            total += qsizetype(s.integers.capacity() * sizeof(qint64) + s.reals.capacity() * sizeof(double)
                               + s.arena.capacity() + s.ends.capacity() * sizeof(quint32));
    }
    return total;
}

} // namespace vdb
