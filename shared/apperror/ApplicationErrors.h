#pragma once
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// One place where every exception that leaves an event handler, a slot or a queued call
// ends up: the program's installed error handler (the workbench's HandleExcepts, ...).
//
// Qt does not route exceptions anywhere by itself; an exception that unwinds out of an
// event handler would end the program. GuardedApplication::notify catches whatever leaves
// the delivery of an event (a click, a key, a timer, a queued signal, and every slot such
// an event runs directly) and hands it here; guarded() does the same for code that runs
// outside an event (start-up, lambdas called by code that must not see the exception).
namespace vandrel {

// The handler receives the exception; a non-standard exception arrives as a
// vandrel::Error with a generic text.
using ApplicationErrorHandler = std::function<void(const std::exception &)>;

// Installs the handler (replacing any earlier one); an empty handler restores the
// fallback, which shows "Error: " + message in an error box.
void setApplicationErrorHandler(ApplicationErrorHandler handler);
bool hasApplicationErrorHandler();

// Hands the exception being handled (call inside a catch block) to the installed handler.
// Never raises: a handler that fails itself is reported on the console and ignored.
void handleCurrentException() noexcept;
// The same for a given exception.
void handleException(const std::exception &error) noexcept;

// Runs the callable now; an exception is handed to the handler and the call returns
// normally (a default-constructed result for a callable that returns a value).
template <typename F>
auto runGuarded(F &&function) noexcept -> std::invoke_result_t<F>
{
    using Result = std::invoke_result_t<F>;
    try {
        return std::forward<F>(function)();
    } catch (...) {
        handleCurrentException();
    }
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

// Wraps a callable for connect() or a queued call, so that its exceptions reach the
// handler wherever it runs:
//   connect(button, &QPushButton::clicked, this, guarded([this] { BtnConnectClick(); }));
template <typename F>
auto guarded(F function)
{
    return [function = std::move(function)](auto &&...arguments) mutable noexcept {
        runGuarded([&] { function(std::forward<decltype(arguments)>(arguments)...); });
    };
}

} // namespace vandrel
