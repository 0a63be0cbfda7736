// The main window's creation and first showing: the defaults every later step relies on.
#include "controls/aspagepanel.h"
#include "files/reportcaptions.h"
#include "files/reporttext.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/folders.h"
#include "platform/numconv.h"
#include "platform/version.h"
#include "projectedits/units.h"
#include "texts/shippedmodules.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <clocale>

namespace {
// The process-wide decimal separator is '.', whatever the user's regional settings say.
void ForcePointSeparator() {
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

// Centred in the screen's free area. On a screen too small for the window, its top edge and the
// right end of the title strip (minimise and close) stay on screen.
QRect StartGeometry(QSize size, const QRect& free) {
    QRect place(QPoint(), size);
    place.moveCenter(free.center());
    if (size.width() > free.width()) place.moveRight(free.right());
    if (size.height() > free.height()) place.moveTop(free.top());
    return place;
}

// The unit list file is read from the current directory, as the system does.
const char* const kUnitListFile = "units.ini";
} // namespace

void TGraf::FormCreate() {
    ForcePointSeparator();
    LabelVersion->setText(ProgramVersion());
    project.PastePending = false;

    // A failure is noticed where a later write into it fails.
    MakeProductFolder();
    // The selector's modules, on a first start or where the user deleted one.
    InstallShippedModules(QStringLiteral(":/languages"));

    project.ModelEditedFlag = false;

    {
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(CoverageProbabilityItems());
        ComboBox1->setCurrentIndex(2);
    }

    project.SimulationRunning = false;
    Panel_with_trash.SaveLoadMemo.clear();
    project.ModelFileName.clear();

    const TUnitList units = LoadUnitList(QLatin1String(kUnitListFile));
    UnitNames = units.names;
    unitListFault = units.fault;

    for (const TMenuItem& item : menu)
        item.panel->move(GrafLook::kStepLeft, GrafLook::kStepTop);
    LA_S1Click(LA_S1);

    setFixedSize(GrafLook::kWidth, GrafLook::kHeight);

    for (QComboBox* list : {ComboBox3, ComboBox4}) {
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(4);
    }
    for (int row = 1; row <= 5; ++row)
        StringGrid4->SetCells(0, row, QString::number(row));
    for (int i = 1; i < StringGridCorrelation->RowCount() && i < StringGridCorrelation->ColCount();
         ++i)
        StringGridCorrelation->SetCells(i, i, QStringLiteral("1"));

    project.SampledTrials = 1000000;

    static const char16_t* const letters[27] = {
        u"Γ", u"Δ", u"Θ", u"Λ", u"Π", u"Σ", u"Φ", u"Ψ", u"Ω", u"α", u"β", u"γ", u"δ", u"ε",
        u"η", u"θ", u"λ", u"μ", u"ξ", u"π", u"ρ", u"σ", u"τ", u"φ", u"χ", u"ψ", u"ω"};
    for (size_t i = 0; i < LG.size(); ++i)
        LG[i]->setText(QString::fromUtf16(letters[i]));
    LabelGreekButton->setText(QStringLiteral("αβ"));
    LabelGreekButton->adjustSize();

    setWindowState(Qt::WindowNoState);
    Label_titlefile->setText(QStringLiteral("Velmora - Model_1.vmd"));

    for (QWidget* w : std::initializer_list<QWidget*>{
             EditNdf, EditNSpooled, EditNdfPooled, Edit_pooled, Edit_df_pooled, LabelNPooled1,
             LabelNPooled2, LabelNPooled3, LabelNPooled4, LabelNdf})
        w->hide();
    PanelNAdvanced->move(329, 35);
    PanelRAdvanced->move(340, 40);

    project.ReportTemplate = DefaultReportTemplate();
    project.CalibrationModelOrder = 0;
    document.Begin();
}

void TGraf::FormShow() {
    ForcePointSeparator();
    AsPagePanel1->setCurrentIndex(0);
    for (QComboBox* list : {ComboBox3, ComboBox4}) {
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(4);
    }
    ComboBox3Change(ComboBox3);
    ComboBox3Change(ComboBox4);
    // What the user sees first is the model begun, whatever start-up filled in.
    document.Begin();
    if (!unitListFault.isEmpty()) {
        // Once the window stands: a message box inside its first showing would leave the
        // platform window at its default size.
        QMetaObject::invokeMethod(
            this,
            [this] {
                prompts().ShowMessage(TMessageKind::Error, unitListFault);
                unitListFault.clear();
            },
            Qt::QueuedConnection);
    }
    if (!project.CommandLineFile.isEmpty()) {
        // Emptied first, so the file is read once even if reading it fails.
        const QString file = project.CommandLineFile;
        project.CommandLineFile.clear();
        // Opened once the window is on screen: a message of the open shown while the window is
        // being shown leaves its platform window at the platform's default size.
        QTimer::singleShot(0, this, [this, file] { AbrirdeParametro(file); });
    }
}

void TGraf::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    closeAnswered = false; // shown again: a later close asks afresh
    if (shownOnce || event->spontaneous()) return;
    shownOnce = true;
    // The designed size, not the current one: a platform window made before the first showing
    // (for a message during start) may have been given the platform's default size.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        setGeometry(
            StartGeometry(QSize(GrafLook::kWidth, GrafLook::kHeight), screen->availableGeometry()));
    FormShow();
}
