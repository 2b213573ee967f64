#pragma once
// The vocabulary every component shares: strings, the root object and event handlers.

#include <QString>
#include <functional>

// Text is UTF-16, as the components show it.
using String = QString;

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler takes the object that raised the event and returns nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TEvent { OnClick, OnChange, OnTimer, OnCreate };
