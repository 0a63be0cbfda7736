// The SIMULATION DATA step: the iterations box, the coverage list, the quantity grid, the
// distribution list and the page control with one page per distribution code; and the
// transfer between the pages' widgets and the plain entries the core checks.
#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "controls/spinedit.h"
#include "controls/wrapcheckbox.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <algorithm>

namespace {

// Rows of a page: labels at the left, entries beside them, one row every 36 pixels.
constexpr int kLabelLeft = 16, kEditLeft = 170, kEditWidth = 140, kEditHeight = 24;
// x position of the heading and rule labels on the table-built pages.
constexpr int kRuleLeft = 340; // the "Conditions" lines of a page
// The advanced options: the boxes take the room up to the entries they open.
constexpr int kOptionTextLeft = 560, kOptionEditLeft = 660;
// Shared place of each page's Apply button, including the two hyper buttons on the U-Shaped and
// regression pages.
const QRect kApplyRect(620, 184, 100, 28);

// Row 0 is at 20, row 1 at 56 and row 2 at 92.
int RowTop(int row) {
    return 20 + 36 * row;
}

// Sets the object name and returns the same pointer, so a widget is created and named in one
// expression, and findChild can look it up by that name.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The label is sized to the text it is given here. A text set later keeps this size unless
// adjustSize runs again.
QLabel* PageLabel(QWidget* parent, const char* name, int left, int top,
                  const QString& text = QString()) {
    auto* label = Named(new QLabel(text, parent), name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// The caption of an entry row: up to two lines beside the entry, centred on it, so a long
// caption in another language wraps instead of running under the entry.
QLabel* RowLabel(QWidget* parent, const char* name, int row, const QString& text = QString()) {
    // Rows are offset 4 pixels up and made 8 taller than the entry so two lines can centre on it.
    // For row 1 this gives x 16, y 52, width 148 and height 32.
    auto* label = Named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    label->setGeometry(kLabelLeft, RowTop(row) - 4, kEditLeft - 6 - kLabelLeft, kEditHeight + 8);
    return label;
}

// The geometry is absolute within the parent page.
QLineEdit* PageEdit(QWidget* parent, const char* name, QRect geometry) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setGeometry(geometry);
    return edit;
}

// Check boxes and radio buttons keep their width when a language changes their caption, so
// each gets the room up to its neighbour; a box whose caption is a label of its own is small.
QCheckBox* PageCheck(QWidget* parent, const char* name, QPoint at, int width = 18) {
    // The default width of 18 holds only the box, for boxes whose caption is a separate label.
    auto* box = Named(new TWrapCheckBox(parent), name);
    box->setGeometry(at.x(), at.y(), width, 22);
    return box;
}

// An option of the advanced settings, beside the entry row whose top is `rowTop`: its caption
// may take two lines, centred on the row.
QCheckBox* OptionCheck(QWidget* parent, const char* name, int left, int rowTop) {
    constexpr int kTwoLines = 34;
    auto* box = Named(new TWrapCheckBox(parent), name);
    box->setGeometry(left, rowTop + kEditHeight / 2 - kTwoLines / 2, kOptionTextLeft - 5 - left,
                     kTwoLines);
    return box;
}

// As with PageCheck, width defaults to the button alone. Pages whose radios carry their own text
// pass a wider width.
QRadioButton* PageRadio(QWidget* parent, const char* name, QPoint at, const QString& text,
                        int width = 18) {
    auto* radio = Named(new QRadioButton(text, parent), name);
    radio->setGeometry(at.x(), at.y(), width, 22);
    return radio;
}

// Hides each listed widget, so a page's optional entries start closed.
void HideAll(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets)
        w->hide();
}

// Calls setTabOrder on consecutive pairs (a before b, b before c, and so on). A single widget
// makes no call.
void ChainTabs(std::initializer_list<QWidget*> widgets) {
    for (auto w = widgets.begin(); w + 1 != widgets.end(); ++w)
        QWidget::setTabOrder(*w, *(w + 1));
}

} // namespace

// right() is the label's last pixel, so the extra 1 reaches the first free pixel. If
// LabelComponent ends at 620, Label17 goes to 629. If it ends before 581, Label17 stays at 590.
void TGraf::PlaceComponentName() {
    // The design's place, unless the caption of the language is longer than the room before it.
    constexpr int kDesignLeft = 590, kGap = 8;
    const int left = std::max(kDesignLeft, LabelComponent->geometry().right() + 1 + kGap);
    Label17->move(left, Label17->y());
}

