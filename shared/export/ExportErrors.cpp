/*
 * Turns a raised exception into the message and sound shown for a failed export, and hands a
 * session to the data set being exported.
 */
#include "ExportErrors.h"
#include "ExportProgress.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "db/Types.h"
#include "xlsx/XlsxWorkbook.h"

namespace vandrel {

ExportFailure exportFailureOf(const std::exception &error)
{
    // Cancellation is tested first and carries only its message, with no sound.
    if (dynamic_cast<const ExportCancelled *>(&error))
        return {QString::fromUtf8(error.what()), QString(), true};
    if (const auto *db = dynamic_cast<const vdb::DatabaseError *>(&error))
        return {QStringLiteral("Oracle Error: ") + db->message(), QStringLiteral("wav\\Help.Wav")};
    const auto *xlsx = dynamic_cast<const vxlsx::XlsxError *>(&error);
    // A workbook-library error gives its own message; anything else gives what().
    const QString message = xlsx ? xlsx->message() : QString::fromUtf8(error.what());
    return {QStringLiteral("Non Oracle Error: ") + message, QStringLiteral("wav\\Sigh.Wav")};
}

void shareSession(vdb::Session *session, vdb::DataSet *dataSet)
{
    // With a null session nothing is changed, and dataSet is not touched.
    if (!session)
        return;
    session->setThreadSafe(true);
    dataSet->setSession(session);
}

} // namespace vandrel
