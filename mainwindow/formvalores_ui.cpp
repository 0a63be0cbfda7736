#include "mainwindow/formvalores_ui.h"

#include "mainwindow/stringgrid_ui.h"
#include "texts/applylanguage_ui.h"

#include <QPushButton>

TFormValores* FormValores = nullptr;

TFormValores::TFormValores(QWidget* parent) : QDialog(parent) {
    FormValores = this;
    setObjectName(QStringLiteral("FormValores"));
    setWindowTitle(QStringLiteral("Observations"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(336, 244);

    StringGrid1 = new TStringGrid(2, 11, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(0, 0, 336, 203);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetDefaultColWidth(70);
    StringGrid1->SetDefaultRowHeight(17);
    StringGrid1->SetColWidth(0, 31);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 203, 336, 41);
    Button2 = new QPushButton(QStringLiteral("Ok"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(88, 8, 75, 25);
    Button1 = new QPushButton(QStringLiteral("Cancel"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(172, 8, 75, 25);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void TFormValores::FormCreate() {
    ApplyLanguage(QStringLiteral("default"));
}