// Order matters here. The grid's geometry must be set before the page panel's top is derived from
// it, and every page must be added before the Create*Page calls fetch pages by code.
void TGraf::CreateStep3() {
    auto label = [](QWidget* parent, const char* name, int left, int top, const QString& text) {
        return PageLabel(parent, name, left, top, text);
    };
    LabelS3_iter = label(Panel_step3, "LabelS3_iter", 24, 52, QStringLiteral("Iterations"));
    SpinEdit1 = Named(new TSpinEdit(Panel_step3), "SpinEdit1");
    SpinEdit1->setGeometry(24, 72, 130, 26);
    // Steps of 100000 between 100000 and 2000000 iterations. The start value is kStartTrials.
    SpinEdit1->setRange(100000, 2000000);
    SpinEdit1->setSingleStep(100000);
    SpinEdit1->setValue(kStartTrials);
    LabelS3_probab = label(Panel_step3, "LabelS3_probab", 180, 52, QStringLiteral("Probability"));
    ComboBox1 = Named(new QComboBox(Panel_step3), "ComboBox1");
    ComboBox1->setGeometry(180, 72, 130, 26);

    // The quantity grid: symbol, unit, distribution; whole rows selected, nothing edited.
    AsStringGrid2 = Named(new TStringGrid(3, 2, Panel_step3), "AsStringGrid2");
    AsStringGrid2->SetDefaultRowHeight(20);
    // The headings and seven quantities, whole rows only; more rows scroll.
    constexpr int kGridRows = 8;
    // Fits exactly eight 20-pixel rows plus the frame on both sides. With a 1-pixel frame the
    // height is 162.
    AsStringGrid2->setGeometry(24, 112, 458, 20 * kGridRows + 2 * AsStringGrid2->frameWidth());
    // The three columns add up to 432 pixels, 26 fewer than the grid's width.
    const int widths[3] = {104, 107, 221};
    for (int c = 0; c < 3; ++c)
        AsStringGrid2->SetColWidth(c, widths[c]);
    AsStringGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    AsStringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Passes the grid itself as the sender to the click handler.
    AsStringGrid2->OnClick = [this] { AsStringGrid2Click(AsStringGrid2); };

    ComboBox2 = Named(new QComboBox(Panel_step3), "ComboBox2");
    ComboBox2->setGeometry(500, 112, 240, 26);
    ComboBox2->setMaxVisibleItems(20);
    // activated fires only when the user picks an item, not when code changes the current index.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(ComboBox2); });
    LabelComponent = label(Panel_step3, "LabelComponent", 500, 152, QStringLiteral("Component"));
    Label17 = label(Panel_step3, "Label17", 590, 152, QString());
    QFont bold = Label17->font();
    bold.setBold(true);
    Label17->setFont(bold);
    Label17->setMinimumWidth(150);
    PlaceComponentName();

    AsPagePanel1 = Named(new TAsPagePanel(Panel_step3), "AsPagePanel1");
    // Below the quantity grid; its pages' entries end 224 pixels below its top.
    const int pagesTop = AsStringGrid2->geometry().bottom() + 8;
    AsPagePanel1->setGeometry(24, pagesTop, 750, 526 - pagesTop);
    // One page per distribution code; the index is the code.
    static const char* const pages[26][2] = {
        {"TabSheet5", "Noname"},      {"TabSheet1", "Normal"},     {"TabSheet2", "Rectangular"},
        {"TabSheet3", "Triangular"},  {"TabSheet4", "Constante"},  {"TabSheet6", "Gamma"},
        {"TabSheet7", "Exponencial"}, {"TabSheet8", "Beta"},       {"TabSheet9", "Student"},
        {"TabSheet10", "Poisson"},    {"TabSheet11", "Binomial"},  {"TabSheet12", "NegBinomial"},
        {"TabSheet13", "VonMises"},   {"TabSheet14", "Cauchy"},    {"TabSheet15", "Weibull"},
        {"TabSheet16", "XiCuadrado"}, {"TabSheet17", "LogNormal"}, {"TabSheet22", "Experimental"},
        {"TabSheet20", "Regresion"},  {"TabSheet21", "U-Shaped"},  {"TabSheet23", "Distrib_C"},
        {"TabSheet24", "Distrib_D"},  {"TabSheet25", "Distrib_E"}, {"TabSheet26", "Distrib_F"},
        {"TabSheet18", "Intermedio"}, {"TabSheet19", "Resultado"},
    };
    // Each page widget is named before addTab takes it, and its tab text is the second string.
    for (const auto& page : pages)
        AsPagePanel1->addTab(Named(new QWidget, page[0]), QLatin1String(page[1]));
    // The tab bar stays hidden, and the shown page is chosen by its code.
    AsPagePanel1->SetHideTabs(true);

    CreateNormalPage();
    CreateRectangularPage();
    CreatePlainPages();
    CreateExperimentalPage();
    CreateRegressionPage();
    // These three pages hold only a text label, created empty.
    LabelSinPdf = label(AsPagePanel1->widget(DistCode::None), "LabelSinPdf", 16, 16, QString());
    Label91 = label(AsPagePanel1->widget(DistCode::Intermedio), "Label91", 16, 16, QString());
    Label92 = label(AsPagePanel1->widget(DistCode::Resultado), "Label92", 16, 16, QString());

    // The progress bar of a redraw of every input (also the save marker).
    ShapeGuardar = Named(new QFrame(this), "ShapeGuardar");
    ShapeGuardar->setGeometry(GrafLook::kStepLeft + 16, GrafLook::kHeight - 8, 270, 3);
    ShapeGuardar->setFrameShape(QFrame::NoFrame);
    ShapeGuardar->setAutoFillBackground(true);
    QPalette aqua = ShapeGuardar->palette();
    aqua.setColor(QPalette::Window, QColor(0x00, 0xFF, 0xFF));
    ShapeGuardar->setPalette(aqua);
    ShapeGuardar->hide();
    BotonCargarTodo = Named(new QPushButton(QStringLiteral("Cargar todas las variables"), this),
                            "BotonCargarTodo");
    BotonCargarTodo->hide();

    // Runs after every page and entry exists.
    BindInputFocus();
}

