#include "WorkbenchErrors.h"

#include "WorkbenchSounds.h"
#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/Types.h"

namespace hub {

bool isDatabaseError(const std::exception &error) { return dynamic_cast<const vdb::DatabaseError *>(&error); }

QString errorReportText(const std::exception &error)
{
    // The workbench knows no location in a statement for its own errors, so the text ends
    // with the message (as the query thread's does when it has no location).
    if (const auto *database = dynamic_cast<const vdb::DatabaseError *>(&error))
        return QStringLiteral("Oracle Error: ") + database->message();
    if (const auto *own = dynamic_cast<const vandrel::Error *>(&error))
        return QStringLiteral("Non Oracle Error: ") + own->message();
    return QStringLiteral("Non Oracle Error: ") + QString::fromLocal8Bit(error.what());
}

QString errorReportSound(const std::exception &error) { return isDatabaseError(error) ? HelpSound : SighSound; }

void reportError(QWidget *parent, const std::exception &error, bool soundEffects)
{
    playSoundIf(soundEffects, errorReportSound(error));
    vandrel::showErrorMessage(parent, errorReportText(error));
}

} // namespace hub
