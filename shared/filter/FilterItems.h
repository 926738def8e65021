#pragma once
#include "db/DataSet.h"
#include "filter/FieldTypes.h"

#include <QList>
#include <QString>

namespace vfilter {

class TDCItems;

// One item of a TDCItems list. An item belongs to the list given at construction:
// it appends itself there and removes itself when destroyed, so a list never holds
// a freed item.
class TDCItem {
public:
    explicit TDCItem(TDCItems *owner);
    virtual ~TDCItem();
    TDCItem(const TDCItem &) = delete;
    TDCItem &operator=(const TDCItem &) = delete;

    TDCItems *Owner() const { return m_owner; }
    // Copies the values of an item of the same kind; any other kind raises
    // "Cannot assign a <source> to a <target>".
    virtual void Assign(const TDCItem &source);
    virtual QString className() const = 0;

protected:
    [[noreturn]] void assignError(const TDCItem &source) const;

private:
    friend class TDCItems;
    TDCItems *m_owner;
};

// An ordered list that owns its items.
class TDCItems {
public:
    virtual ~TDCItems();
    TDCItems(const TDCItems &) = delete;
    TDCItems &operator=(const TDCItems &) = delete;

    // Frees every item, last first.
    void Clear();
    int Count() const { return int(m_list.size()); }
    // Raises "List index out of bounds (n)" outside 0 to Count() - 1.
    TDCItem *GetItem(int index) const;
    int indexOf(const TDCItem *item) const { return int(m_list.indexOf(const_cast<TDCItem *>(item))); }
    // Replaces the items with copies of the source's items, made as this list's kind.
    void Assign(const TDCItems &source);

protected:
    TDCItems() = default;
    // The kind of item Assign creates (an empty one, owned by this list).
    virtual TDCItem *createItem() = 0;

private:
    friend class TDCItem;
    QList<TDCItem *> m_list;
};

class TDCFieldDescs;

// One column of one table of the statement.
class TDCFieldDesc : public TDCItem {
public:
    explicit TDCFieldDesc(TDCFieldDescs *owner);

    // When non-empty, written instead of FieldName and matched by the finders.
    QString AliasName;
    FilterFieldType DataType = FilterFieldType::String;
    // As the database describes it (upper case for plain Oracle names).
    QString FieldName;
    // Alias of the column's table in the FROM list; empty when none.
    QString TableAlias;
    // The table as written in the FROM list, upper-cased.
    QString TableName;

    void Assign(const TDCItem &source) override;
    // From a data set's field definition: name and type; the table values stay.
    void Assign(const vdb::FieldDef &definition);
    QString className() const override { return QStringLiteral("TDCFieldDesc"); }
    // True when FieldName, or the AliasName when one is set, equals the name exactly.
    bool hasName(const QString &name) const
    {
        return FieldName == name || (!AliasName.isEmpty() && AliasName == name);
    }
    // FieldName, or AliasName when that is set: the name a condition uses.
    QString nameInConditions() const { return AliasName.isEmpty() ? FieldName : AliasName; }
};

// All columns of all tables of a statement.
class TDCFieldDescs : public TDCItems {
public:
    TDCFieldDescs() = default;
    ~TDCFieldDescs() override { Clear(); }

    using TDCItems::Assign;
    // One item per field definition, in order.
    void Assign(const QList<vdb::FieldDef> &definitions);
    // Appends a copy of each item of the other list.
    void AddFrom(const TDCFieldDescs &other);
    // The first item whose FieldName or (non-empty) AliasName equals the name exactly.
    TDCFieldDesc *FindByName(const QString &name) const;
    // As FindByName, and its TableName or TableAlias equals the table exactly.
    TDCFieldDesc *FindByNameAndTable(const QString &name, const QString &table) const;
    void SetTableAlias(const QString &alias);
    void SetTableName(const QString &name);
    TDCFieldDesc *Items(int index) const { return static_cast<TDCFieldDesc *>(GetItem(index)); }

protected:
    TDCItem *createItem() override;
};

class TDCFilterDescs;

// One search criterion on one field. Values are changed only through the validating
// setters; a setter that raises stores nothing.
class TDCFilterDesc : public TDCItem {
public:
    TDCFilterDesc(TDCFilterDescs *owner, TDCFieldDesc *field);

    bool CaseSensitive() const { return m_caseSensitive; }
    QString EndValue() const { return m_endValue; }
    // The tested column: a reference into a TDCFieldDescs list, not owned.
    TDCFieldDesc *FieldDesc() const { return m_fieldDesc; }
    int Operation() const { return m_operation; }
    QString StartValue() const { return m_startValue; }

    // Raises "Invalid operation on this data type" unless the field is a string field.
    void SetCaseSensitive(bool value);
    // Rows 10 to 12 need a string field (same message); rows outside 0 to 12 raise.
    void SetOperation(int value);
    // Raises vandrel::Error unless the value converts by the field's type.
    void ValidateValue(const QString &value) const;
    // Both run ValidateValue and store the value as given.
    void SetStartValue(const QString &value);
    void SetEndValue(const QString &value);

    // Copies all five values; the FieldDesc reference is shared, not copied.
    void Assign(const TDCItem &source) override;
    QString className() const override { return QStringLiteral("TDCFilterDesc"); }

    FilterFieldType fieldType() const;
    bool isStringField() const { return isStringType(fieldType()); }

private:
    void requireStringField() const;

    bool m_caseSensitive = false;
    QString m_endValue;
    TDCFieldDesc *m_fieldDesc = nullptr;
    int m_operation = 0;
    QString m_startValue;
};

// The criteria of a statement, at most one per field.
class TDCFilterDescs : public TDCItems {
public:
    TDCFilterDescs() = default;
    ~TDCFilterDescs() override { Clear(); }

    TDCFilterDesc *Items(int index) const { return static_cast<TDCFilterDesc *>(GetItem(index)); }
    // The criterion on that field, or nullptr.
    TDCFilterDesc *findByField(const TDCFieldDesc *field) const;

protected:
    TDCItem *createItem() override;
};

} // namespace vfilter
