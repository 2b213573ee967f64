#pragma once
// A click as classic components know it: the left button pressed and released inside the control.

#include <QObject>
#include <functional>

class QWidget;

class ClickFilter : public QObject {
public:
    enum Source { Mouse, KeyboardFocus };

    // Watches target's mouse events, or its gaining the focus by Tab or Backtab, which is how
    // the keyboard operates a control that has no key of its own for a click.
    // The filter is owned by target.
    ClickFilter(QWidget* target, Source source, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target_;
    Source source_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};
