#pragma once
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace vfilter {

// The filter dialog runs inside the event loop, where an exception cannot travel up
// to the host's handler. It hands such errors (a value that does not convert, a
// summary without criteria) to this handler instead. The default shows the host
// handler's texts, "Oracle Error: " or "Non Oracle Error: " and the message, in an
// error box through vandrel::messages(); a host may install its own handler.
using FilterErrorHandler = std::function<void(QWidget *parent, const std::exception &error)>;

void setFilterErrorHandler(FilterErrorHandler handler); // an empty handler restores the default
void reportFilterError(QWidget *parent, const std::exception &error);

// The message of an error as the programs show it.
QString filterErrorText(const std::exception &error);

} // namespace vfilter
