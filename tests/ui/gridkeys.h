#pragma once
// Keys and clicks in a grid as a user makes them: every key goes to the widget that has the
// focus at that moment, so the cell editor the first key opens takes the rest.

#include "mainwindow/stringgrid_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

inline void TypeKeys(const QString& text) {
    for (const QChar ch : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

inline void ClickCell(TStringGrid* grid, int col, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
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
