#pragma once

#include <QLineEdit>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A one-line edit that can align its text and show its parent's background
// (and the pictures on it) through itself, also after typing and moving.
class TTransEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TTransEdit(QWidget* parent = nullptr);

    TAlignment AlignText() const { return FAlignText; }
    void SetAlignText(TAlignment value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

private:
    TAlignment FAlignText = TAlignment::taLeftJustify;
    bool FTransparent = false;
};
