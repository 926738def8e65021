#include "report/KeptRows.h"

namespace vreport {

KeptRows::KeptRows(ReportRows &live, const KeptRows *master, const int &mainRow)
    : m_live(live), m_master(master), m_mainRow(mainRow)
{
}

KeptRows::Key KeptRows::masterKey() const
{
    if (!m_master)
        return {m_mainRow};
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
    m_current = &m_kept[m_key];
    m_row = 0;
    // Rows read only in part (a page laid out before its rows were all counted) are
    // read again from their start.
    m_reading = !m_current->complete;
    if (m_reading) {
        m_current->rows.clear();
        m_live.first();
    }
}

void KeptRows::first()
{
    start();
}

void KeptRows::next()
{
    follow();
    ++m_row;
    if (m_reading)
        m_live.next();
}

bool KeptRows::eof() const
{
    follow();
    if (!m_reading)
        return m_row >= int(m_current->rows.size());
    if (m_row < int(m_current->rows.size()))
        return false;
    if (m_live.eof()) {
        m_current->complete = true;
        m_reading = false;
        return true;
    }
    m_current->rows.resize(size_t(m_row) + 1);
    return false;
}

QString KeptRows::text(const QString &field) const
{
    if (eof())
        return {};
    QHash<QString, QString> &row = m_current->rows[size_t(m_row)];
    const auto kept = row.constFind(field);
    if (kept != row.cend())
        return *kept;
    // A field not read while the rows were counted prints empty rather than being read
    // now from rows that may have changed.
    if (!m_reading)
        return {};
    const QString value = m_live.text(field);
    row.insert(field, value);
    return value;
}

void KeptRows::moveTo(int row)
{
    follow();
    m_row = row;
    if (m_reading)
        m_live.moveTo(row);
}

} // namespace vreport
