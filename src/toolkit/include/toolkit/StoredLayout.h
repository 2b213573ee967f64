#pragma once
// A form's stored layout and event wiring as data tables, and their loading.

#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"

#include <functional>
#include <span>
#include <vector>

// The typed field of Form that a stored component is created into; its type is the component's kind.
template <class Form>
class FieldOf {
public:
    template <class Kind>
    FieldOf(Kind* Form::*field)
        : create_([field](Form& form) {
              auto* component = new Kind(&form);
              form.*field = component;
              return component;
          })
    {
    }

    TComponent* Create(Form& form) const { return create_(form); }

private:
    std::function<TComponent*(Form&)> create_;
};

struct StoredFont {
    const char* name = nullptr; // nullptr: the parent's font
    int height = 0;
};

struct StoredSetting {
    const char* property;
    int value;
};

inline constexpr int NoTabStop = -1;

template <class Form>
struct StoredComponent {
    FieldOf<Form> field;
    const char* name;
    const char* parent; // nullptr: the form
    int left, top, width, height;
    const char* text; // caption, text or memo line; nullptr: not stored
    int tabOrder;
    StoredFont font;
    std::vector<StoredSetting> settings;
};

// A component that is not seen (a timer): only its name and settings are stored.
template <class Form>
struct StoredNonVisual {
    FieldOf<Form> field;
    const char* name;
    std::vector<StoredSetting> settings;
};

// The window's own stored settings.
struct StoredForm {
    const char* name;
    const char* caption;
    const char* icon; // in the program's resources
    int clientWidth, clientHeight;
    TColor color;
    StoredFont font;
};

template <class Form>
struct StoredWiring {
    const char* source; // a component's name, or the form's
    TEvent event;
    void (Form::*handler)(TObject* Sender);
};

// A stored row's name and settings, for any component.
void ApplyStoredSettings(TComponent& component, const char* name, std::span<const StoredSetting> settings);
// Where a stored control stands and what it shows.
void ApplyStoredPlacement(TForm& form, TControl& control, const char* parent, QRect bounds, const char* text,
                          int tabOrder, StoredFont font);
void ApplyStoredForm(TForm& form, const StoredForm& stored);

template <class Form>
void LoadStoredLayout(Form& form, const StoredForm& stored, std::span<const StoredComponent<Form>> components,
                      std::span<const StoredNonVisual<Form>> nonVisual)
{
    ApplyStoredForm(form, stored);
    for (const StoredComponent<Form>& row : components) {
        TComponent* component = row.field.Create(form);
        ApplyStoredSettings(*component, row.name, row.settings);
        ApplyStoredPlacement(form, dynamic_cast<TControl&>(*component), row.parent,
                             QRect(row.left, row.top, row.width, row.height), row.text, row.tabOrder, row.font);
    }
    for (const StoredNonVisual<Form>& row : nonVisual)
        ApplyStoredSettings(*row.field.Create(form), row.name, row.settings);
    form.UpdateTabOrder();
}

template <class Form>
void WireEvents(Form& form, std::span<const StoredWiring<Form>> wiring)
{
    for (const StoredWiring<Form>& row : wiring) {
        TComponent* source = form.Name() == row.source ? &form : form.template ComponentNamed<TComponent>(row.source);
        source->Event(row.event) = [&form, handler = row.handler](TObject* sender) { (form.*handler)(sender); };
    }
}
