/*
 * Owns the items through unique pointers, so the references that Add and Items return stay valid
 * while the list grows, until Clear destroys them.
 */
#include "bindvars/ParamEditItems.h"

#include "core/Errors.h"

TDCParamEditItem &TDCParamEditItems::Add(const QString &name)
{
    auto item = std::make_unique<TDCParamEditItem>();
    item->Owner = this;
    item->Name = name;
    m_items.push_back(std::move(item));
    return *m_items.back();
}

void TDCParamEditItems::Clear()
{
    // Last first, as the items were appended.
    while (!m_items.empty())
        m_items.pop_back();
}

TDCParamEditItem &TDCParamEditItems::Items(int index)
{
    // The non-const form reuses the const bounds check and drops const on the result.
    return const_cast<TDCParamEditItem &>(std::as_const(*this).Items(index));
}

const TDCParamEditItem &TDCParamEditItems::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw vandrel::Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *m_items[size_t(index)];
}

int TDCParamEditItems::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        // The comparison ignores case, so the scanner's upper-case names match a caller's
        // spelling.
        if (m_items[size_t(i)]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
