#pragma once
#include <QStringList>

// The statements of the save dialog's data sets, line by line (the saved-query list of the
// combo is the data module's).
namespace query {

// The installed applications named in the session's language (dbsetApplication).
extern const QStringList InstalledApplicationsSql;
// Every saved query with its row id (dbsetSaveQuery), the rows the save dialog changes.
extern const QStringList SavedQueryRowsSql;

} // namespace query
