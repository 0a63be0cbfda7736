#pragma once
// Keys and clicks in a grid as a user makes them: every key goes to the widget that has the
// focus at that moment, so the cell editor the first key opens takes the rest.

#include "mainwindow/stringgrid_ui.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <utility>

inline void TypeKeys(const QString& text) {
    for (const QChar ch : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The widget a click on the cell reaches (its open editor, or the grid), and where on it.
inline std::pair<QWidget*, QPoint> CellTarget(TStringGrid* grid, int col, int row) {
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QWidget* on = grid->viewport()->childAt(at);
    if (!on) return {grid->viewport(), at};
    return {on, on->mapFrom(grid->viewport(), at)};
}

inline void ClickCell(TStringGrid* grid, int col, int row,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const auto [on, at] = CellTarget(grid, col, row);
    QTest::mouseClick(on, Qt::LeftButton, modifiers, at);
}

// The first click chooses the cell, and where an editor opens on it at once, the second reaches
// that editor.
inline void DoubleClickCell(TStringGrid* grid, int col, int row) {
    ClickCell(grid, col, row);
    const auto [on, at] = CellTarget(grid, col, row);
    QTest::mouseDClick(on, Qt::LeftButton, Qt::NoModifier, at);
}

// Each value typed and followed by `key` (Return, Tab).
inline void TypeEach(const QStringList& values, Qt::Key key) {
    for (const QString& value : values) {
        TypeKeys(value);
        PressKey(key);
    }
}

// Types `text` over the cell, then takes it back with Escape.
inline void TypeOverAndEscape(TStringGrid* grid, int col, int row, const QString& text) {
    ClickCell(grid, col, row);
    TypeKeys(text);
    PressKey(Qt::Key_Escape);
}

// Begins typing `begun` in the cell, then pastes `block` with Ctrl+V.
inline void PasteWhileTyping(TStringGrid* grid, int col, int row, const QString& begun,
                             const QString& block) {
    ClickCell(grid, col, row);
    TypeKeys(begun);
    QApplication::clipboard()->setText(block);
    PressKey(Qt::Key_V, Qt::ControlModifier);
}

// Scripted prompts that, as a real box or file dialog does, take the focus away to a modal window
// of their own while they are shown and give it back to the window that had it.
class TFocusTakingPrompts : public ScriptedPrompts {
public:
    void ShowMessage(TMessageKind kind, const QString& text) override {
        TakeFocus();
        ScriptedPrompts::ShowMessage(kind, text);
    }
    TAnswer Confirm(const QString& text, bool withCancel) override {
        TakeFocus();
        return ScriptedPrompts::Confirm(text, withCancel);
    }
    QString SaveFileName(const QString& title, const QString& filter,
                         const QString& suggestedName) override {
        TakeFocus();
        return ScriptedPrompts::SaveFileName(title, filter, suggestedName);
    }

    // The box takes the focus, and once closed its window is active again only after the code
    // that showed it has gone on, as a window manager hands the activation back. As under X, the
    // grid that had the focus gets it back without a focus-in of its own: the keys reach it while
    // no cell editor is open.
    static void TakeFocus() {
        QWidget* back = QApplication::activeWindow();
        QDialog box(back);
        box.setModal(true);
        auto* button = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        QApplication::setActiveWindow(&box);
        button->setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents();
        box.hide();
        QApplication::setActiveWindow(nullptr);
        if (!back) return;
        auto* noFocusIn = new TNoGridFocusIn(qApp);
        QTimer::singleShot(0, back, [back, noFocusIn] {
            QApplication::setActiveWindow(back);
            delete noFocusIn;
        });
    }

private:
    struct TNoGridFocusIn : QObject {
        explicit TNoGridFocusIn(QObject* app) : QObject(app) { app->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override {
            return event->type() == QEvent::FocusIn && qobject_cast<TStringGrid*>(watched);
        }
    };
};
