/*
 * Copies stored layout data onto a form and, one call per component, onto what it holds; a
 * component that is not a control takes only its name and settings.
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

void ApplyStoredSettings(TForm& form, TComponent& component, const char* name, const char* parent,
                         QRect bounds, const char* text, int tabOrder, StoredFont font,
                         std::span<const StoredSetting> settings)
{
    component.SetName(name);
    if (auto* control = dynamic_cast<TControl*>(&component)) {
        // A null parent means the form itself; a named one must already be findable, so containers
        // go before their contents.
        TWinControl* container = parent ? form.FindComponent<TWinControl>(parent) : &form;
        if (!container)
            throw Exception(QString("%1 has no parent %2").arg(name, parent));
        control->SetParent(container);
        if (font.name) {
            control->Font()->SetName(font.name);
            control->Font()->SetHeight(font.height);
        }
        control->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        if (text)
            control->SetStoredText(text);
        control->SetTabOrder(tabOrder);
    }
    // Applied in the order given, which can matter: a TGauge whose maximum is still 100 cuts
    // Progress 150 to 100, even if MaxValue 200 follows.
    for (const StoredSetting& setting : settings)
        component.SetStoredProperty(setting.property, setting.value);
}
