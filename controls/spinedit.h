#pragma once

#include <QSpinBox>

// A box of whole numbers that keeps what is typed exactly as typed: no key is refused or
// changed on the way in. The text is taken when the box is left, on Return or before a step of
// the arrows; a text that is not a whole number within the range is refused: the box shows its
// last value again and Refused names the text (after the focus has moved on, when leaving).
class TSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // Takes the text now (a command reads the box); false when it was refused.
    bool Commit();

signals:
    void Refused(const QString& typed);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;

private:
    bool Takes(const QString& text, int& value) const;
    // The refused text, the box back at its last value.
    QString Revert();
};
