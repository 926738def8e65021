#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

// The store of last confirmed bind values: one string value per variable name (upper
// case, no marker) under a settings key, holding the type number, ";" and the value
// ("3;abc"; only the first ";" separates, so a value may contain more).
namespace bindvars {

// The key both hosts (the query editor and the report runner) keep their values under,
// so a value confirmed in one is offered by the other.
inline const QString VariablesKeyPath = QStringLiteral("Software\\Arvenmoor Consultants Inc.\\Query Vandrel\\Variables");

struct StoredBindValue {
    quint8 dataType = 0;
    QString value;
};

// Reads a stored value; nothing when it is malformed (no ";", a type that is not 1, 2 or
// 3), which then counts as never stored.
std::optional<StoredBindValue> parseStoredBindValue(const QString &stored);
QString formatStoredBindValue(quint8 dataType, const QString &value);

} // namespace bindvars
