#pragma once
#include <exception>
#include <functional>

namespace query {

using ErrorHandler = std::function<void(const std::exception &)>;

// Runs a command's body; a failure goes to the handler (the window's HandleExcepts).
// Returns whether the body ran to its end.
template <typename F>
bool runReported(const ErrorHandler &handleError, F &&body)
{
    try {
        body();
        return true;
    } catch (const std::exception &error) {
        if (handleError)
            handleError(error);
    }
    return false;
}

} // namespace query
