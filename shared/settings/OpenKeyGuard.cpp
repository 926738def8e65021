#include "OpenKeyGuard.h"

#include "SettingsRoutines.h"

#include <exception>

OpenKeyGuard::OpenKeyGuard(const QString &subKey) : m_subKey(subKey), m_open(OpenSettingsKey(subKey)) {}

OpenKeyGuard::~OpenKeyGuard()
{
    if (!m_open)
        return;
    try {
        CloseSettingsKey();
    } catch (const std::exception &e) {
        // Raising from a destructor would end the program; the failed save is reported on
        // the console instead. close() reports it to the caller.
        qWarning("The settings key \"%s\" could not be saved: %s", qPrintable(m_subKey), e.what());
    }
}

void OpenKeyGuard::close()
{
    m_open = false;
    CloseSettingsKey();
}
