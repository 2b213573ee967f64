#include "toolkit/Component.h"

#include "toolkit/Dispatch.h"
#include "toolkit/Exceptions.h"
#include "kernel/ClickFilter.h"
#include "components/StoredProperties.h"
#include "components/TiedToControl.h"

#include <QWidget>
#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_)
        owner_->owned_.emplace_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (!owner_)
        return;
    // Freed by someone other than its owner: the owner lets go of it.
    auto& siblings = owner_->owned_;
    const auto self = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (self != siblings.end()) {
        self->release();
        siblings.erase(self);
        owner_->ComponentRemoved(this);
    }
}

void TComponent::DestroyComponents()
{
    // Later components may live inside earlier ones, so they go first.
    while (!owned_.empty()) {
        std::unique_ptr<TComponent> last = std::move(owned_.back());
        owned_.pop_back();
    }
}

void TComponent::SetName(const String& name)
{
    name_ = name;
    NameChanged();
}

TComponent* TComponent::FindComponent(const String& name) const
{
    for (const auto& component : owned_)
        if (component->Name().compare(name, Qt::CaseInsensitive) == 0)
            return component.get();
    return nullptr;
}

void TComponent::NoSuchComponent(const String& name) const
{
    throw Exception(QString("%1 has no component %2 of that kind").arg(name_, name));
}

TNotifyEvent& TComponent::Event(TEvent)
{
    throw Exception(QString("%1 has no such event").arg(name_));
}

void TComponent::SetStoredProperty(std::string_view property, int value)
{
    const StoredProperties* table = StoredPropertiesOfKind();
    if (table && table->Set(*this, property, value))
        return;
    throw Exception(QString("%1 has no stored property %2").arg(name_, QString::fromUtf8(property)));
}

TControl::TControl(TComponent* AOwner, QWidget* widget, TColorBehaviour colorBehaviour)
    : TComponent(AOwner),
      widget_(widget),
      colorBehaviour_(colorBehaviour),
      parentColor_(colorBehaviour.parentColor),
      color_(colorBehaviour.ownColor),
      font_([this](bool looksDifferent) { FontSet(looksDifferent); })
{
    ApplyPalette();
}

TControl::~TControl()
{
    // Connections and queued calls end first: hiding the widget below can raise its signals.
    context_.reset();
    if (parent_)
        std::erase(parent_->children_, this);
    if (!widget_)
        return;
    // A handler may free its own sender from inside one of the widget's events, which Qt goes on
    // handling afterwards: the widget and what lives on it are cut off from this control now, the
    // widget is hidden, and it is deleted once the event loop is back.
    QList<QObject*> onTheWidget = widget_->findChildren<QObject*>();
    onTheWidget.prepend(widget_);
    for (QObject* object : onTheWidget)
        if (auto* tie = dynamic_cast<TiedToControl*>(object))
            tie->Detach();
    widget_->hide();
    widget_->deleteLater();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        widget_->setParent(parent_->ClientWidget());
        widget_->show();
    }
    ApplyPalette();
}

QWidget* TControl::Widget() const { return widget_; }

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, width, height);
}

TColor TControl::Color() const
{
    if (parentColor_ && parent_)
        return parent_->Color();
    return color_;
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    parentColor_ = false;
    ApplyPalette();
}

TFont* TControl::Font()
{
    if (parentFont_ && parent_)
        font_.Assign(*parent_->Font());
    return &font_;
}

void TControl::SetParentFont(bool parentFont)
{
    parentFont_ = parentFont;
    widget_->setFont(parentFont_ ? QFont() : font_.ToQFont());
    ApplyPalette();
}

// Setting the font gives the control a font of its own, whatever the value; what is shown changes only
// when the font looks different, or when the control stops following its parent here.
void TControl::FontSet(bool looksDifferent)
{
    const bool followedParent = parentFont_;
    parentFont_ = false;
    if (!looksDifferent && !followedParent)
        return;
    widget_->setFont(font_.ToQFont());
    ApplyPalette();
}

TColor TControl::FontColor() const
{
    return parentFont_ && parent_ ? parent_->FontColor() : font_.Color();
}

// Only what the control has of its own is set, so that Qt shows the parent's through otherwise: its own
// colour, and its text colour where that is its own or differs from the parent's. The text colour
// differs where the desktop's would not read on this control's ground but reads on the parent's (or
// the other way round): it is black or white here, whatever the parent shows on its own ground.
void TControl::ApplyPalette()
{
    QPalette palette;
    const QColor ground = ResolveColor(Color());
    if (!parentColor_)
        palette.setColor(colorBehaviour_.role, ground);
    textColor_ = ResolveTextColor(FontColor(), ground);
    if (!parentFont_ || !parent_ || textColor_ != parent_->textColor_)
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, textColor_);
    widget_->setPalette(palette);
    // A control that follows its parent's colour shows the parent through; one with its own paints it.
    widget_->setAutoFillBackground(colorBehaviour_.role == QPalette::Window && !parentColor_);
    if (auto* container = dynamic_cast<TWinControl*>(this))
        for (TControl* child : container->children_)
            child->ApplyPalette();
}

void TControl::SetHint(const String& hint)
{
    hint_ = hint;
    ApplyHint();
}

void TControl::SetShowHint(bool showHint)
{
    showHint_ = showHint;
    ApplyHint();
}

void TControl::ApplyHint()
{
    widget_->setToolTip(showHint_ ? hint_ : String());
    widget_->setAccessibleDescription(hint_);
}

void TControl::SetStoredText(const String&)
{
    throw Exception(QString("%1 stores no text").arg(Name()));
}

TNotifyEvent& TControl::Event(TEvent event)
{
    if (event == TEvent::OnClick)
        return OnClick;
    return TComponent::Event(event);
}

void TControl::NameChanged()
{
    widget_->setObjectName(Name());
    if (!NamedByItsCaption())
        widget_->setAccessibleName(Name());
}

void TControl::SetAccessibleName(const String& name)
{
    widget_->setAccessibleName(name);
}

TWinControl::~TWinControl()
{
    // As in the classic toolkit, a container takes its children with it: their widgets live inside its
    // widget, and a child control without its widget would be a husk. Each leaves its owner as it goes.
    while (!children_.empty())
        delete children_.back();
}

void TControl::RaiseClickFrom(QWidget* mouseTarget)
{
    new ClickFilter(mouseTarget, [this] { Click(); });
}

void TControl::Click()
{
    Dispatch(OnClick, this);
}
