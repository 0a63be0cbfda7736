// The input quantities on the SIMULATION DATA step: choosing a quantity and a distribution,
// applying a page, drawing the samples again and following a change of the trial count. The
// rules and the draws are the core's (distributionpages.h, inputsampling.h); these handlers
// move values between the widgets and the core and show its messages.
#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "engine/samplememory.h"
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "projectedits/curveconnection.h"
#include "projectedits/updateparameters.h"
#include "texts/messagetable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kLastListedCode = 23; // codes above have no item in the distribution list

const QString kNoQuantitySelected =
    QStringLiteral("No quantity is selected: choose the quantity in the table, then its "
                   "distribution.");

// Shows a page. A control of the page being hidden would hand its focus to whatever comes
// next; the page control keeps it instead, so the focus stays within the pages.
void ShowPage(TAsPagePanel* pages, int code) {
    if (code < 0 || code >= pages->count()) return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && pages->isAncestorOf(focus) && !pages->widget(code)->isAncestorOf(focus))
        pages->setFocus();
    pages->setCurrentIndex(code);
}

void SelectItem(QComboBox* list, int index) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(index < list->count() ? index : -1);
}

} // namespace

void TGraf::BindInputFocus() {
    // "Enter" and "exit" are focus moves between controls of this window: a message box or
    // another window taking the focus for a while is neither.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this) return;
        const bool inPages = AsPagePanel1->isAncestorOf(now);
        const bool inTrials = now == SpinEdit1 || SpinEdit1->isAncestorOf(now);
        const QWidget* before = lastFocus.data();
        lastFocus = now;
        if (inPages) pageFocus = now;
        const bool wasInPages = before && AsPagePanel1->isAncestorOf(before);
        const bool wasInTrials = before && (before == SpinEdit1 || SpinEdit1->isAncestorOf(before));
        if (wasInTrials && !inTrials) SpinEdit1Exit(SpinEdit1);
        if (wasInPages && !inPages) {
            pageLeftFor = now;
            AsPagePanel1Exit(AsPagePanel1);
            pageLeftFor = nullptr;
        }
        if (!wasInPages && inPages) AsPagePanel1Enter(AsPagePanel1);
    });
    AsStringGrid2->OnSelectCell = [this](int, int row) { return !holdPageRow || row == pageRow; };
    // A click on another quantity leaves the page as every command does: a page not applied is
    // asked about first, wherever the keyboard was (the focus change asks when it was on the
    // page). A question's box takes the click's release, and an applied page has moved on to the
    // next quantity, so the quantity clicked is chosen on the press.
    HookEvents(AsStringGrid2->viewport(), [this](QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress || holdPageRow || redrawPass) return false;
        const int row =
            AsStringGrid2->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        if (row < 1 || row == AsStringGrid2->Row()) return false;
        if (row != pageRow && PagePending() && !LeavePage(AnswerPendingPage())) return true;
        AsStringGrid2->SetRow(row);
        return true;
    });
    // The list dropped by the click that left a page: Cancel closes it again.
    HookEvents(ComboBox2, [this](QEvent* event) {
        const bool opens = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick ||
                           (event->type() == QEvent::KeyPress &&
                            (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 ||
                             static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier));
        return opens && holdList;
    });
}

TInputContext TGraf::InputContext() const {
    TInputContext context;
    context.curve = CurveStatisticsOf(project);
    context.CheckBoxResiduals = CheckBoxResiduals->isChecked();
    return context;
}

void TGraf::KeepSelectionOnPage() {
    if (pageRow < 1 || pageRow >= AsStringGrid2->RowCount() || AsStringGrid2->Row() == pageRow)
        return;
    // Silently: the page is already this row's.
    AsStringGrid2->setCurrentCell(pageRow, std::max(AsStringGrid2->Col(), 0));
}

