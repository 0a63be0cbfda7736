// The advanced options of the normal and rectangular pages (reliability, degrees of freedom,
// pooled deviations, the certificate's U and k) and the readings button of the experimental
// page.
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/graf_ui.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "projectedits/advancedoptions.h"
#include "projectedits/pageresult.h"
#include "texts/messagetable.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// What the entries of an option pair held when the user came into one of them: a refused text
// gives way to them, and nothing else moves.
constexpr const char* kKeptText = "keptText";
constexpr const char* kKeptPartner = "keptPartner";

void ShowAll(std::initializer_list<QWidget*> widgets, bool shown) {
    for (QWidget* w : widgets)
        w->setVisible(shown);
}

// A left click released on the label.
void HookLabelClick(QLabel* label, std::function<void()> click) {
    HookEvents(label, [click = std::move(click)](QEvent* event) {
        if (event->type() == QEvent::MouseButtonRelease) click();
        return false;
    });
}

} // namespace

void TGraf::BindAdvancedOptions() {
    for (QLabel* toggle : {LabelShowAdv, LabelRShowAdv})
        HookLabelClick(toggle, [this, toggle] { LabelShowAdvClick(toggle); });
    connect(CheckBoxUseReport, &QCheckBox::toggled, this,
            [this] { CheckBoxUseReportClick(CheckBoxUseReport); });
    for (QCheckBox* box : {CheckBoxPooled, CheckBoxNReliability, CheckBoxRReliability,
                           CheckBoxNPooled, CheckBoxNdf, CheckBoxRdf})
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBoxPooledClick(box); });
    // The options start closed, under their covers.
    for (QCheckBox* box :
         {CheckBoxNReliability, CheckBoxNdf, CheckBoxNPooled, CheckBoxRReliability, CheckBoxRdf})
        box->setFocusPolicy(Qt::NoFocus);
    for (const auto& [entry, partner] : OptionPairs()) {
        const bool df = entry == EditNdf || entry == EditRDf;
        HookEvents(entry, [this, entry, partner, df](QEvent* event) {
            // Whatever brought the focus (a click, Tab, the window coming back): only a text
            // the entry takes is one to go back to.
            const bool takes =
                df ? IsWholeNumberText(entry->text()) : IsReliabilityText(entry->text());
            if (event->type() == QEvent::FocusIn && takes) {
                entry->setProperty(kKeptText, entry->text());
                entry->setProperty(kKeptPartner, partner->text());
            } else if (IsExit(event)) {
                if (df)
                    EditNdfExit(entry);
                else
                    EditNReliabilityExit(entry);
            }
            return false;
        });
    }
    for (QLineEdit* reliability : {EditNReliability, EditRReliability})
        connect(reliability, &QLineEdit::textChanged, this,
                [this, reliability] { EditNReliabilityChange(reliability); });
    connect(Button20, &QPushButton::clicked, this, [this] { Button20Click(Button20); });
}

std::array<std::pair<QLineEdit*, QLineEdit*>, 4> TGraf::OptionPairs() const {
    return {{{EditNdf, EditNReliability},
             {EditNReliability, EditNdf},
             {EditRDf, EditRReliability},
             {EditRReliability, EditRDf}}};
}

bool TGraf::RestoreOptionEntry(QLineEdit* entry) {
    for (const auto& [option, partner] : OptionPairs()) {
        if (option != entry) continue;
        // Back to what both held: the reliability's change must not recompute the degrees of
        // freedom from the restored text.
        const QSignalBlocker keepEntry(option);
        const QSignalBlocker keepPartner(partner);
        option->setText(option->property(kKeptText).toString());
        partner->setText(option->property(kKeptPartner).toString());
        return true;
    }
    return false;
}

void TGraf::RefuseOptionEntry(QLineEdit* entry, int optionSlot) {
    const QString refused = entry->text();
    RestoreOptionEntry(entry);
    // Told once the focus has moved on, so the click that left the entry is not swallowed; a
    // page applied meanwhile is refused, as the entry was.
    entryRefusalPending = true;
    const QString message = OptionNotIntegerMessage(optionSlot, refused);
    QPointer<QLineEdit> field(entry);
    QTimer::singleShot(0, this, [this, field, message] {
        entryRefusalPending = false;
        prompts().ShowMessage(TMessageKind::Error, message);
        if (field) FocusField(field);
    });
}

void TGraf::LabelShowAdvClick(QObject* sender) {
    const bool normal = sender == LabelShowAdv;
    QWidget* cover = normal ? PanelNAdvanced : PanelRAdvanced;
    QLabel* toggle = normal ? LabelShowAdv : LabelRShowAdv;
    const std::vector<QCheckBox*> boxes =
        normal ? std::vector<QCheckBox*>{CheckBoxNReliability, CheckBoxNdf, CheckBoxNPooled}
               : std::vector<QCheckBox*>{CheckBoxRReliability, CheckBoxRdf};
    if (!cover->isHidden()) {
        cover->hide();
        // A stored input may have ticked boxes while the options were closed.
        for (QCheckBox* box : boxes)
            if (box->isChecked()) CheckBoxPooledClick(box);
        toggle->setText(Msg(kSlotUseDefaults));
    } else {
        for (QCheckBox* box : boxes)
            box->setChecked(false);
        cover->show();
        toggle->setText(Msg(kSlotSetAdvanced));
    }
    // Closed options lie under their cover: no Tab stop on them.
    for (QCheckBox* box : boxes)
        box->setFocusPolicy(cover->isHidden() ? Qt::StrongFocus : Qt::NoFocus);
    toggle->adjustSize();
}

