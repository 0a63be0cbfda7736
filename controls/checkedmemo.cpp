#include "controls/checkedmemo.h"

#include <QMimeData>
#include <QTextCursor>

void TCheckedMemo::insertFromMimeData(const QMimeData* source) {
    if (check_ && source && source->hasText()) {
        // Positions of the document and of its plain text agree: a block ends in one character.
        const QTextCursor cursor = textCursor();
        QString text = toPlainText();
        text.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                     source->text());
        if (!check_(text)) return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
