#include "controls/spinedit.h"

#include "platform/numconv.h"
#include "platform/textutil.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // The value changes when the text is taken, never half-way through typing it.
    setKeyboardTracking(false);
}

bool TSpinEdit::Takes(const QString& text, int& value) const {
    return TryStrToInt(text, value) && value >= minimum() && value <= maximum();
}

QValidator::State TSpinEdit::validate(QString& input, int& pos) const {
    input = SingleLineText(input, pos);
    int value = 0;
    // Anything else may be typed; it is refused when taken.
    return Takes(input, value) ? QValidator::Acceptable : QValidator::Intermediate;
}

int TSpinEdit::valueFromText(const QString& text) const {
    int taken = 0;
    return Takes(text, taken) ? taken : value();
}

// The platform's fixup drops group separators ("5,5" would become 55): a text is taken as
// typed or refused, never mended.
void TSpinEdit::fixup(QString&) const {}

QString TSpinEdit::Revert() {
    const QString typed = lineEdit()->text();
    lineEdit()->setText(textFromValue(value()));
    return typed;
}

bool TSpinEdit::Commit() {
    int taken = 0;
    if (Takes(lineEdit()->text(), taken)) {
        interpretText();
        return true;
    }
    emit Refused(Revert());
    return false;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    int taken = 0;
    if (!Takes(lineEdit()->text(), taken)) {
        const QString typed = Revert();
        // A message box opened inside the focus change would swallow the click that moved it.
        QTimer::singleShot(0, this, [this, typed] { emit Refused(typed); });
    }
    QSpinBox::focusOutEvent(event);
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Commit();
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::stepBy(int steps) {
    if (Commit()) QSpinBox::stepBy(steps);
}
