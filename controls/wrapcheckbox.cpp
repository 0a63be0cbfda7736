/*
 * Lets a check box's caption wrap over several lines. CaptionRect wraps the caption within the
 * style's contents area of a box and centres it vertically there. heightForWidth adds the extra
 * lines to the one-line height. paintEvent leaves a one-line caption to QCheckBox; otherwise it
 * draws the indicator beside the first line, then the wrapped text.
 */
#include "controls/wrapcheckbox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kWrapFlags = Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

QRect TWrapCheckBox::CaptionRect(const QRect& box) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = box;
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // A height of 1 << 20 leaves the measure open downwards, so only the width breaks lines.
    const QRect lines = fontMetrics().boundingRect(QRect(room.left(), 0, room.width(), 1 << 20),
                                                   kWrapFlags, text());
    return QStyle::alignedRect(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, lines.size(),
                               room);
}

int TWrapCheckBox::heightForWidth(int width) const {
    const int oneLine = QCheckBox::sizeHint().height();
    const int lines = CaptionRect(QRect(0, 0, width, oneLine)).height();
    return std::max(oneLine, lines + oneLine - fontMetrics().height());
}

void TWrapCheckBox::paintEvent(QPaintEvent* event) {
    const QRect caption = CaptionRect(rect());
    if (caption.height() <= fontMetrics().height()) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    // The indicator (and the focus frame) in a one-line box around the first line.
    option.text.clear();
    const int oneLine = QCheckBox::sizeHint().height();
    option.rect.setTop(caption.top() + fontMetrics().height() / 2 - oneLine / 2);
    option.rect.setHeight(oneLine);
    painter.drawControl(QStyle::CE_CheckBox, option);
    style()->drawItemText(&painter, caption, kWrapFlags, palette(), isEnabled(), text,
                          QPalette::WindowText);
}
