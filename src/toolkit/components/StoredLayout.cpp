/*
 * Applies a form's stored design to live objects: the form's own properties, each component's name
 * and settings, and each control's parent, font, bounds, text and tab order.
 */
#include "toolkit/StoredLayout.h"

void ApplyStoredForm(TForm& form, const StoredForm& stored)
{
    form.SetName(stored.name);
    form.SetCaption(stored.caption);
    form.SetIcon(stored.icon);
    form.SetClientSize(stored.clientWidth, stored.clientHeight);
    form.SetColor(stored.color);
    form.Font()->SetName(stored.font.name);
    form.Font()->SetHeight(stored.font.height);
}

void ApplyStoredSettings(TComponent& component, const char* name, std::span<const StoredSetting> settings)
{
    // Settings are applied in the order given, so a later one acts on what the earlier ones left.
    component.SetName(name);
    for (const StoredSetting& setting : settings)
        component.SetStoredProperty(setting.property, setting.value);
}

void ApplyStoredPlacement(TForm& form, TControl& control, const char* parent, QRect bounds, const char* text,
                          int tabOrder, StoredFont font)
{
    // A null parent means the form itself; a named one is looked up, so it needs its name
    // beforehand. Null font names and texts leave the control's own.
    control.SetParent(parent ? form.ComponentNamed<TWinControl>(parent) : &form);
    if (font.name) {
        control.Font()->SetName(font.name);
        control.Font()->SetHeight(font.height);
    }
    control.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    if (text)
        control.SetStoredText(text);
    control.SetTabOrder(tabOrder);
}
