#include "db/sqlite/OracleValues.h"

#include <sqlite3.h>

namespace vdb::sqlite {

void registerOracleTextFunctions(sqlite3 *db)
{
    Q_UNUSED(db);
}

} // namespace vdb::sqlite