// Every Apply button, on any page, calls Button4Click with itself as the sender, so that handler
// tells the pages apart by the sender.
QPushButton* TGraf::CreateApplyButton(QWidget* page, const char* name) {
    auto* button = Named(new QPushButton(QStringLiteral("Aplicar"), page), name);
    button->setGeometry(kApplyRect);
    connect(button, &QPushButton::clicked, this, [this, button] { Button4Click(button); });
    return button;
}

void TGraf::CreateNormalPage() {
    // Builds the Normal page with its rows of value entries, the Apply button, and the advanced
    // options hidden under a cover panel.
    QWidget* page = AsPagePanel1->widget(DistCode::Normal);
    LabelNorm1 = RowLabel(page, "LabelNorm1", 0);
    Edit1_Normal = PageEdit(page, "Edit1_Normal", {kEditLeft, RowTop(0), kEditWidth, kEditHeight});
    LabelNorm2 = RowLabel(page, "LabelNorm2", 1);
    Edit2_Normal = PageEdit(page, "Edit2_Normal", {kEditLeft, RowTop(1), kEditWidth, kEditHeight});
    // The certificate's U and k take the place of the standard deviation when chosen.
    Label_norm_U = RowLabel(page, "Label_norm_U", 1);
    // Edit3_Normal and its label share row 1 with Edit2_Normal, and Edit4_Normal fills row 2. Both
    // are hidden and disabled here, so only the standard-deviation row shows at first.
    Edit3_Normal = PageEdit(page, "Edit3_Normal", {kEditLeft, RowTop(1), kEditWidth, kEditHeight});
    Label_norm_k = RowLabel(page, "Label_norm_k", 2);
    Edit4_Normal = PageEdit(page, "Edit4_Normal", {kEditLeft, RowTop(2), kEditWidth, kEditHeight});
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label_norm_U, Edit3_Normal, Label_norm_k, Edit4_Normal}) {
        w->hide();
        w->setEnabled(false);
    }
    // Row 3 (top 128), 300 pixels wide, so its caption sits in the box itself.
    CheckBoxUseReport = PageCheck(page, "CheckBoxUseReport", {kLabelLeft, RowTop(3)}, 300);
    Button1 = CreateApplyButton(page, "Button1");

    LabelShowAdv =
        PageLabel(page, "LabelShowAdv", 335, 12, QStringLiteral("Set advanced PDF properties..."));
    LabelShowAdv->setCursor(Qt::PointingHandCursor);
    // Option rows at 44, 80 and 116, 36 pixels apart like the entry rows. Their entries sit at
    // kOptionEditLeft with 60-pixel widths.
    CheckBoxNReliability = OptionCheck(page, "CheckBoxNReliability", 340, 44);
    TxtUseReliability1 =
        PageLabel(page, "TxtUseReliability1", kOptionTextLeft, 48, QString::fromUtf8("100[1-(Δu/u)]"));
    EditNReliability = PageEdit(page, "EditNReliability", {kOptionEditLeft, 44, 60, kEditHeight});
    TxtUseReliability2 = PageLabel(page, "TxtUseReliability2", kOptionEditLeft + 66, 48, QStringLiteral("%"));
    CheckBoxNdf = OptionCheck(page, "CheckBoxNdf", 340, 80);
    LabelNdf = PageLabel(page, "LabelNdf", kOptionTextLeft, 84, QStringLiteral("df"));
    EditNdf = PageEdit(page, "EditNdf", {kOptionEditLeft, 80, 60, kEditHeight});
    CheckBoxNPooled = OptionCheck(page, "CheckBoxNPooled", 340, 116);
    LabelNPooled1 = PageLabel(page, "LabelNPooled1", kOptionTextLeft, 120, QStringLiteral("S"));
    LabelNPooled2 = PageLabel(page, "LabelNPooled2", kOptionTextLeft + 10, 126, QStringLiteral("pooled"));
    EditNSpooled = PageEdit(page, "EditNSpooled", {kOptionEditLeft, 116, 60, kEditHeight});
    LabelNPooled3 = PageLabel(page, "LabelNPooled3", kOptionTextLeft, 156, QStringLiteral("df"));
    LabelNPooled4 = PageLabel(page, "LabelNPooled4", kOptionTextLeft + 15, 162, QStringLiteral("pooled"));
    EditNdfPooled = PageEdit(page, "EditNdfPooled", {kOptionEditLeft, 152, 60, kEditHeight});
    // The reliability and the degrees of freedom take what is typed: a text that is no whole
    // number is refused when the entry is left (and the degrees of freedom by Apply), never
    // turned into another number.
    HideAll({TxtUseReliability1, EditNReliability, TxtUseReliability2, LabelNdf, EditNdf,
             LabelNPooled1, LabelNPooled2, EditNSpooled, LabelNPooled3, LabelNPooled4,
             EditNdfPooled});
    // Lies over the options while they are closed; the start-up places it.
    PanelNAdvanced = Named(new QWidget(page), "PanelNAdvanced");
    // Spans x 329 to 746 and y 35 to 185, covering all three option rows and the second pooled
    // entry at 152.
    PanelNAdvanced->setGeometry(329, 35, 417, 150);
    PanelNAdvanced->setAutoFillBackground(true);
    // Raised above the options so they cannot be clicked while covered.
    PanelNAdvanced->raise();
    // The entries and the options come before Apply, so Tab never leaves the page unapplied
    // from within it.
    ChainTabs({Edit1_Normal, Edit2_Normal, Edit3_Normal, Edit4_Normal, CheckBoxUseReport,
               CheckBoxNReliability, EditNReliability, CheckBoxNdf, EditNdf, CheckBoxNPooled,
               EditNSpooled, EditNdfPooled, Button1});
}

