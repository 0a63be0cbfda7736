#pragma once
// A handler of one control's events without a class of its own: the function sees each event
// before the control does and returns true to stop it there.

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class TEventHook : public QObject {
public:
    TEventHook(QObject* target, std::function<bool(QEvent*)> handler)
        : QObject(target), handler_(std::move(handler)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

private:
    std::function<bool(QEvent*)> handler_;
};

// Hooks `handler` to `target`'s events; the hook lives as long as the target.
inline void HookEvents(QObject* target, std::function<bool(QEvent*)> handler) {
    new TEventHook(target, std::move(handler));
}

// "Exit" of a control: its focus went to another control, not to a message box or another
// window for a while.
inline bool IsExit(QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A left click released over the control runs `click`.
inline void HookClick(QWidget* control, std::function<void()> click) {
    HookEvents(control, [control, click = std::move(click)](QEvent* event) {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && control->rect().contains(e->position().toPoint()))
            click();
        return false;
    });
}
