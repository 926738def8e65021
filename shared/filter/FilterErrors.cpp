/*
 * Turns an exception from the filter into a report: an installed handler gets it, otherwise an
 * error box shows a text whose prefix names the error's kind.
 */
#include "filter/FilterErrors.h"

#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/Types.h"

namespace vfilter {

namespace {
FilterErrorHandler &installedHandler()
{
    // One handler for the whole program, built empty on first use.
    static FilterErrorHandler handler;
    return handler;
}
} // namespace

void setFilterErrorHandler(FilterErrorHandler handler) { installedHandler() = std::move(handler); }

QString filterErrorText(const std::exception &error)
{
    if (const auto *database = dynamic_cast<const vdb::DatabaseError *>(&error))
        return QStringLiteral("Oracle Error: ") + database->message();
    if (const auto *other = dynamic_cast<const vandrel::Error *>(&error))
        return QStringLiteral("Non Oracle Error: ") + other->message();
    // Any other exception falls back to what(), read as local 8-bit text.
    return QStringLiteral("Non Oracle Error: ") + QString::fromLocal8Bit(error.what());
}

void reportFilterError(QWidget *parent, const std::exception &error)
{
    if (installedHandler())
        installedHandler()(parent, error);
    else
        vandrel::showErrorMessage(parent, filterErrorText(error));
}

} // namespace vfilter