// Same layout as the Normal page, with two rows and two options. The row labels are not kept as
// members.
void TGraf::CreateRectangularPage() {
    QWidget* page = AsPagePanel1->widget(DistCode::Rectangular);
    RowLabel(page, "LabelRectang1", 0);
    Edit1_Rectangular =
        PageEdit(page, "Edit1_Rectangular", {kEditLeft, RowTop(0), kEditWidth, kEditHeight});
    RowLabel(page, "LabelRectang2", 1);
    Edit2_Rectangular =
        PageEdit(page, "Edit2_Rectangular", {kEditLeft, RowTop(1), kEditWidth, kEditHeight});
    Button6 = CreateApplyButton(page, "Button6");

    LabelRShowAdv =
        PageLabel(page, "LabelRShowAdv", 345, 16, QStringLiteral("Show advanced settings..."));
    LabelRShowAdv->setCursor(Qt::PointingHandCursor);
    CheckBoxRReliability = OptionCheck(page, "CheckBoxRReliability", 350, 48);
    TxtRUseReliability1 =
        PageLabel(page, "TxtRUseReliability1", kOptionTextLeft, 52, QString::fromUtf8("100[1-(Δu/u)]"));
    EditRReliability = PageEdit(page, "EditRReliability", {kOptionEditLeft, 48, 60, kEditHeight});
    TxtRUseReliability2 = PageLabel(page, "TxtRUseReliability2", kOptionEditLeft + 66, 52, QStringLiteral("%"));
    CheckBoxRdf = OptionCheck(page, "CheckBoxRdf", 350, 84);
    LabelRdf = PageLabel(page, "LabelRdf", kOptionTextLeft, 88, QStringLiteral("df"));
    EditRDf = PageEdit(page, "EditRDf", {kOptionEditLeft, 84, 60, kEditHeight});
    HideAll({TxtRUseReliability1, EditRReliability, TxtRUseReliability2, LabelRdf, EditRDf});
    PanelRAdvanced = Named(new QWidget(page), "PanelRAdvanced");
    // Spans x 340 to 746 and y 40 to 120, covering the option rows at 48 and 84.
    PanelRAdvanced->setGeometry(340, 40, 406, 80);
    PanelRAdvanced->setAutoFillBackground(true);
    PanelRAdvanced->raise();
    ChainTabs({Edit1_Rectangular, Edit2_Rectangular, CheckBoxRReliability, EditRReliability,
               CheckBoxRdf, EditRDf, Button6});
}

