#include "controls/transedit.h"

#include <QPalette>

TTransEdit::TTransEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TTransEdit::SetAlignText(TAlignment value) {
    if (FAlignText == value) return;
    FAlignText = value;
    const Qt::Alignment horizontal = value == TAlignment::taCenter         ? Qt::AlignHCenter
                                     : value == TAlignment::taRightJustify ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
    setAlignment(horizontal | Qt::AlignVCenter);
}

// Qt composes a child over its parent's painting, so a clear base brush is all
// it takes: the parent's background and pictures stay visible under the text,
// whatever is typed and wherever the edit moves.
void TTransEdit::SetTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    QPalette colours = palette();
    if (value) {
        colours.setColor(QPalette::Base, Qt::transparent);
    } else {
        colours.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    }
    setAutoFillBackground(false);
    setPalette(colours);
    update();
}
