/*
 * Keeps a detail data set's printed fields for each master position and serves rows from that
 * copy. Every navigation call runs follow(), which compares the master's current key (the main
 * row, or the master's key plus its row) with the key in use, and finds or reads that key's rows
 * when it changed. Before reading, placeLive positions the live rows beneath on the master chain's
 * rows.
 */
#include "report/KeptRows.h"

namespace vreport {

KeptRows::KeptRows(ReportRows &live, const KeptRows *master, const int &mainRow, const QStringList &fields)
    : m_live(live), m_master(master), m_mainRow(mainRow)
{
    // Field names that differ only in case are kept once, under the first spelling.
    for (const QString &field : fields) {
        const QString name = field.toUpper();
        if (m_fieldIndex.contains(name))
            continue;
        m_fieldIndex.insert(name, int(m_fields.size()));
        m_fields << field;
    }
}

KeptRows::Key KeptRows::masterKey() const
{
    if (!m_master)
        return {m_mainRow};
    // The master first follows its own master, so its key and row are current before this key
    // extends them.
    m_master->follow();
    Key key = m_master->m_key;
    key.push_back(m_master->m_row);
    return key;
}

void KeptRows::follow() const
{
    if (!m_current || masterKey() != m_key)
        start();
}

void KeptRows::start() const
{
    m_key = masterKey();
    auto kept = m_kept.find(m_key);
    if (kept == m_kept.end())
        kept = m_kept.emplace(m_key, read()).first;
    m_current = &kept->second;
    m_row = 0;
}

KeptRows::Kept KeptRows::read() const
{
    if (m_master)
        m_master->placeLive();
    Kept kept;
    // Each row adds one end per field: fields A and B with values "x" and "yz" give ends 1 and 3.
    for (m_live.first(); !m_live.eof(); m_live.next()) {
        for (const QString &field : m_fields) {
            const QByteArray value = m_live.text(field).toUtf8();
            kept.texts.insert(kept.texts.end(), value.cbegin(), value.cend());
            kept.ends.push_back(quint32(kept.texts.size()));
        }
        ++kept.rows;
    }
    kept.texts.shrink_to_fit();
    kept.ends.shrink_to_fit();
    return kept;
}

void KeptRows::placeLive() const
{
    if (m_master)
        m_master->placeLive();
    m_live.moveTo(m_row);
}

void KeptRows::first()
{
    follow();
    m_row = 0;
}

void KeptRows::next()
{
    follow();
    ++m_row;
}

bool KeptRows::eof() const
{
    follow();
    return m_row >= m_current->rows;
}

QString KeptRows::text(const QString &field) const
{
    if (eof())
        return {};
    const auto column = m_fieldIndex.constFind(field.toUpper());
    if (column == m_fieldIndex.cend())
        return {};
    const size_t cell = size_t(m_row) * size_t(m_fields.size()) + size_t(*column);
    // Cell 0 begins at 0; any other cell begins where the cell before it ends.
    const quint32 begin = cell == 0 ? 0 : m_current->ends[cell - 1];
    return QString::fromUtf8(m_current->texts.data() + begin, qsizetype(m_current->ends[cell] - begin));
}

void KeptRows::moveTo(int row)
{
    follow();
    m_row = row;
}

} // namespace vreport
