/*
 * Wraps QApplication's event delivery in a catch-all: an exception escaping any receiver goes to
 * the installed error handler, and the event reports as unhandled.
 */
#include "apperror/GuardedApplication.h"

#include "apperror/ApplicationErrors.h"

namespace vandrel {

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleCurrentException();
        return false;
    }
}

} // namespace vandrel

#include "moc_GuardedApplication.cpp"