// Builds the pages that share one layout from the kPages table: up to two rows, up to three rule
// labels and an Apply button. The member pointers let a single loop store each created widget in
// its TGraf field.
void TGraf::CreatePlainPages() {
    using TEdit = QLineEdit* TGraf::*;
    // A row with a null label is skipped. The empty {} second row of the one-entry pages relies on
    // that.
    struct TPlainRow {
        const char* label = nullptr;
        const char* text = ""; // design caption of a label no language sets
        TEdit edit = nullptr;
        const char* editName = nullptr;
    };
    // Aggregate initialisation leaves unnamed rule slots null.
    struct TPlainPage {
        int code;
        TPlainRow rows[2];
        const char* rules[3]; // heading and rule lines, top to bottom
        // Null for U-Shaped, whose Apply is the hyper button made after the loop.
        QPushButton* TGraf::*apply;
        const char* applyName;
    };
    static const TPlainPage kPages[] = {
        {DistCode::Triangular,
         {{"LabelTriang1", "", &TGraf::Edit1_Triangular, "Edit1_Triangular"},
          {"LabelTriang2", "", &TGraf::Edit2_Triangular, "Edit2_Triangular"}},
         {},
         &TGraf::Button7,
         "Button7"},
        {DistCode::Constante,
         {{"LabelConst1", "", &TGraf::Edit1_Constante, "Edit1_Constante"}, {}},
         {},
         &TGraf::Button5,
         "Button5"},
        {DistCode::Gamma,
         {{"Label36", "", &TGraf::Edit1_Gamma, "Edit1_Gamma"},
          {"Labelgamma2", "", &TGraf::Edit2_Gamma, "Edit2_Gamma"}},
         {"Label65", "Label66"},
         &TGraf::Button8,
         "Button8"},
        {DistCode::Exponencial,
         {{"Label1_exp", "", &TGraf::Edit1_Exp, "Edit1_Exp"}, {}},
         {"Label19", "Label20"},
         &TGraf::Button9,
         "Button9"},
        {DistCode::Beta,
         {{"Label41", "a", &TGraf::Edit1_Beta, "Edit1_Beta"},
          {"Label42", "b", &TGraf::Edit2_Beta, "Edit2_Beta"}},
         {"Label67", "Label68", "Label69"},
         &TGraf::Button10,
         "Button10"},
        {DistCode::Poisson,
         {{"Label46", "", &TGraf::Edit1_Poisson, "Edit1_Poisson"}, {}},
         {},
         &TGraf::Button12,
         "Button12"},
        {DistCode::Binomial,
         {{"Label49", "n", &TGraf::Edit1_Binomial, "Edit1_Binomial"},
          {"Label51", "p", &TGraf::Edit2_Binomial, "Edit2_Binomial"}},
         {"Label73", "Label74", "Label75"},
         &TGraf::Button13,
         "Button13"},
        {DistCode::NegBinomial,
         {{"Label52", "n", &TGraf::Edit1_NegBinomial, "Edit1_NegBinomial"},
          {"Label55", "p", &TGraf::Edit2_NegBinomial, "Edit2_NegBinomial"}},
         {"Label76", "Label77", "Label78"},
         &TGraf::Button14,
         "Button14"},
        {DistCode::VonMises,
         {{"Label58", "", &TGraf::Edit1_VonMises, "Edit1_VonMises"},
          {"Label18", "k", &TGraf::Edit2_VonMises, "Edit2_VonMises"}},
         {"Label79", "Label80"},
         &TGraf::Button15,
         "Button15"},
        {DistCode::Cauchy,
         {{"Label21", "Xo", &TGraf::Edit1_Cauchy, "Edit1_Cauchy"},
          {"Label22", "", &TGraf::Edit2_Cauchy, "Edit2_Cauchy"}},
         {},
         &TGraf::Button16,
         "Button16"},
        {DistCode::Weibull,
         {{"Label61", "", &TGraf::Edit1_Weibull, "Edit1_Weibull"},
          {"Label23", "", &TGraf::Edit2_Weibull, "Edit2_Weibull"}},
         {"Label81", "Label82"},
         &TGraf::Button17,
         "Button17"},
        {DistCode::XiCuadrado,
         {{"Label62", "", &TGraf::Edit1_XiCuadrado, "Edit1_XiCuadrado"}, {}},
         {"Label83", "Label84", "Label85"},
         &TGraf::Button18,
         "Button18"},
        {DistCode::LogNormal,
         {{"Label24", "\xCE\xBC(Y)", &TGraf::Edit1_LogNormal, "Edit1_LogNormal"},
          {"Label25", "s(Y)", &TGraf::Edit2_LogNormal, "Edit2_LogNormal"}},
         {"Label86", "Label87", "Label88"},
         &TGraf::Button19,
         "Button19"},
        {DistCode::UShaped,
         {{"Label1_U", "", &TGraf::Edit1_U, "Edit1_U"},
          {"Label2_U", "", &TGraf::Edit2_U, "Edit2_U"}},
         {},
         nullptr,
         nullptr},
    };
    for (const TPlainPage& p : kPages) {
        QWidget* page = AsPagePanel1->widget(p.code);
        for (int r = 0; r < 2; ++r) {
            const TPlainRow& row = p.rows[r];
            if (!row.label) continue;
            // row.text is read as UTF-8. An empty text leaves the caption blank.
            RowLabel(page, row.label, r, QString::fromUtf8(row.text));
            // Stores the new entry through the member pointer, in the field the table names.
            this->*row.edit =
                PageEdit(page, row.editName, {kEditLeft, RowTop(r), kEditWidth, kEditHeight});
        }
        // Rule labels start at 24 and stack 24 pixels apart (24, 48, 72). They stop at the first
        // null slot and are created without text.
        int top = RowTop(0) + 4;
        for (const char* rule : p.rules) {
            if (!rule) break;
            PageLabel(page, rule, kRuleLeft, top);
            top += 24;
        }
        if (p.apply) this->*p.apply = CreateApplyButton(page, p.applyName);
    }

    // Student has three rows, more than the table's two, so it is built by hand.
    QWidget* student = AsPagePanel1->widget(DistCode::Student);
    RowLabel(student, "LabelStudent1", 0);
    Edit1_Student =
        PageEdit(student, "Edit1_Student", {kEditLeft, RowTop(0), kEditWidth, kEditHeight});
    RowLabel(student, "LabelStudent2", 1);
    Edit2_student =
        PageEdit(student, "Edit2_student", {kEditLeft, RowTop(1), kEditWidth, kEditHeight});
    RowLabel(student, "LabelStudent3", 2);
    Edit3_student =
        PageEdit(student, "Edit3_student", {kEditLeft, RowTop(2), kEditWidth, kEditHeight});
    Button11 = CreateApplyButton(student, "Button11");

    // The two radios sit at rows 92 and 118 under the LogNormal rows. The button group makes them
    // exclusive, and RadioButton_LN starts checked.
    QWidget* logNormal = AsPagePanel1->widget(DistCode::LogNormal);
    auto* form = new QButtonGroup(logNormal);
    RadioButton_LN = PageRadio(logNormal, "RadioButton_LN", {kLabelLeft, RowTop(2)},
                               QStringLiteral(" Y = X  (LogNormal)"), 300);
    RadioButton_N = PageRadio(logNormal, "RadioButton_N", {kLabelLeft, RowTop(2) + 26},
                              QStringLiteral(" Y = ln(X)   (Normal)"), 300);
    form->addButton(RadioButton_LN);
    form->addButton(RadioButton_N);
    RadioButton_LN->setChecked(true);

    // U-Shaped gets a hyper button in the Apply place instead of a push button. It still calls
    // Button4Click with itself as the sender.
    QWidget* uShaped = AsPagePanel1->widget(DistCode::UShaped);
    AsHyperBtn_U = Named(new TAsHyperBtn(uShaped), "AsHyperBtn_U");
    AsHyperBtn_U->SetAutochange(false);
    AsHyperBtn_U->SetBounds(kApplyRect.x(), kApplyRect.y(), kApplyRect.width(),
                            kApplyRect.height());
    AsHyperBtn_U->SetCaption(QStringLiteral("Aplicar"));
    connect(AsHyperBtn_U, &TAsHyperBtn::OnClick, this, [this](QObject* s) { Button4Click(s); });
}

