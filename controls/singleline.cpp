/*
 * Rewrites every text through SingleLineText and always accepts it, so no key is refused;
 * KeepSingleLine gives that validator to the line edits under a widget.
 */
#include "controls/singleline.h"

#include "platform/textutil.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

QValidator::State TSingleLineValidator::validate(QString& input, int& pos) const {
    input = SingleLineText(input, pos);
    return Acceptable;
}

void KeepSingleLine(QWidget* root) {
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        // A number box's text field is passed over, whatever validator it has.
        if (edit->validator() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;
        edit->setValidator(new TSingleLineValidator(edit));
    }
}