void TGraf::AsStringGrid2Click(QObject*) {
    if (project.ParameterList.empty() || project.ModelEditedFlag) {
        if (redrawPass) return;
        if (!ModelText().isEmpty() &&
            prompts().Confirm(Msg(kSlotUpdateModel), true) == TAnswer::Yes)
            ButtonactualizClick(Buttonactualiz);
        // Without a successful update the page was not refreshed: the selection goes back to
        // the row it belongs to.
        KeepSelectionOnPage();
        return;
    }
    ShowRecordPage(AsStringGrid2->Row());
}

void TGraf::ShowRecordPage(int row) {
    const int index = row - 1;
    if (IsBlankRecord(project, index)) {
        ShowNoInput();
        return;
    }
    ClearEdits();
    ComboBox2->setEnabled(true);
    pageRow = row;
    if (index >= 0 && static_cast<size_t>(index) < project.ParameterList.size()) {
        const TParameter& record = project.ParameterList[static_cast<size_t>(index)];
        if (record.Inicializado) {
            ShowPage(AsPagePanel1, record.Distribucion);
            if (record.Distribucion <= kLastListedCode) {
                SelectItem(ComboBox2, record.Distribucion);
            } else {
                SelectItem(ComboBox2, -1);
                ComboBox2->setEnabled(false);
            }
            TPageEntries entries = ReadPageEntries();
            const bool openOptions = FillPageFromRecord(record, entries);
            // The options open before their boxes are ticked, so the boxes show their entries.
            if (openOptions && record.Distribucion == DistCode::Normal &&
                !PanelNAdvanced->isHidden())
                LabelShowAdvClick(LabelShowAdv);
            if (openOptions && record.Distribucion == DistCode::Rectangular &&
                !PanelRAdvanced->isHidden())
                LabelShowAdvClick(LabelRShowAdv);
            WritePageEntries(entries);
        } else {
            ShowPage(AsPagePanel1, DistCode::None);
            SelectItem(ComboBox2, 0);
        }
    }
    Label17->setText(AsStringGrid2->Cells(0, row));
    Label17->adjustSize();
}

void TGraf::ComboBox2Change(QObject*) {
    const int code = ComboBox2->currentIndex();
    if (code == DistCode::Regresion && !project.CurveConnected) {
        prompts().ShowMessage(TMessageKind::Error, Msg(kSlotNoCurve));
        SelectItem(ComboBox2, 0);
        return;
    }
    ClearEdits();
    ShowPage(AsPagePanel1, code);
}

void TGraf::AsPagePanel1Enter(QObject*) {
    AppliedFlag = false;
}

void TGraf::AsPagePanel1Exit(QObject*) {
    if (AsPagePanel1->currentIndex() == DistCode::None) return;
    // The focus left because the pages were hidden (another step, the results of a run): the
    // page is no longer in view, so no question about it.
    if (!AsPagePanel1->isVisible()) return;
    // An entry's refusal is on its way: it brings the keyboard back, so the page is kept.
    if (entryRefusalPending) {
        StayOnPage(false, nullptr);
        return;
    }
    // A page applied and refused is still not applied.
    if (AppliedFlag && !PagePending()) return;
    const TAnswer answer = AnswerPendingPage();
    if (LeavePage(answer)) return;
    // Refused: the keyboard goes to the entry its message names; on Cancel, back where it was.
    StayOnPage(true, answer == TAnswer::Yes ? refusedField.data() : nullptr);
}

bool TGraf::PagePending() const {
    const int index = pageRow - 1;
    if (index < 0 || static_cast<size_t>(index) >= project.ParameterList.size()) return false;
    return PageDiffersFromRecord(AsPagePanel1->currentIndex(), ReadPageEntries(),
                                 project.ParameterList[static_cast<size_t>(index)]);
}

TAnswer TGraf::AnswerPendingPage() {
    const TAnswer answer = prompts().ConfirmOrDiscard(Msg(kSlotAssignPdf), Msg(kSlotDiscard));
    if (answer == TAnswer::Yes) Button4Click(Button1);
    if (answer == TAnswer::No) DiscardPage();
    return answer;
}

bool TGraf::LeavePage(TAnswer answer) const {
    return answer == TAnswer::No || (answer == TAnswer::Yes && PageCommitted);
}

