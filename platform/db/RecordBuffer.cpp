#include "db/RecordBuffer.h"

#include "db/Backend.h"
#include "db/DateText.h"
#include "db/DisplayFormat.h"

#include <cstring>
#include <limits>

namespace vdb {

namespace {

quint64 overrideKey(int physicalRow, int column)
{
    return (quint64(quint32(physicalRow)) << 16) | quint64(quint16(column));
}

} // namespace

void RecordBuffer::reset(const QList<FieldType> &types)
{
    clear();
    m_columns.resize(size_t(types.size()));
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
    return m_order.empty() ? m_physicalRows : int(m_order.size());
}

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
            std::vector<char> &last = c.segments.back().arena;
            if (last.capacity() > last.size() + last.size() / 4 + 1024)
                last.shrink_to_fit();
        }
        c.segments.push_back(std::move(segment));
    }
}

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
    qsizetype length = text.size();
    const char *data = text.data();
    if (c.type == FieldType::String)
        while (length > 0 && data[length - 1] == ' ')
            --length;
    const size_t start = s.arena.size();
    if (start + size_t(length) > std::numeric_limits<quint32>::max())
        throw DatabaseError(QStringLiteral("The result is too large to keep in memory."));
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
    static constexpr int digitAt[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    qint64 value = 0;
    for (int i : digitAt) {
        const unsigned digit = unsigned(t[i] - '0');
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    const int month = int(value / 100000000 % 100);
    const int day = int(value / 1000000 % 100);
    const int hour = int(value / 10000 % 100);
    const int minute = int(value / 100 % 100);
    const int second = int(value % 100);
    if (month < 1 || month > 12 || day < 1 || day > 28 || hour > 23 || minute > 59 || second > 59)
        return false; // days past the 28th are checked against the calendar by the general reader
    packed = value;
    return true;
}

} // namespace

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

void RecordBuffer::appendFetched(const Statement &statement)
{
    const int row = m_physicalRows;
    const int index = row & (segmentRows - 1);
    if (index == 0)
        startSegment();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Column &c = m_columns[i];
        Segment &s = c.segments.back();
        const int col = int(i);
        QByteArrayView view;
        if ((c.storage == Storage::Text || c.storage == Storage::Date) && c.type != FieldType::Blob
            && statement.utf8Value(col, view)) {
            // One call gives the text, and its absence tells NULL.
            if (!view.data())
                appendNull(c, s, index);
            else if (c.storage == Storage::Text)
                appendText(c, s, view);
            else
                appendDate(c, s, row, view);
            continue;
        }
        if (statement.isNull(col)) {
            appendNull(c, s, index);
            continue;
        }
        switch (c.storage) {
        case Storage::Integer: s.integers.push_back(statement.integerValue(col)); break;
        case Storage::Float: s.reals.push_back(statement.floatValue(col)); break;
        case Storage::Text:
            if (c.type == FieldType::Blob) {
                const QByteArray bytes = statement.blobValue(col);
                appendText(c, s, bytes);
            } else {
                const QByteArray utf8 = statement.textValue(col).toUtf8();
                appendText(c, s, utf8);
            }
            break;
        case Storage::Date: {
            const QDateTime value = statement.dateValue(col);
            s.integers.push_back(value.isValid() ? DateParts::fromDateTime(value).packed() : -1);
            break;
        }
        }
    }
    ++m_physicalRows;
    if (!m_order.empty())
        m_order.push_back(row);
}

void RecordBuffer::insertRow(int row, const QList<QVariant> &values)
{
    const int physicalRow = m_physicalRows;
    const int index = physicalRow & (segmentRows - 1);
    if (index == 0)
        startSegment();
    for (Column &c : m_columns)
        appendNull(c, c.segments.back(), index); // real values live in the overrides
    ++m_physicalRows;
    if (m_order.empty()) {
        m_order.resize(size_t(physicalRow));
        for (int r = 0; r < physicalRow; ++r)
            m_order[size_t(r)] = r;
    }
    m_order.insert(m_order.begin() + qBound(0, row, int(m_order.size())), physicalRow);
    for (int c = 0; c < values.size() && c < columnCount(); ++c)
        m_overrides.insert(overrideKey(physicalRow, c), values[c]);
    for (int c = int(values.size()); c < columnCount(); ++c)
        m_overrides.insert(overrideKey(physicalRow, c), QVariant());
}

void RecordBuffer::removeRow(int row)
{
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
    const quint32 start = index == 0 ? 0 : s.ends[size_t(index) - 1];
    const quint32 end = s.ends[size_t(index)];
    return QByteArrayView(s.arena.data() + start, end - start);
}

bool RecordBuffer::isNull(int row, int column) const
{
    const int p = physical(row);
    if (const QVariant *v = overridden(p, column))
        return !v->isValid() || v->isNull();
    return storedNull(m_columns[size_t(column)], p);
}

QVariant RecordBuffer::value(int row, int column) const
{
    const int p = physical(row);
    if (const QVariant *v = overridden(p, column))
        return *v;
    const Column &c = m_columns[size_t(column)];
    if (storedNull(c, p))
        return {};
    switch (c.storage) {
    case Storage::Integer: return QVariant::fromValue<qint64>(segmentOf(c, p).integers[size_t(p & (segmentRows - 1))]);
    case Storage::Float: return segmentOf(c, p).reals[size_t(p & (segmentRows - 1))];
    case Storage::Date: {
        const qint64 packed = segmentOf(c, p).integers[size_t(p & (segmentRows - 1))];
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
    if (!overridden(p, column)) {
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
    if (!overridden(p, column)) {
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
    case QMetaType::Double: return formatFloat(v.toDouble());
    case QMetaType::QDateTime: return formatDateTime(v.toDateTime());
    case QMetaType::QDate: return formatDateTime(QDateTime(v.toDate(), QTime(0, 0)));
    default: return v.toString();
    }
}

QByteArray RecordBuffer::bytes(int row, int column) const
{
    const QVariant v = value(row, column);
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

qsizetype RecordBuffer::memoryUsed() const
{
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
