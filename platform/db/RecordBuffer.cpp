#include "db/RecordBuffer.h"

#include "db/Backend.h"
#include "db/DateText.h"
#include "db/DisplayFormat.h"

#include <cstring>
#include <limits>

namespace vdb {

namespace {

// Grows by a quarter rather than doubling, so a full buffer wastes little memory.
template <typename Vector>
void reserveFor(Vector &v, size_t needed)
{
    if (v.capacity() < needed)
        v.reserve(std::max(needed, v.capacity() + v.capacity() / 4 + 256));
}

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

void RecordBuffer::appendNull(Column &c, int row)
{
    const size_t word = size_t(row) / 64;
    if (c.nulls.size() <= word) {
        reserveFor(c.nulls, word + 1);
        c.nulls.resize(word + 1, 0);
    }
    c.nulls[word] |= quint64(1) << (row % 64);
    switch (c.storage) {
    case Storage::Integer:
    case Storage::Date: c.integers.push_back(0); break;
    case Storage::Float: c.reals.push_back(0); break;
    case Storage::Text:
        reserveFor(c.ends, c.ends.size() + 1);
        c.ends.push_back(quint32(c.arena.size()));
        break;
    }
}

void RecordBuffer::appendText(Column &c, QByteArrayView text)
{
    qsizetype length = text.size();
    const char *data = text.data();
    if (c.type == FieldType::String)
        while (length > 0 && data[length - 1] == ' ')
            --length;
    const size_t start = c.arena.size();
    if (start + size_t(length) > std::numeric_limits<quint32>::max())
        throw DatabaseError(QStringLiteral("The result is too large to keep in memory."));
    reserveFor(c.arena, start + size_t(length));
    const bool convertLineEnds = c.type != FieldType::Blob && c.type != FieldType::RowId && length > 0
        && std::memchr(data, '\r', size_t(length)) != nullptr;
    if (!convertLineEnds) {
        c.arena.insert(c.arena.end(), data, data + length);
    } else {
        for (qsizetype i = 0; i < length; ++i) {
            if (data[i] == '\r' && i + 1 < length && data[i + 1] == '\n')
                continue; // CR/LF becomes LF
            c.arena.push_back(data[i]);
        }
    }
    reserveFor(c.ends, c.ends.size() + 1);
    c.ends.push_back(quint32(c.arena.size()));
}

void RecordBuffer::appendFetched(const Statement &statement)
{
    const int row = m_physicalRows;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Column &c = m_columns[i];
        const int col = int(i);
        if (c.storage == Storage::Integer || c.storage == Storage::Date)
            reserveFor(c.integers, size_t(row) + 1);
        else if (c.storage == Storage::Float)
            reserveFor(c.reals, size_t(row) + 1);
        if (statement.isNull(col)) {
            appendNull(c, row);
            continue;
        }
        switch (c.storage) {
        case Storage::Integer: c.integers.push_back(statement.integerValue(col)); break;
        case Storage::Float: c.reals.push_back(statement.floatValue(col)); break;
        case Storage::Text: {
            QByteArrayView view;
            if (c.type == FieldType::Blob) {
                const QByteArray bytes = statement.blobValue(col);
                appendText(c, bytes);
            } else if (statement.utf8Value(col, view)) {
                appendText(c, view);
            } else {
                const QByteArray utf8 = statement.textValue(col).toUtf8();
                appendText(c, utf8);
            }
            break;
        }
        case Storage::Date: {
            QByteArrayView view;
            DateParts parts;
            if (statement.utf8Value(col, view)) {
                if (parseIsoDate(view, parts)) {
                    c.integers.push_back(parts.packed());
                } else {
                    // Not a date: keep the text so nothing is lost.
                    c.integers.push_back(-1);
                    c.oddTexts.insert(row, QString::fromUtf8(view));
                }
            } else {
                const QDateTime value = statement.dateValue(col);
                c.integers.push_back(value.isValid() ? DateParts::fromDateTime(value).packed() : -1);
            }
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
    for (size_t i = 0; i < m_columns.size(); ++i)
        appendNull(m_columns[i], physicalRow); // real values live in the overrides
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
    const size_t word = size_t(physicalRow) / 64;
    return word < c.nulls.size() && (c.nulls[word] >> (physicalRow % 64)) & 1;
}

QByteArrayView RecordBuffer::storedText(const Column &c, int physicalRow) const
{
    const quint32 start = physicalRow == 0 ? 0 : c.ends[size_t(physicalRow) - 1];
    const quint32 end = c.ends[size_t(physicalRow)];
    return QByteArrayView(c.arena.data() + start, end - start);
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
    case Storage::Integer: return QVariant::fromValue<qint64>(c.integers[size_t(p)]);
    case Storage::Float: return c.reals[size_t(p)];
    case Storage::Date: {
        const qint64 packed = c.integers[size_t(p)];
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
            return c.integers[size_t(p)];
        if (c.storage == Storage::Float)
            return qint64(c.reals[size_t(p)]);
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
            return c.reals[size_t(p)];
        if (c.storage == Storage::Integer)
            return double(c.integers[size_t(p)]);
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
    for (const Column &c : m_columns)
        total += qsizetype(c.integers.capacity() * sizeof(qint64) + c.reals.capacity() * sizeof(double)
                           + c.arena.capacity() + c.ends.capacity() * sizeof(quint32)
                           + c.nulls.capacity() * sizeof(quint64));
    return total;
}

} // namespace vdb