void TGraf::CheckBoxUseReportClick(QObject*) {
    const bool ticked = CheckBoxUseReport->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit3_Normal, Edit4_Normal, Label_norm_U, Label_norm_k}) {
        w->setEnabled(ticked);
        w->setVisible(ticked);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2_Normal, LabelNorm2}) {
        w->setEnabled(!ticked);
        w->setVisible(!ticked);
    }
}

void TGraf::CheckBoxPooledClick(QObject* sender) {
    auto* box = qobject_cast<QCheckBox*>(sender);
    if (!box) return;
    const bool ticked = box->isChecked();
    if (box == CheckBoxPooled) {
        ShowAll({Label4, Label2, Label14, Label16, Edit_pooled, Edit_df_pooled}, ticked);
        if (!ticked) {
            Edit_pooled->clear();
            Edit_df_pooled->clear();
        }
    } else if (box == CheckBoxNReliability || box == CheckBoxRReliability) {
        const bool normal = box == CheckBoxNReliability;
        QLineEdit* entry = normal ? EditNReliability : EditRReliability;
        ShowAll({normal ? TxtUseReliability1 : TxtRUseReliability1, entry,
                 normal ? TxtUseReliability2 : TxtRUseReliability2},
                ticked);
        if (!ticked) entry->clear();
        (normal ? CheckBoxNdf : CheckBoxRdf)->setChecked(ticked);
    } else if (box == CheckBoxNdf || box == CheckBoxRdf) {
        const bool normal = box == CheckBoxNdf;
        QLineEdit* entry = normal ? EditNdf : EditRDf;
        ShowAll({normal ? LabelNdf : LabelRdf, entry}, ticked);
        if (!ticked) entry->clear();
        (normal ? CheckBoxNReliability : CheckBoxRReliability)->setChecked(ticked);
    } else if (box == CheckBoxNPooled) {
        ShowAll({LabelNPooled1, LabelNPooled2, LabelNPooled3, LabelNPooled4, EditNSpooled,
                 EditNdfPooled},
                ticked);
        if (ticked) {
            ShowAll({Edit2_Normal, LabelNorm2, CheckBoxUseReport, Edit3_Normal, Edit4_Normal,
                     Label_norm_U, Label_norm_k},
                    false);
        } else {
            EditNSpooled->clear();
            EditNdfPooled->clear();
            const bool certificate = CheckBoxUseReport->isChecked();
            CheckBoxUseReport->show();
            ShowAll({Edit3_Normal, Edit4_Normal, Label_norm_U, Label_norm_k}, certificate);
            ShowAll({Edit2_Normal, LabelNorm2}, !certificate);
        }
    }
}

void TGraf::EditNdfExit(QObject* sender) {
    const std::pair<QLineEdit*, QLineEdit*> pages[] = {{EditNdf, EditNReliability},
                                                       {EditRDf, EditRReliability}};
    for (const auto& [df, reliability] : pages) {
        if (sender == df && !df->text().isEmpty()) {
            if (!IsWholeNumberText(df->text())) {
                RefuseOptionEntry(df, kSlotUseDegrees);
                return;
            }
            // The reliability shown follows the typed ν; turned back into degrees of
            // freedom it would round ν (18 would become 17), so ν stays as typed.
            const QSignalBlocker keepTyped(reliability);
            reliability->setText(ReliabilityFromDf(df->text()));
        } else if (df->text().isEmpty())
            reliability->clear();
    }
}

void TGraf::EditNReliabilityChange(QObject* sender) {
    const std::pair<QLineEdit*, QLineEdit*> pages[] = {{EditNReliability, EditNdf},
                                                       {EditRReliability, EditRDf}};
    try {
        for (const auto& [reliability, df] : pages) {
            // A text that is no reliability yet (being typed) leaves ν as it was; leaving the
            // entry refuses it.
            if (!IsReliabilityText(reliability->text())) continue;
            if (sender == reliability && !reliability->text().isEmpty())
                df->setText(DfFromReliability(reliability->text()));
            else if (reliability->text().isEmpty())
                df->clear();
        }
    } catch (const VelmoraError& error) {
        prompts().ShowMessage(TMessageKind::Error, error.Text());
    }
}

void TGraf::EditNReliabilityExit(QObject* sender) {
    auto* entry = qobject_cast<QLineEdit*>(sender);
    if (!entry) return;
    if (!IsReliabilityText(entry->text())) {
        RefuseOptionEntry(entry, kSlotUseReliability);
        return;
    }
    const QString clamped = ClampReliability(entry->text());
    if (clamped != entry->text()) entry->setText(clamped);
}

void TGraf::Button20Click(QObject*) {
    if (!FormValores) return;
    FormValores->SetSource({SpinEdit2,
                            {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5},
                            Label17,
                            MemoValues});
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = FormValores->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        FormValores->move(frame.topLeft());
    }
    FormValores->exec();
}
