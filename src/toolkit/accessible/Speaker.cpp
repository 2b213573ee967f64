#include "accessible/Speaker.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <utility>

namespace {

Speaker speaker = SystemSpeaker();

// The group box the focus was last in: entering another one names it first, as a desktop reader does.
QPointer<QObject> lastGroup;
// The message box last said: its message is said once, before its button, whichever Qt tells of first
// (the box's coming up on the desktop, its button's focus in the browser).
QPointer<QObject> lastAlert;

// The words for the roles of the window's controls, as a Czech desktop screen reader says them.
const std::pair<QAccessible::Role, const char*> roleWords[] = {
    {QAccessible::Button, "tlačítko"},
    {QAccessible::CheckBox, "zaškrtávací políčko"},
    {QAccessible::RadioButton, "rádiové tlačítko"},
    {QAccessible::Slider, "posunovač"},
    {QAccessible::SpinBox, "otáčecí tlačítko"},
    {QAccessible::EditableText, "text"},
    {QAccessible::Grouping, "panel"},
    {QAccessible::ProgressBar, "ukazatel průběhu"},
    {QAccessible::StaticText, "popisek"},
    {QAccessible::Graphic, "obrázek"},
    {QAccessible::AlertMessage, "upozornění"},
};

QString RoleWord(QAccessible::Role role)
{
    for (const auto& [kind, word] : roleWords)
        if (kind == role)
            return QString::fromUtf8(word);
    return {};
}

QString FirstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Checked or not for the kinds that have it, the value for those that hold one.
QString StateOrValue(QAccessibleInterface* control)
{
    switch (control->role()) {
    case QAccessible::CheckBox:
        return QString::fromUtf8(control->state().checked ? "zaškrtnuto" : "nezaškrtnuto");
    case QAccessible::RadioButton:
        return QString::fromUtf8(control->state().checked ? "vybráno" : "nevybráno");
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ProgressBar:
        if (QAccessibleValueInterface* value = control->valueInterface())
            return value->currentValue().toString();
        return control->text(QAccessible::Value);
    case QAccessible::EditableText:
        return FirstLine(control->text(QAccessible::Value));
    default:
        return {};
    }
}

QString Sentence(const QString& text)
{
    if (text.isEmpty() || QStringLiteral(".!?:").contains(text.back()))
        return text;
    return text + QLatin1Char('.');
}

// "Světlo/Tma, zaškrtávací políčko, nezaškrtnuto. Ukázka použití komponenty CheckBox, vlastnost Checked."
QString Description(QAccessibleInterface* control)
{
    QStringList parts{control->text(QAccessible::Name), RoleWord(control->role()), StateOrValue(control)};
    parts.removeAll(QString());
    QString said = Sentence(parts.join(QStringLiteral(", ")));
    const QString hint = Sentence(control->text(QAccessible::Description));
    if (!hint.isEmpty())
        said += QLatin1Char(' ') + hint;
    return said;
}

// The nearest of the interfaces above the control that has the role (and a name, where asked).
QAccessibleInterface* Around(QAccessibleInterface* control, QAccessible::Role role, bool named = false)
{
    for (QAccessibleInterface* up = control->parent(); up; up = up->parent())
        if (up->role() == role && (!named || !up->text(QAccessible::Name).isEmpty()))
            return up;
    return nullptr;
}

// The named group box a control lies in: a message box's row of buttons is a group too, with no name,
// and says nothing.
QAccessibleInterface* GroupAround(QAccessibleInterface* control)
{
    return Around(control, QAccessible::Grouping, true);
}

// A message box as it comes up, before its button, once: "upozornění komponenty. Cannot open file …."
void SayAlertOnce(QAccessibleInterface* box)
{
    if (box->object() == lastAlert)
        return;
    lastAlert = box->object();
    speaker(Sentence(RoleWord(box->role()) + QLatin1Char(' ') + box->text(QAccessible::Name)) + QLatin1Char(' ') +
            Sentence(box->text(QAccessible::Value)));
}

// The control as the focus reaches it, after the group box it lies in when the focus came from outside it.
QString FocusReaches(QAccessibleInterface* control)
{
    QAccessibleInterface* group = GroupAround(control);
    QObject* groupObject = group ? group->object() : nullptr;
    QString said;
    if (groupObject && groupObject != lastGroup)
        said = Sentence(group->text(QAccessible::Name) + QStringLiteral(", ") + RoleWord(QAccessible::Grouping)) + QLatin1Char(' ');
    lastGroup = groupObject;
    return said + Description(control);
}

// A control's new state or value, said once the event loop turns: a change that Qt and the control
// both report (a spin edit's step) is said once, as is a value that passes through others in one step.
// Not said once the focus has left it: an arrow key in a group of radio buttons chooses the next one
// before moving the focus there, which says itself, and the one left behind is no longer the listener's.
void SayChangeOnce(QObject* control)
{
    static QPointer<QObject> changed;
    if (changed == control)
        return;
    changed = control;
    QMetaObject::invokeMethod(control, [control] {
        if (changed != control || QGuiApplication::focusObject() != control)
            return; // another control changed since, or the focus has moved on
        changed = nullptr;
        QAccessibleInterface* settled = QAccessible::queryAccessibleInterface(control);
        if (speaker && settled && settled->isValid())
            speaker(StateOrValue(settled));
    }, Qt::QueuedConnection);
}

} // namespace

Speaker InstallSpeaker(Speaker newSpeaker)
{
    return std::exchange(speaker, std::move(newSpeaker));
}

void SpeakAbout(QAccessibleEvent* event)
{
    if (!speaker)
        return;
    // A message box tells of itself as it is shown, before the focus reaches its button.
    if (event->type() == QAccessible::Alert) {
        QAccessibleInterface* box = event->accessibleInterface();
        if (box && box->isValid() && box->role() == QAccessible::AlertMessage)
            SayAlertOnce(box);
        return;
    }
    // Only what happens to the control that has the focus: the reader's listener is there. (Qt also
    // reports a focus leaving a control as a focus event of that control, and a spin edit's typing
    // both as its line edit's and as the spin edit's own.)
    if (event->object() != QGuiApplication::focusObject())
        return;
    QAccessibleInterface* control = event->accessibleInterface();
    if (!control || !control->isValid())
        return;
    switch (event->type()) {
    case QAccessible::Focus:
        if (QAccessibleInterface* box = Around(control, QAccessible::AlertMessage))
            SayAlertOnce(box);
        speaker(FocusReaches(control));
        break;
    case QAccessible::StateChanged:
        if (static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked)
            SayChangeOnce(event->object());
        break;
    case QAccessible::ValueChanged:
        if (control->role() != QAccessible::EditableText)
            SayChangeOnce(event->object());
        break;
    case QAccessible::TextInserted: // typing echoed; a spin edit says its new value instead
        if (control->role() == QAccessible::EditableText)
            speaker(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted());
        break;
    default:
        break;
    }
}

void SpeakShownText(QObject* widget, const QString& text)
{
    if (!speaker)
        return;
    QAccessibleInterface* shower = QAccessible::queryAccessibleInterface(widget);
    const QString name = shower ? shower->text(QAccessible::Name) : QString();
    const QString line = FirstLine(text);
    speaker(line.isEmpty() ? Sentence(name) : name + QStringLiteral(": ") + line);
}
