#include "toolkit/Colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor ResolveColor(TColor color)
{
    if (!color.IsSystemColor())
        return QColor(color.Red(), color.Green(), color.Blue());

    const QPalette palette = QGuiApplication::palette();
    // Menus and button faces share the window colour of the platform palette, as classic desktops do.
    if (color == clWindow)
        return palette.color(QPalette::Base);
    if (color == clWindowText)
        return palette.color(QPalette::WindowText);
    return palette.color(QPalette::Window);
}
