/*
 * Pushes the wait cursor when made and pops it when destroyed.
 */
#include "widgets/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vandrel {

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace vandrel
