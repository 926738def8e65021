/*
 * Turns each typed bind item into a data-set variable, converting every value first and declaring
 * only after all of them succeeded.
 */
#include "bindvars/DeclareBindVariables.h"

#include "bindvars/BindValues.h"
#include "bindvars/ParamEditItems.h"
#include "core/Errors.h"
#include "db/DataSet.h"

#include <QList>

namespace {

struct Declaration {
    QString name;
    vdb::VariableType type;
    QVariant value;
};

std::optional<Declaration> declarationOf(const TDCParamEditItem &item)
{
    switch (item.DataType) {
    case TDCParamEditItem::String:
        return Declaration{item.Name, vdb::VariableType::String, item.Value};
    case TDCParamEditItem::Number:
        if (const auto number = bindvars::numberFromText(item.Value))
            return Declaration{item.Name, vdb::VariableType::Float, *number};
        throw vandrel::Error(bindvars::invalidNumberMessage(item.Value));
    case TDCParamEditItem::DateTime:
        if (const auto date = bindvars::dateTimeFromText(item.Value))
            return Declaration{item.Name, vdb::VariableType::Date, *date};
        throw vandrel::Error(bindvars::invalidDateTimeMessage(item.Value));
    default:
        // NoType, or any type number outside 1 to 3, yields nothing, so the item is skipped.
        return std::nullopt;
    }
}

} // namespace

void DeclareBindVariables(vdb::DataSet &dataSet, const TDCParamEditItems &items)
{
    // Collected first so that a throw on the second item leaves the data set untouched, even when
    // the first item converted.
    QList<Declaration> declarations;
    for (int i = 0; i < items.Count(); ++i) {
        if (auto declaration = declarationOf(items.Items(i)))
            declarations.append(std::move(*declaration));
    }
    for (const Declaration &d : declarations) {
        dataSet.declareVariable(d.name, d.type);
        dataSet.setVariable(d.name, d.value);
    }
}
