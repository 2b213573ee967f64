#pragma once
// Where every event reaches its handler. An error that escapes a handler goes to the one error
// handler and never crosses Qt's event loop. The application object sets that handler (its error
// box, or what replaces it); the components need nothing above this unit.

#include "toolkit/Exceptions.h"
#include "toolkit/Types.h"

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// Runs a copy of handler, so that a handler may free the component that holds it. The error
// handler is told the sender while it exists, and no sender once the handler has freed it.
void Dispatch(const TNotifyEvent& handler, TObject* sender);

// The one error handler. An error with none set is not lost: it is written to standard error,
// and in builds with assertions on it stops the program.
void SetErrorHandler(TExceptionEvent handler);
const TExceptionEvent& ErrorHandler();
