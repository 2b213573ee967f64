#pragma once
// Components, controls and the controls that hold other controls.

#include "toolkit/Colors.h"
#include "toolkit/Font.h"
#include "toolkit/Types.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <memory>
#include <string_view>
#include <vector>

class QWidget;
class TWinControl;
class StoredProperties;

// Owns the components created with it as their owner and frees them with itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const String& Name() const { return name_; }
    void SetName(const String& name);

    TComponent* FindComponent(const String& name) const;
    template <class Kind>
    Kind* FindComponent(const String& name) const { return dynamic_cast<Kind*>(FindComponent(name)); }
    // The owned component of that name and kind; a misspelt name or a wrong kind raises an error.
    template <class Kind>
    Kind* ComponentNamed(const String& name) const
    {
        Kind* found = FindComponent<Kind>(name);
        if (!found)
            NoSuchComponent(name);
        return found;
    }

    // The handler slot of an event this kind raises; throws for an event it does not have.
    virtual TNotifyEvent& Event(TEvent event);
    // A stored integer setting by its designer name ("MaxValue", "Interval", ...); a name this kind
    // has not registered raises an error.
    void SetStoredProperty(std::string_view property, int value);

protected:
    // The kind's table of stored settings; a kind without any has none.
    virtual const StoredProperties* StoredPropertiesOfKind() const { return nullptr; }

    virtual void NameChanged() {}
    // Frees the owned components, the last created first.
    void DestroyComponents();
    // Told when an owned component is freed on its own.
    virtual void ComponentRemoved(TComponent*) {}

private:
    [[noreturn]] void NoSuchComponent(const String& name) const;

    TComponent* owner_;
    String name_;
    std::vector<std::unique_ptr<TComponent>> owned_;
};

// How a kind of control shows its colour: which palette role it paints,
// and whether it starts out following its parent's colour or with one of its own.
struct TColorBehaviour {
    QPalette::ColorRole role;
    bool parentColor;
    TColor ownColor;
};

inline constexpr TColorBehaviour FollowsParentColor{QPalette::Window, true, clBtnFace};
inline constexpr TColorBehaviour OwnWindowColor{QPalette::Base, false, clWindow};
inline constexpr TColorBehaviour OwnButtonFaceColor{QPalette::Window, false, clBtnFace};

// A component that is seen on screen: a Qt widget with position, colour, font and hint.
class TControl : public TComponent {
public:
    TControl(TComponent* AOwner, QWidget* widget, TColorBehaviour colorBehaviour);
    ~TControl() override;

    QWidget* Widget() const;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const;
    int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    virtual void SetBounds(int left, int top, int width, int height);

    TColor Color() const;
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }

    // The font in force; changing it gives the control a font of its own.
    TFont* Font();
    // The colour of the font in force, its own or its parent's.
    TColor FontColor() const;
    void SetParentFont(bool parentFont);

    String Hint() const { return hint_; }
    void SetHint(const String& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);

    // What a screen reader calls the control: its designer name unless its caption names it.
    void SetAccessibleName(const String& name);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }

    // The caption or text that the form designer stores for this kind.
    virtual void SetStoredText(const String& text);

    TNotifyEvent& Event(TEvent event) override;
    TNotifyEvent OnClick;

protected:
    void NameChanged() override;
    // Raises OnClick for a press and release of the left button inside mouseTarget.
    void RaiseClickFrom(QWidget* mouseTarget);
    // What the control's connections and queued calls hang on: they go when the control goes, though
    // its widget lives on until the event loop is back.
    QObject* Context() { return context_.get(); }
    // Kinds whose visible caption names them to assistive technology.
    virtual bool NamedByItsCaption() const { return false; }
    void Click();
    // Shows the control's colours, and its children's, whose ground may be this control's colour.
    void ApplyPalette();

private:
    void FontSet(bool looksDifferent);
    void ApplyHint();

    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    TColorBehaviour colorBehaviour_;
    bool parentColor_;
    TColor color_;
    bool parentFont_ = true;
    TFont font_;
    QColor textColor_; // as shown, on this control's ground
    String hint_;
    bool showHint_ = false;
    int tabOrder_ = -1;

    friend class TWinControl;
};

// A control that can be the parent of other controls.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    const std::vector<TControl*>& Controls() const { return children_; }
    // Where children's widgets live.
    virtual QWidget* ClientWidget() const { return Widget(); }

private:
    std::vector<TControl*> children_;
    friend class TControl;
};
