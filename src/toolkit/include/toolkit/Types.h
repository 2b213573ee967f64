#pragma once
// The vocabulary every component shares: strings, the root object and event handlers.

#include <QString>
#include <functional>
#include <memory>

// Text is UTF-16, as the components show it.
using String = QString;

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    // Expires when the object is freed, so that whoever outlives it can tell.
    std::weak_ptr<const void> Life() const { return life_; }

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

// An event handler takes the object that raised the event and returns nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TEvent { OnClick, OnChange, OnTimer, OnCreate };
