#pragma once
// Errors raised by handlers; the application's error handler is the only place that catches them.

#include "toolkit/Types.h"

#include <QByteArray>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(String message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const String& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    String message_;
    QByteArray utf8_;
};

// A file could not be opened for reading.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file was opened but could not be read to its end.
class EReadError : public Exception {
public:
    using Exception::Exception;
};
