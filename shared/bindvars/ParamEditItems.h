#pragma once
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class TDCParamEditItems;

// One bind variable of a statement: its name (upper case, without its ":" or "&"
// marker), the data type the user chose and the value as typed.
class TDCParamEditItem {
public:
    // Data types as the dialog's choices carry them and the variable store keeps them.
    enum : quint8 { NoType = 0, Number = 1, DateTime = 2, String = 3 };

    TDCParamEditItems *Owner = nullptr; // the list the item belongs to (not owned)
    QString Name;
    quint8 DataType = NoType;
    QString Value;
};

// The variables of one statement, in the order their names first occur in its text.
// Names are unique within the list, compared without regard to case.
class TDCParamEditItems {
public:
    TDCParamEditItems() = default;
    TDCParamEditItems(const TDCParamEditItems &) = delete;
    TDCParamEditItems &operator=(const TDCParamEditItems &) = delete;

    // Appends a new item with no type and an empty value; returns it (owned by the list).
    TDCParamEditItem &Add(const QString &name);
    void Clear();
    int Count() const { return int(m_items.size()); }
    // The item at a 0-based position; raises vandrel::Error outside the list.
    TDCParamEditItem &Items(int index);
    const TDCParamEditItem &Items(int index) const;
    // Position of the first item whose name matches without regard to (ASCII) case; -1 when none.
    int IndexOf(const QString &name) const;

    // The store of last confirmed values (see BindVariableStore.h).
    void LoadFromRegistry(const QString &keyPath);
    void SaveToRegistry(const QString &keyPath) const;

private:
    std::vector<std::unique_ptr<TDCParamEditItem>> m_items;
};