void TGraf::DiscardPage() {
    AppliedFlag = true;
    KeepSelectionOnPage();
    if (pageRow >= 1 && pageRow < AsStringGrid2->RowCount())
        ShowRecordPage(pageRow);
    else
        ShowNoInput();
}

void TGraf::StayOnPage(bool focusPage, QWidget* field) {
    // The page keeps its entries, and the click that left it neither chooses another quantity
    // nor drops the list, until the events under way are through.
    if (focusPage) {
        if (field && field->isVisible())
            FocusField(field);
        else if (pageFocus && pageFocus->isVisible())
            pageFocus->setFocus(Qt::OtherFocusReason);
        else
            AsPagePanel1->setFocus(Qt::OtherFocusReason);
    }
    if (pageLeftFor == ComboBox2) ComboBox2->hidePopup();
    holdPageRow = true;
    holdList = true;
    QTimer::singleShot(0, this, [this] {
        holdPageRow = false;
        holdList = false;
    });
}

void TGraf::FocusField(QWidget* field) {
    if (!field->isVisible() || !field->isEnabled()) return;
    // The closed message box may leave no window active (no window manager hands it back): the
    // next key or click must reach this window, not wake it.
    field->window()->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    if (auto* box = qobject_cast<QAbstractSpinBox*>(field)) box->selectAll();
}

void TGraf::TakeTypedCells() {
    TakeTypedNumber();
    StringGrid3->CloseCellEditor(true);
}

bool TGraf::ApplyPendingPage() {
    const int index = pageRow - 1;
    if (index < 0 || static_cast<size_t>(index) >= project.ParameterList.size()) return true;
    if (!PageDiffersFromRecord(AsPagePanel1->currentIndex(), ReadPageEntries(),
                               project.ParameterList[static_cast<size_t>(index)]))
        return true;
    // The question is about this page: it is in view when asked, and stays so on Cancel.
    if (ActiveStep() != 3) LA_S1Click(LA_S3);
    const TAnswer answer = AnswerPendingPage();
    if (answer == TAnswer::Yes && !PageCommitted && refusedField) FocusField(refusedField);
    return LeavePage(answer);
}

bool TGraf::UpdatePendingModel() {
    if (ModelTextInForce(project, ModelText())) return true;
    if (prompts().Confirm(Msg(kSlotUpdateModel), true) != TAnswer::Yes) return false;
    ButtonactualizClick(Buttonactualiz);
    return ModelTextInForce(project, ModelText());
}

void TGraf::CheckReady() {
    ReadyToRun = ::CheckReady(project);
    AsHyperBtn1->SetEnabled(ReadyToRun);
}

void TGraf::ShowNoInput() {
    ClearEdits();
    ShowPage(AsPagePanel1, DistCode::None);
    SelectItem(ComboBox2, -1);
    Label17->clear();
    pageRow = 0;
    CheckReady();
}

void TGraf::ClearEdits() {
    // Closing the advanced options unticks their boxes, which hides and empties their entries.
    if (PanelNAdvanced->isHidden()) LabelShowAdvClick(LabelShowAdv);
    if (PanelRAdvanced->isHidden()) LabelShowAdvClick(LabelRShowAdv);
    TPageEntries entries = ReadPageEntries();
    ::ClearEdits(entries);
    WritePageEntries(entries);
}

