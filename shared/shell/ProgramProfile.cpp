#include "ProgramProfile.h"

#include "db/Types.h"

namespace vandrel {

QString ProgramProfile::connectedCaptionFor(const vdb::LogonValues &logon) const
{
    // Both values in one pass: a "%1" inside a user's database alias stays as typed.
    return connectedCaption.arg(logon.database, logon.username);
}

} // namespace vandrel