void TGraf::CreateExperimentalPage() {
    QWidget* page = AsPagePanel1->widget(DistCode::Experimental);
    PageLabel(page, "Label96", kLabelLeft, 16);
    // Takes 1 to 999, starting at 10.
    SpinEdit2 = Named(new TSpinEdit(page), "SpinEdit2");
    SpinEdit2->setGeometry(190, 12, 70, kEditHeight);
    SpinEdit2->setRange(1, 999);
    SpinEdit2->setValue(10);
    Button20 = Named(new QPushButton(page), "Button20");
    Button20->setGeometry(280, 11, 160, 26);
    // Never shown. It only holds the readings text, which ReadPageEntries and WritePageEntries
    // carry.
    MemoValues = Named(new QPlainTextEdit(page), "MemoValues");
    MemoValues->setGeometry(0, 0, 10, 10);
    MemoValues->hide();

    // Group ids 0 to 4 match the ReadingModeRadio index used when the entries are read and
    // written.
    auto* modes = new QButtonGroup(page);
    QRadioButton** modeButtons[5] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                                     &RadioButton5};
    const char* modeNames[5] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                                "RadioButton5"};
    for (int i = 0; i < 5; ++i) {
        *modeButtons[i] = PageRadio(page, modeNames[i], {kLabelLeft, 52 + 26 * i}, QString(), 225);
        modes->addButton(*modeButtons[i], i);
    }
    RadioButton1->setChecked(true);

    PageLabel(page, "Label97", 250, 52);
    // A second exclusive group, separate from the reading modes. RadioButton6 starts checked.
    auto* simulation = new QButtonGroup(page);
    RadioButton6 = PageRadio(page, "RadioButton6", {250, 76}, QString(), 210);
    RadioButton7 = PageRadio(page, "RadioButton7", {250, 102}, QString(), 210);
    simulation->addButton(RadioButton6);
    simulation->addButton(RadioButton7);
    RadioButton6->setChecked(true);
    CheckBoxValorCero = PageCheck(page, "CheckBoxValorCero", {250, 140});
    PageLabel(page, "LabelValorCero", 272, 141);

    // Up to the page's right edge: the entries it opens lie below it.
    CheckBoxPooled = PageCheck(page, "CheckBoxPooled", {470, 52}, 276);
    Label4 = PageLabel(page, "Label4", 470, 86, QStringLiteral("S"));
    Label2 = PageLabel(page, "Label2", 480, 92, QStringLiteral("pooled"));
    Edit_pooled = PageEdit(page, "Edit_pooled", {550, 82, 80, kEditHeight});
    Label14 = PageLabel(page, "Label14", 470, 122, QStringLiteral("df"));
    Label16 = PageLabel(page, "Label16", 485, 128, QStringLiteral("pooled"));
    Edit_df_pooled = PageEdit(page, "Edit_df_pooled", {550, 118, 80, kEditHeight});
    // The pooled entries start hidden.
    HideAll({Label4, Label2, Edit_pooled, Label14, Label16, Edit_df_pooled});
    Button4 = CreateApplyButton(page, "Button4");
}

