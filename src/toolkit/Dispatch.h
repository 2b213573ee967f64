#pragma once
// Where every event reaches its handler. An error that escapes a handler goes to the one error
// handler and never crosses Qt's event loop. The application object plugs its error box and its
// warning sound in here; the components need nothing above this unit.

#include "toolkit/Exceptions.h"
#include "toolkit/Types.h"

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// Runs a copy of handler, so that a handler may free the component that holds it.
void Dispatch(const TNotifyEvent& handler, TObject* sender);

// The one error handler; without one an error is dropped.
void SetErrorHandler(TExceptionEvent handler);
void HandleError(TObject* sender, const Exception& error);

// The warning sound for a refused key; without one, silence.
void SetBeepSound(std::function<void()> sound);
void Beep();
