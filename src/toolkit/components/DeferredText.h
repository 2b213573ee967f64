#pragma once
// Text that the program may set many times within one handler reaches its widget once:
// at the next turn of the event loop, or earlier when something needs the widget as it will be.

#include "toolkit/Types.h"

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <optional>

class DeferredText {
public:
    // A write still pending is dropped when context goes.
    DeferredText(QObject* context, std::function<String()> read, std::function<void(const String&)> write)
        : context_(context), read_(std::move(read)), write_(std::move(write))
    {
    }

    String Get() const { return pending_ ? *pending_ : read_(); }

    void Set(const String& text)
    {
        pending_ = text;
        if (scheduled_)
            return;
        scheduled_ = true;
        QMetaObject::invokeMethod(context_, [this] { Flush(); }, Qt::QueuedConnection);
    }

    void Flush()
    {
        scheduled_ = false;
        if (!pending_)
            return;
        const String text = std::move(*pending_);
        pending_.reset();
        write_(text);
    }

private:
    QObject* context_;
    std::function<String()> read_;
    std::function<void(const String&)> write_;
    std::optional<String> pending_;
    bool scheduled_ = false;
};
