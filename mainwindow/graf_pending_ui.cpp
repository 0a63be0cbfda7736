// Handlers of later steps that the start-up already calls. Each moves to its step's own file
// when that step is built; until then it does what the start-up needs of it.
#include "mainwindow/graf_ui.h"
#include "texts/messagetable.h"

#include <QCheckBox>
#include <QLabel>

void TGraf::ComboBox3Change(QObject*) {
    // The calibration data grid's headings and connect button come with the regression step.
}

void TGraf::LabelShowAdvClick(QObject* sender) {
    // Opening and closing only; the options' own behaviour comes with the advanced options.
    const bool normal = sender == LabelShowAdv;
    QWidget* cover = normal ? PanelNAdvanced : PanelRAdvanced;
    QLabel* toggle = normal ? LabelShowAdv : LabelRShowAdv;
    if (!cover->isHidden()) {
        cover->hide();
        toggle->setText(Msg(73));
    } else {
        for (QCheckBox* box :
             normal ? std::initializer_list<QCheckBox*>{CheckBoxNReliability, CheckBoxNdf,
                                                        CheckBoxNPooled}
                    : std::initializer_list<QCheckBox*>{CheckBoxRReliability, CheckBoxRdf})
            box->setChecked(false);
        cover->show();
        toggle->setText(Msg(72));
    }
    toggle->adjustSize();
}