void TGraf::CreateRegressionPage() {
    QWidget* page = AsPagePanel1->widget(DistCode::Regresion);
    // Three exclusive choices. RadioButton8 (B0) starts checked, and ReadPageEntries maps them to
    // TRegressionChoice.
    auto* coefficient = new QButtonGroup(page);
    RadioButton8 = PageRadio(page, "RadioButton8", {kLabelLeft, RowTop(0)},
                             QStringLiteral("B0 (intercept)"), 175);
    RadioButton9 =
        PageRadio(page, "RadioButton9", {kLabelLeft, RowTop(1)}, QStringLiteral("B1 (slope)"), 175);
    RadioButton10 = PageRadio(page, "RadioButton10", {kLabelLeft, RowTop(2)}, QString());
    PageLabel(page, "LabelUdelaCurva", kLabelLeft + 22, RowTop(2) + 1);
    for (QRadioButton* radio : {RadioButton8, RadioButton9, RadioButton10})
        coefficient->addButton(radio);
    RadioButton8->setChecked(true);
    // The box sits inside the blanks the caption leaves after its parenthesis.
    PageLabel(page, "LabelIncluderesiduals", 200, RowTop(0) + 1);
    // Starts ticked.
    CheckBoxResiduals = PageCheck(page, "CheckBoxResiduals", {208, RowTop(0)});
    CheckBoxResiduals->setChecked(true);

    // Same Apply place and handler as the U-Shaped page.
    AsHyperBtn6 = Named(new TAsHyperBtn(page), "AsHyperBtn6");
    AsHyperBtn6->SetAutochange(false);
    AsHyperBtn6->SetBounds(kApplyRect.x(), kApplyRect.y(), kApplyRect.width(), kApplyRect.height());
    AsHyperBtn6->SetCaption(QStringLiteral("Aplicar"));
    connect(AsHyperBtn6, &TAsHyperBtn::OnClick, this, [this](QObject* s) { Button4Click(s); });
}

namespace {

using TGrafEdit = QLineEdit* TGraf::*;
using TEntryText = QString TPageEntries::*;
using TGrafBox = QCheckBox* TGraf::*;
using TEntryFlag = bool TPageEntries::*;

// Boxes first: ticking or unticking one may show, hide or empty entries.
const std::pair<TGrafBox, TEntryFlag> kBoxes[] = {
    {&TGraf::CheckBoxNReliability, &TPageEntries::CheckBoxNReliability},
    {&TGraf::CheckBoxNdf, &TPageEntries::CheckBoxNdf},
    {&TGraf::CheckBoxNPooled, &TPageEntries::CheckBoxNPooled},
    {&TGraf::CheckBoxUseReport, &TPageEntries::CheckBoxUseReport},
    {&TGraf::CheckBoxRReliability, &TPageEntries::CheckBoxRReliability},
    {&TGraf::CheckBoxRdf, &TPageEntries::CheckBoxRdf},
    {&TGraf::CheckBoxPooled, &TPageEntries::CheckBoxPooled},
    {&TGraf::CheckBoxValorCero, &TPageEntries::CheckBoxValorCero},
};

// A reliability's change rewrites its degrees of freedom, so reliabilities come first.
const std::pair<TGrafEdit, TEntryText> kEdits[] = {
    {&TGraf::EditNReliability, &TPageEntries::EditNReliability},
    {&TGraf::EditRReliability, &TPageEntries::EditRReliability},
    {&TGraf::EditNdf, &TPageEntries::EditNdf},
    {&TGraf::EditRDf, &TPageEntries::EditRDf},
    {&TGraf::Edit1_Normal, &TPageEntries::Edit1_Normal},
    {&TGraf::Edit2_Normal, &TPageEntries::Edit2_Normal},
    {&TGraf::Edit3_Normal, &TPageEntries::Edit3_Normal},
    {&TGraf::Edit4_Normal, &TPageEntries::Edit4_Normal},
    {&TGraf::EditNSpooled, &TPageEntries::EditNSpooled},
    {&TGraf::EditNdfPooled, &TPageEntries::EditNdfPooled},
    {&TGraf::Edit1_Rectangular, &TPageEntries::Edit1_Rectangular},
    {&TGraf::Edit2_Rectangular, &TPageEntries::Edit2_Rectangular},
    {&TGraf::Edit1_Triangular, &TPageEntries::Edit1_Triangular},
    {&TGraf::Edit2_Triangular, &TPageEntries::Edit2_Triangular},
    {&TGraf::Edit1_Constante, &TPageEntries::Edit1_Constante},
    {&TGraf::Edit1_Gamma, &TPageEntries::Edit1_Gamma},
    {&TGraf::Edit2_Gamma, &TPageEntries::Edit2_Gamma},
    {&TGraf::Edit1_Exp, &TPageEntries::Edit1_Exp},
    {&TGraf::Edit1_Beta, &TPageEntries::Edit1_Beta},
    {&TGraf::Edit2_Beta, &TPageEntries::Edit2_Beta},
    {&TGraf::Edit1_Student, &TPageEntries::Edit1_Student},
    {&TGraf::Edit2_student, &TPageEntries::Edit2_student},
    {&TGraf::Edit3_student, &TPageEntries::Edit3_student},
    {&TGraf::Edit1_Poisson, &TPageEntries::Edit1_Poisson},
    {&TGraf::Edit1_Binomial, &TPageEntries::Edit1_Binomial},
    {&TGraf::Edit2_Binomial, &TPageEntries::Edit2_Binomial},
    {&TGraf::Edit1_NegBinomial, &TPageEntries::Edit1_NegBinomial},
    {&TGraf::Edit2_NegBinomial, &TPageEntries::Edit2_NegBinomial},
    {&TGraf::Edit1_VonMises, &TPageEntries::Edit1_VonMises},
    {&TGraf::Edit2_VonMises, &TPageEntries::Edit2_VonMises},
    {&TGraf::Edit1_Cauchy, &TPageEntries::Edit1_Cauchy},
    {&TGraf::Edit2_Cauchy, &TPageEntries::Edit2_Cauchy},
    {&TGraf::Edit1_Weibull, &TPageEntries::Edit1_Weibull},
    {&TGraf::Edit2_Weibull, &TPageEntries::Edit2_Weibull},
    {&TGraf::Edit1_XiCuadrado, &TPageEntries::Edit1_XiCuadrado},
    {&TGraf::Edit1_LogNormal, &TPageEntries::Edit1_LogNormal},
    {&TGraf::Edit2_LogNormal, &TPageEntries::Edit2_LogNormal},
    {&TGraf::Edit1_U, &TPageEntries::Edit1_U},
    {&TGraf::Edit2_U, &TPageEntries::Edit2_U},
    {&TGraf::Edit_pooled, &TPageEntries::Edit_pooled},
    {&TGraf::Edit_df_pooled, &TPageEntries::Edit_df_pooled},
};

// An unchanged text is not written again, so no change handler runs for it.
void SetText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

// Only calls setChecked on a change. Radios are only ever set to true here, and in an exclusive
// group that unchecks their partners.
void SetChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked) button->setChecked(checked);
}

} // namespace

