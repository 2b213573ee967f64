/*
 * Calls event handlers and catches the errors that escape them, passing each to one shared error
 * handler or, with none set, to stderr and a debug assertion.
 */
#include "toolkit/Dispatch.h"

#include <QtGlobal>
#include <cstdio>

namespace {

TExceptionEvent errorHandler;

void HandleError(TObject* sender, const Exception& error)
{
    if (errorHandler) {
        errorHandler(sender, error);
        return;
    }
    std::fprintf(stderr, "komponenty: an error reached no error handler: %s\n", error.what());
    std::fflush(stderr);
    Q_ASSERT_X(false, "Dispatch", "an error reached no error handler");
}

} // namespace

void Dispatch(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    // The handler may reassign or free the event it was called through; the copy keeps the running
    // function alive.
    const TNotifyEvent running = handler;
    // Taken before the call, since the handler may free sender; the error handler then gets null,
    // as it does for a null sender, whose empty weak_ptr counts as expired.
    const std::weak_ptr<const void> senderLife = sender ? sender->Life() : std::weak_ptr<const void>();
    const auto senderIfAlive = [&]() -> TObject* { return senderLife.expired() ? nullptr : sender; };
    try {
        running(sender);
    } catch (const Exception& error) {
        HandleError(senderIfAlive(), error);
    } catch (const std::exception& error) {
        HandleError(senderIfAlive(), Exception(String::fromUtf8(error.what())));
    }
}

void SetErrorHandler(TExceptionEvent handler) { errorHandler = std::move(handler); }

const TExceptionEvent& ErrorHandler() { return errorHandler; }
