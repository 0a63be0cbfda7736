#pragma once
// The about box: the product's name and version, a disclaimer and the link to its web page.
// Its texts are fixed: no language replaces them.

#include <QDialog>

class QLabel;

class TFormInfo : public QDialog {
    Q_OBJECT

public:
    explicit TFormInfo(QWidget* parent = nullptr);

    void Label3Click(QObject* sender);

    // The product's web page, shown by Label2 and opened by the link.
    static QString ProductPage();

    QLabel* Image1 = nullptr;
    QLabel* LabelTitle = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelMess = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFormInfo* FormInfo;
