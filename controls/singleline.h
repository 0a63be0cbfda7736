#pragma once
// One-line fields keep one line: a pasted value's line end is dropped, other line breaks and
// TABs become blanks (SingleLineText), whether the text is typed, pasted or set.

#include <QValidator>

class QWidget;

class TSingleLineValidator : public QValidator {
    Q_OBJECT

public:
    explicit TSingleLineValidator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
};

// Every one-line field below `root` that has no validator of its own gets one; the text fields
// of number boxes keep theirs.
void KeepSingleLine(QWidget* root);