void TGraf::Button4Click(QObject* sender) {
    AppliedFlag = true;
    holdPageRow = false;
    PageCommitted = false;
    refusedField = nullptr;
    const int row = AsStringGrid2->Row();
    const int index = row - 1;
    const bool valid = index >= 0 && static_cast<size_t>(index) < project.ParameterList.size();

    if (sender == BotonCargarTodo) {
        if (!valid || !project.ParameterList[static_cast<size_t>(index)].Inicializado) return;
        const QString failure = RedrawInput(project, index, InputContext());
        if (!failure.isEmpty()) {
            ShowDistributionCell(row, DistributionNames());
            prompts().ShowMessage(TMessageKind::Error, failure);
        }
        AsStringGrid2Click(AsStringGrid2);
        CheckReady();
        return;
    }

    const int page = AsPagePanel1->currentIndex();
    // An option entry was just refused; its message follows and the page stays as it is.
    if (entryRefusalPending && HasPage(page)) return;
    if (!valid && HasPage(page)) {
        prompts().ShowMessage(TMessageKind::Information, kNoQuantitySelected);
        return;
    }
    if (valid && HasPage(page)) {
        TPageEntries entries = ReadPageEntries();
        const TApplyOutcome outcome = ApplyPage(project, index, page, entries, InputContext());
        PageCommitted = outcome.committed;
        // The page's entries as cleaned: commas turned into points, defaults filled in.
        WritePageEntries(entries);
        for (const TPageMessage& message : outcome.page.messages) {
            prompts().ShowMessage(message.kind, message.text);
            if (!refusedField && message.entry) refusedField = PageEntryEdit(message.entry);
        }
        // A page not taken stays with its quantity and what was typed on it, to be put right,
        // the keyboard in the entry its message names.
        if (!outcome.committed) {
            // A degrees of freedom refused goes back to its last value, as on leaving it.
            if (refusedField) RestoreOptionEntry(refusedField);
            if (refusedField) FocusField(refusedField);
            return;
        }
    }
    if (valid) ShowDistributionCell(row, DistributionNames());
    // Selecting the row runs the grid's click handler, which shows the next quantity.
    AsStringGrid2->SetRow(NextRow(row, AsStringGrid2->RowCount()));
    CheckReady();
    AsStringGrid2->viewport()->update();
}

QStringList TGraf::DistributionNames() const {
    QStringList names;
    for (int i = 0; i < ComboBox2->count(); ++i)
        names.append(ComboBox2->itemText(i));
    return names;
}

void TGraf::ShowDistributionCell(int row, const QStringList& names) {
    const int index = row - 1;
    if (index < 0 || static_cast<size_t>(index) >= project.ParameterList.size()) return;
    AsStringGrid2->SetCells(2, row,
                            DistributionCellText(project.ParameterList[size_t(index)], names));
}

void TGraf::ShowDistributionNames() {
    // The list holds the names of the language in force; a cell written earlier may not.
    const QStringList names = DistributionNames();
    for (int row = 1; row < AsStringGrid2->RowCount(); ++row)
        ShowDistributionCell(row, names);
    AsStringGrid2->viewport()->update();
}

void TGraf::ShowRedrawProgress(int index, int count) {
    if (index == 0) {
        ShapeGuardar->resize(0, ShapeGuardar->height());
        ShapeGuardar->show();
        ShapeGuardar->raise();
    }
    // The heading row counts as the grid's.
    ShapeGuardar->resize(ProgressWidth(index, count + 1), ShapeGuardar->height());
    ShapeGuardar->repaint();
}

void TGraf::LlenarMuestreoAleatorio(bool mostrarbarrita) {
    const int rows = AsStringGrid2->RowCount();
    // The rows are selected one by one; none of them is to ask for "Update parameters".
    redrawPass = true;
    for (int b = 1; b < rows; ++b) {
        if (mostrarbarrita) ShowRedrawProgress(b - 1, rows - 1);
        AsStringGrid2->SetRow(b);
        Button4Click(BotonCargarTodo);
    }
    redrawPass = false;
    KeepSelectionOnPage();
    ShapeGuardar->hide();
}

void TGraf::SpinEdit1Exit(QObject*) {
    const int trials = SpinEdit1->value();
    if (trials == project.SampledTrials) return;
    const QString refusal = ResizeSampleArrays(project, trials);
    if (!refusal.isEmpty()) {
        // The box shows the count the arrays hold.
        if (project.SampledTrials > 0) {
            const QSignalBlocker blocker(SpinEdit1);
            SpinEdit1->setValue(project.SampledTrials);
        }
        prompts().ShowMessage(TMessageKind::Error, refusal);
        return;
    }
    if (trials > project.SampledTrials) {
        // The fits cover the old trial count only: the curve must be connected again.
        if (project.CurveConnected) DisconnectCalibration();
        LlenarMuestreoAleatorio(true);
    }
    project.SampledTrials = trials;
}