// Linear search of kEdits by member pointer. It returns the matching edit, or nullptr for an entry
// that has no edit there.
QLineEdit* TGraf::PageEntryEdit(TPageEntry entry) const {
    for (const auto& [edit, text] : kEdits)
        if (text == entry) return this->*edit;
    return nullptr;
}

// Copies every box, edit, radio, spin value and the memo into a fresh TPageEntries. The widgets
// themselves are not changed.
TPageEntries TGraf::ReadPageEntries() const {
    TPageEntries e;
    for (const auto& [box, flag] : kBoxes)
        e.*flag = (this->*box)->isChecked();
    for (const auto& [edit, text] : kEdits)
        e.*text = (this->*edit)->text();
    // Stored as "not N" rather than read from RadioButton_LN.
    e.RadioButton_LN = !RadioButton_N->isChecked();
    e.SpinEdit2 = SpinEdit2->value();
    // The memo's text as the readings window wrote it: lines joined by CR LF.
    e.MemoValues = MemoValues->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    const QRadioButton* modes[5] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                    RadioButton5};
    // The last checked button wins. If none is checked, ReadingModeRadio keeps the value
    // TPageEntries starts with.
    for (int i = 0; i < 5; ++i)
        if (modes[i]->isChecked()) e.ReadingModeRadio = i;
    // Always set here, whatever the widgets hold.
    e.ModesByCaption = true;
    e.RadioButton7 = RadioButton7->isChecked();
    // RadioButton9 gives B1 and RadioButton10 gives Ureg. Anything else, including no check at
    // all, gives B0.
    e.RegressionRadio = RadioButton9->isChecked()    ? TRegressionChoice::B1
                        : RadioButton10->isChecked() ? TRegressionChoice::Ureg
                                                     : TRegressionChoice::B0;
    return e;
}

// Writes in table order: boxes before edits, and reliabilities before degrees of freedom. A box's
// handler or a reliability's change therefore cannot overwrite a value written earlier in the same
// pass. Unchanged values are never rewritten.
void TGraf::WritePageEntries(const TPageEntries& e) {
    for (const auto& [box, flag] : kBoxes)
        SetChecked(this->*box, e.*flag);
    for (const auto& [edit, text] : kEdits)
        SetText(this->*edit, e.*text);
    SetChecked(e.RadioButton_LN ? RadioButton_LN : RadioButton_N, true);
    SpinEdit2->setValue(e.SpinEdit2);
    // Turns CR LF back into the memo's own line breaks, so text read and then written again gives
    // the same memo.
    const QString memo =
        QString(e.MemoValues).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Written only when the text differs, so an unchanged memo is left alone.
    if (MemoValues->toPlainText() != memo) MemoValues->setPlainText(memo);
    QRadioButton* modes[5] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
    // An index outside 0 to 4 leaves the mode radios as they are.
    if (e.ReadingModeRadio >= 0 && e.ReadingModeRadio < 5)
        SetChecked(modes[e.ReadingModeRadio], true);
    SetChecked(e.RadioButton7 ? RadioButton7 : RadioButton6, true);
    // Any other enum value leaves the regression radios as they are.
    switch (e.RegressionRadio) {
    case TRegressionChoice::B0:
        SetChecked(RadioButton8, true);
        break;
    case TRegressionChoice::B1:
        SetChecked(RadioButton9, true);
        break;
    case TRegressionChoice::Ureg:
        SetChecked(RadioButton10, true);
        break;
    }
}
