#include "ErrorReporter.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "db/Types.h"
#include "sound/PlaySound.h"
#include "sound/SoundNames.h"

namespace vandrel {

bool isDatabaseError(const std::exception &error) { return dynamic_cast<const vdb::DatabaseError *>(&error); }

QString ErrorReporter::text(const std::exception &error)
{
    // A handler's failure has no place in a statement to point at, so the text ends with
    // the message (the query thread adds the line and column of its own).
    if (const auto *database = dynamic_cast<const vdb::DatabaseError *>(&error))
        return QStringLiteral("Oracle Error: ") + database->message();
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return QStringLiteral("Non Oracle Error: ") + own->message();
    return QStringLiteral("Non Oracle Error: ") + QString::fromLocal8Bit(error.what());
}

QString ErrorReporter::sound(const std::exception &error) const
{
    if (!m_sounds)
        return {};
    return isDatabaseError(error) ? HelpSound : SighSound;
}

void ErrorReporter::report(QWidget *parent, const std::exception &error, bool soundEffects) const
{
    const QString path = sound(error);
    if (soundEffects && !path.isEmpty())
        PlaySoundAsync(path);
    showErrorMessage(parent, text(error));
}

} // namespace vandrel
