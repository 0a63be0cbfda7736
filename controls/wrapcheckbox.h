#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto further lines when it is wider than the box: the lines
// are centred in the box's height, the indicator stands beside the first, and the whole box
// takes clicks. A caption that fits on one line looks as in a plain check box.
class TWrapCheckBox : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    bool hasHeightForWidth() const override { return true; }
    // The height the caption's lines take at `width`, never less than one line's box.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    // Where the caption's lines are drawn within a box of `box`.
    QRect CaptionRect(const QRect& box) const;
};
