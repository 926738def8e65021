/*
 * Implements owning item lists in which items join their list when constructed and leave it when
 * destroyed, so deleting an item is all it takes to remove it. List Assign copies item by item
 * through the virtual createItem, so each list kind makes its own item kind and each item kind
 * copies its own values. Criteria point at a field description without owning it and check every
 * value through their setters.
 */
#include "filter/FilterItems.h"

#include "core/Errors.h"
#include "filter/FilterValues.h"
#include "filter/OperationTable.h"

#include <memory>

namespace vfilter {

// ---- TDCItem / TDCItems ----

TDCItem::TDCItem(TDCItems *owner) : m_owner(owner)
{
    // With a null owner the item belongs to no list and its destructor touches none.
    if (m_owner)
        m_owner->m_list.append(this);
}

TDCItem::~TDCItem()
{
    if (m_owner)
        m_owner->m_list.removeOne(this);
}

void TDCItem::Assign(const TDCItem &source) { assignError(source); }

void TDCItem::assignError(const TDCItem &source) const
{
    // className is virtual, so assigning a criterion to a field gives "Cannot assign a
    // TDCFilterDesc to a TDCFieldDesc".
    throw vandrel::Error(QStringLiteral("Cannot assign a %1 to a %2").arg(source.className(), className()));
}

TDCItems::~TDCItems() { Clear(); }

void TDCItems::Clear()
{
    while (!m_list.isEmpty())
        delete m_list.last(); // the item's destructor takes it off the list
}

TDCItem *TDCItems::GetItem(int index) const
{
    if (index < 0 || index >= m_list.size())
        throw vandrel::Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_list.at(index);
}

void TDCItems::Assign(const TDCItems &source)
{
    // Without this guard Clear would free the source's items before they are copied.
    if (&source == this)
        return;
    Clear();
    for (const TDCItem *from : source.m_list) {
        // createItem has already appended the item; if Assign throws, the unique_ptr frees it and
        // so takes it off the list again, leaving the items copied so far.
        std::unique_ptr<TDCItem> item(createItem());
        item->Assign(*from);
        item.release(); // already in the list
    }
}

// ---- TDCFieldDesc / TDCFieldDescs ----

TDCFieldDesc::TDCFieldDesc(TDCFieldDescs *owner) : TDCItem(owner) {}

void TDCFieldDesc::Assign(const TDCItem &source)
{
    const auto *from = dynamic_cast<const TDCFieldDesc *>(&source);
    // assignError never returns, so a null from is never read.
    if (!from)
        assignError(source);
    AliasName = from->AliasName;
    DataType = from->DataType;
    FieldName = from->FieldName;
    TableAlias = from->TableAlias;
    TableName = from->TableName;
}

void TDCFieldDesc::Assign(const vdb::FieldDef &definition)
{
    AliasName.clear();
    FieldName = definition.name;
    DataType = filterFieldType(definition.type);
}

void TDCFieldDescs::Assign(const QList<vdb::FieldDef> &definitions)
{
    Clear();
    for (const vdb::FieldDef &definition : definitions)
        (new TDCFieldDesc(this))->Assign(definition);
}

void TDCFieldDescs::AddFrom(const TDCFieldDescs &other)
{
    const int count = other.Count(); // fixed first: other may be this list
    for (int i = 0; i < count; ++i)
        (new TDCFieldDesc(this))->Assign(*other.Items(i));
}

TDCFieldDesc *TDCFieldDescs::FindByName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->hasName(name))
            return Items(i);
    }
    return nullptr;
}

TDCFieldDesc *TDCFieldDescs::FindByNameAndTable(const QString &name, const QString &table) const
{
    for (int i = 0; i < Count(); ++i) {
        TDCFieldDesc *field = Items(i);
        // Either name of the table matches, so a column of EMP aliased e is found by "EMP" or by
        // "e"; the comparison is case-sensitive.
        if (field->hasName(name) && (field->TableName == table || field->TableAlias == table))
            return field;
    }
    return nullptr;
}

void TDCFieldDescs::SetTableAlias(const QString &alias)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->TableAlias = alias;
}

void TDCFieldDescs::SetTableName(const QString &name)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->TableName = name;
}

TDCItem *TDCFieldDescs::createItem() { return new TDCFieldDesc(this); }

// ---- TDCFilterDesc / TDCFilterDescs ----

TDCFilterDesc::TDCFilterDesc(TDCFilterDescs *owner, TDCFieldDesc *field) : TDCItem(owner), m_fieldDesc(field) {}

FilterFieldType TDCFilterDesc::fieldType() const
{
    // A criterion without a field, as createItem makes it, counts as Other, and ValidateValue
    // accepts any value for it.
    return m_fieldDesc ? m_fieldDesc->DataType : FilterFieldType::Other;
}

void TDCFilterDesc::requireStringField() const
{
    if (!isStringField())
        throw vandrel::Error(QStringLiteral("Invalid operation on this data type"));
}

void TDCFilterDesc::SetCaseSensitive(bool value)
{
    // Setting the current value returns before the check, so SetCaseSensitive(false) on a fresh
    // criterion of a numeric field does not raise.
    if (value == m_caseSensitive)
        return;
    requireStringField();
    m_caseSensitive = value;
}

void TDCFilterDesc::SetOperation(int value)
{
    if (value == m_operation)
        return;
    // The range is checked before the field type, so an out-of-range row raises the search-type
    // message on any field.
    if (value < 0 || value >= kOperationCount)
        throw vandrel::Error(QStringLiteral("'%1' is not a valid search type").arg(value));
    if (isLikeOperation(value))
        requireStringField();
    m_operation = value;
}

void TDCFilterDesc::ValidateValue(const QString &value) const { vfilter::ValidateValue(fieldType(), value); }

void TDCFilterDesc::SetStartValue(const QString &value)
{
    // An unchanged value is not validated again.
    if (value == m_startValue)
        return;
    ValidateValue(value);
    m_startValue = value;
}

void TDCFilterDesc::SetEndValue(const QString &value)
{
    if (value == m_endValue)
        return;
    ValidateValue(value);
    m_endValue = value;
}

void TDCFilterDesc::Assign(const TDCItem &source)
{
    const auto *from = dynamic_cast<const TDCFilterDesc *>(&source);
    if (!from)
        assignError(source);
    m_caseSensitive = from->m_caseSensitive;
    m_endValue = from->m_endValue;
    // The pointer is copied, so the copy refers to the same field description objects as the
    // source.
    m_fieldDesc = from->m_fieldDesc;
    m_operation = from->m_operation;
    m_startValue = from->m_startValue;
}

TDCFilterDesc *TDCFilterDescs::findByField(const TDCFieldDesc *field) const
{
    for (int i = 0; i < Count(); ++i) {
        // Matches by identity: a copy of the same column in another TDCFieldDescs is a different
        // field.
        if (Items(i)->FieldDesc() == field)
            return Items(i);
    }
    return nullptr;
}

TDCItem *TDCFilterDescs::createItem() { return new TDCFilterDesc(this, nullptr); }

} // namespace vfilter
