#pragma once
// A plain multi-line text box whose pasted or dropped text can be refused before it goes in:
// the check sees the whole text the box would then hold, and a refused insertion leaves the box
// as it was.

#include <QPlainTextEdit>
#include <functional>

class QMimeData;

class TCheckedMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    // Whether the box takes an insertion that would make it hold `text`.
    using TInsertCheck = std::function<bool(const QString& text)>;

    explicit TCheckedMemo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
    void SetInsertCheck(TInsertCheck check) { check_ = std::move(check); }

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    TInsertCheck check_;
};
