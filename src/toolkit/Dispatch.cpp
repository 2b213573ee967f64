/*
 * Runs event handlers and passes the exceptions it catches to one replaceable error handler; that
 * handler and the beep sound are shared by the whole program and may be unset.
 */
#include "toolkit/Dispatch.h"

namespace {

TExceptionEvent errorHandler;
std::function<void()> beepSound;

} // namespace

void Dispatch(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    const TNotifyEvent running = handler;
    try {
        running(sender);
    } catch (const Exception& error) {
        HandleError(sender, error);
    } catch (const std::exception& error) {
        // Wrapped so that the error handler has one type to deal with.
        HandleError(sender, Exception(String::fromUtf8(error.what())));
    }
}

void SetErrorHandler(TExceptionEvent handler) { errorHandler = std::move(handler); }

void HandleError(TObject* sender, const Exception& error)
{
    if (errorHandler)
        errorHandler(sender, error);
}

void SetBeepSound(std::function<void()> sound) { beepSound = std::move(sound); }

void Beep()
{
    if (beepSound)
        beepSound();
}
