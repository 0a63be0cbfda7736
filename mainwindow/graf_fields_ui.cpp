// The fields a user types into keep what was typed: one-line fields hold one line, and the boxes
// of whole numbers take a typed number as typed or refuse it with a message naming it.
#include "controls/singleline.h"
#include "controls/spinedit.h"
#include "mainwindow/graf_ui.h"
#include "projectedits/countentry.h"

#include <QApplication>
#include <QLabel>

void TGraf::BindTypedFields() {
    KeepSingleLine(this);
    const std::pair<QSpinBox*, QLabel*> boxes[] = {
        {SpinEdit1, LabelS3_iter},
        {SpinEdit2, findChild<QLabel*>(QStringLiteral("Label96"))},
        {SpinEdit3, LabelObservations},
        {SpinEdit_gl_y, Label_gl_y},
    };
    for (const auto& [spin, label] : boxes) {
        auto* box = qobject_cast<TSpinEdit*>(spin);
        if (!box) continue;
        connect(box, &TSpinEdit::Refused, this, [this, box, label](const QString& typed) {
            prompts().ShowMessage(TMessageKind::Error,
                                  CountRefusal(label ? label->text() : QString(), typed,
                                               box->minimum(), box->maximum(), box->value()));
            // The keyboard goes back to the box the message names, wherever the message found it.
            FocusField(box);
        });
    }
}

void TGraf::TakeTypedNumber() {
    if (auto* box = qobject_cast<TSpinEdit*>(QApplication::focusWidget())) box->Commit();
}
