#include "apperror/ApplicationErrors.h"

#include "core/Errors.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QtGlobal>

namespace vandrel {

namespace {

ApplicationErrorHandler &installedHandler()
{
    static ApplicationErrorHandler handler;
    return handler;
}

// Guards against a handler that raises while it reports: the second exception is only
// written to the console, so reporting can never loop or unwind into the event loop.
bool &reporting()
{
    static bool busy = false;
    return busy;
}

void fallbackReport(const std::exception &error)
{
    showErrorMessage(QApplication::activeWindow(), QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()));
}

} // namespace

void setApplicationErrorHandler(ApplicationErrorHandler handler) { installedHandler() = std::move(handler); }

bool hasApplicationErrorHandler() { return static_cast<bool>(installedHandler()); }

void handleException(const std::exception &error) noexcept
{
    if (reporting()) {
        qWarning("An error occurred while another was being reported: %s", error.what());
        return;
    }
    reporting() = true;
    try {
        if (installedHandler())
            installedHandler()(error);
        else
            fallbackReport(error);
    } catch (const std::exception &failure) {
        qWarning("The error handler failed: %s (while reporting: %s)", failure.what(), error.what());
    } catch (...) {
        qWarning("The error handler failed (while reporting: %s)", error.what());
    }
    reporting() = false;
}

void handleCurrentException() noexcept
{
    try {
        throw;
    } catch (const std::exception &error) {
        handleException(error);
    } catch (...) {
        handleException(Error(QStringLiteral("An unknown error occurred.")));
    }
}

} // namespace vandrel
