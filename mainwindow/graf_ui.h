#pragma once
// The main window: a borderless window that draws its own chrome (title strip, side menu of six
// steps) and holds one panel per step. The window's handlers live in several files, one per
// concern or step (graf_*_ui.cpp); the project's state is the core `Project` it owns.

#include "calibration/curvefit.h"
#include "engine/project.h"
#include "files/modelcommands.h"
#include "files/modelopen.h"
#include "files/reportprint.h"
#include "platform/prompts.h"
#include "projectedits/curveconnection.h"
#include "projectedits/inputsampling.h"
#include "projectedits/modeleditor.h"
#include "projectedits/pageentries.h"
#include "projectedits/trashpanel.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QKeyEvent;
class QChartView;
class QFrame;
class QLineSeries;
class QRadioButton;
class QTextEdit;
class QTimer;
class TAsSlider;
struct TDensityChart;
struct TReportWindowTexts;
struct TRunSnapshot;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QLineEdit;
class TAsHyperBtn;
class TAsPagePanel;
class TMemo;
class TStringGrid;
class TTransEdit;
class QTimer;

// The window's colours and metrics that more than one file uses.
namespace GrafLook {
inline constexpr int kWidth = 1096;
inline constexpr int kHeight = 606;
inline constexpr int kStepLeft = 301;
inline constexpr int kStepTop = 30;
inline constexpr int kStepWidth = kWidth - kStepLeft;
inline constexpr int kStepHeight = kHeight - kStepTop;
inline constexpr unsigned kSkyBlue = 0xA6CAF0;
inline constexpr unsigned kWhite = 0xFFFFFF;
inline constexpr int kSubLabelRight = 255;
} // namespace GrafLook

class TGraf : public QWidget {
    Q_OBJECT

public:
    explicit TGraf(QWidget* parent = nullptr);
    ~TGraf() override;

    // --- project state ---------------------------------------------------------------------
    Project project;
    TTrashPanel Panel_with_trash;
    // The placeholder texts of the title and description fields in the language in force.
    QString TitlePlaceholder;
    QString DescriptionPlaceholder;
    // The report page's heading of the GUM budget in the language in force.
    QString BudgetHeading = QStringLiteral("GUM UNCERTAINTY BUDGET");

    // Messages and dialogs of the window's handlers; tests put a scripted one in.
    Prompts& prompts() { return *prompts_; }
    void SetPrompts(std::unique_ptr<Prompts> prompts);

    // --- creation and showing (graf_create_ui.cpp) -------------------------------------------
    void FormCreate();
    void FormShow();

    // --- the model step: editor, palettes, symbol table, unit editor (graf_model_ui.cpp,
    // graf_grids_ui.cpp), "Update parameters" (graf_update_ui.cpp) and the correlation step
    // (graf_correlation_ui.cpp) ------------------------------------------------------------
    void CreateModelStep();
    void ButtonactualizClick(QObject* sender);
    // The grids, the contribution table and the correlation grid of a successful update.
    void ShowUpdatedQuantities(const TUpdateResult& result);
    void CreateSymbolTable();
    void CreateCorrelationStep();
    void Memo1Change(QObject* sender);
    // The model box's scroll bars for the lines it holds, after a change or a fill.
    void ShowModelScrollBars();
    // May replace the typed character.
    void Memo1KeyPress(QObject* sender, QChar& key);
    void Memo1Enter(QObject* sender);
    void Memo1Exit(QObject* sender);
    void AsHyperBtn5Click(QObject* sender);
    void AsHyperBtn6Click(QObject* sender);
    void Timer4Timer(QObject* sender);
    void LabelGreekButtonClick(QObject* sender);
    void LG1Click(QObject* sender);
    void Timer3Timer(QObject* sender);
    void StringGrid3Click(QObject* sender);
    bool StringGrid3SelectCell(QObject* sender, int col, int row);
    void StringGrid3SetEditText(QObject* sender, int col, int row);
    void AsHyperBtnCorrelacionarClick(QObject* sender);
    void CheckBoxCorrelationClick(QObject* sender);
    void LabelCorrelatedClick(QObject* sender);
    bool StringGridCorrelationSelectCell(QObject* sender, int col, int row);
    // The button, its caption and the CORRELATED box show the project's link, after it changed.
    void ShowCorrelationLink();
    // The model text as Memo1 holds it.
    QString ModelText() const;

    bool GreekPaletteClosing = false;
    bool FunctionPaletteClosing = false;
    TMemo* Memo1 = nullptr;
    QLabel* LabelSet = nullptr;
    QLabel* Buttonactualiz = nullptr;
    TAsHyperBtn* AsHyperBtn5 = nullptr;
    QWidget* AsPanel2 = nullptr;
    // fnButton6 .. fnButton29 (no 13), ButtonYdeX, ButtonXdeY, ButtonYdeXOrd2, ButtonXdeYOrd2
    std::array<TAsHyperBtn*, kPaletteFunctionCount> FunctionButtons{};
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;
    TStringGrid* StringGrid3 = nullptr;
    // The names of the unit list file, the unit editor's list.
    QStringList UnitNames;
    // The unit editor open over the symbol table's current cell; null when none is.
    QComboBox* UnitEditor() const;
    // A unit cell was chosen by a press: the unit list drops on the release.
    bool UnitListOnRelease = false;
    // Drops the list of the unit editor that has the focus.
    void ShowUnitList();

    // --- navigation (graf_navigation_ui.cpp) -------------------------------------------------
    void LA_S1Click(QObject* sender);
    void Id_S1MouseMove(QObject* sender);
    void ho_S1MouseDown(QObject* sender);
    void LA_S1MouseUp(QObject* sender);
    void Image_nextMouseDown(QObject* sender);
    void Image_nextMouseUp(QObject* sender);
    void PanelContainerMouseDown(Qt::MouseButton button, int x, int y);
    void PanelContainerMouseMove(int x, int y);
    void PanelContainerMouseUp(Qt::MouseButton button, int x, int y);
    void AsHyperBtnMinimizClick(QObject* sender);
    void AsHyperBtn8Click(QObject* sender);
    void LabelTitleStep6Click(QObject* sender);
    // graf_evalreg_ui.cpp: shows the validity report window (a new report when it was hidden).
    void ImageEvalRegClick(QObject* sender);
    // The step whose panel is shown: 1 to 5, 6 for REGRESSION DATA.
    int ActiveStep() const;
    // Every menu label back at its rest position (also after a language changed their widths).
    void PlaceMenuLabelsAtRest();
    // The chosen quantity's name follows the "Component" caption, however long it is.
    void PlaceComponentName();

    // --- about box and help (graf_help_ui.cpp) ---------------------------------------------
    void Info1Click(QObject* sender);
    void AsHyperBtnHelpClick(QObject* sender);

    // --- the language selector (graf_language_ui.cpp) ---------------------------------------
    void CreateLanguageSelector();
    void Cargararchivodeidioma1Click(QObject* sender);
    void Timer_LangTimer();
    void BtnLng_UseClick(QObject* sender);
    // The column's buttons top to bottom: the eleven modules, BtnLng_Use, BtnLng_Dow.
    std::array<TAsHyperBtn*, 13> LanguageButtons() const;
    TAsHyperBtn *BtnLng_chi = nullptr, *BtnLng_Eng = nullptr, *BtnLng_Fra = nullptr,
                *BtnLng_Ale = nullptr, *BtnLng_Ind = nullptr, *BtnLng_Ita = nullptr,
                *BtnLng_Jap = nullptr, *BtnLng_Por = nullptr, *BtnLng_Rus = nullptr,
                *BtnLng_Esp = nullptr, *BtnLng_Swe = nullptr, *BtnLng_Use = nullptr,
                *BtnLng_Dow = nullptr;
    QTimer* Timer_Lang = nullptr;
    bool LanguageSelectorClosing = false;

    // --- model files: save as, save, open, command-line file, new model (graf_files_ui.cpp) -
    void CreateFileCommands();
    void Guardar1Click(QObject* sender);
    void Guardarmodelo1Click(QObject* sender);
    void Abrir1Click(QObject* sender);
    void AbrirdeParametro(const QString& fileName);
    void AsHyperBtnTrashClick(QObject* sender);
    // The file content of the project and the widgets as they stand.
    TModelFileContent ModelFileContent() const;
    // Steps firstStep .. lastStep of the save bar (27 pixels each); step 10 ends it.
    void SaveAnimation(int firstStep, int lastStep);
    // The title line, and the caption when asked, show `title`; an empty one changes nothing.
    void ShowTitle(const QString& title, bool caption);
    TOpenInput ModelOpenInput();
    void ShowOpenedModel(const TOpenResult& opened);
    // What an open shows before the model is taken as unchanged: the bar gone, the title of a
    // save the save-first question made, the opened model.
    void ShowOpened(const TOpenResult& opened, const TSaveOutcome& saved);
    // The window emptied for a new model.
    void ShowNewModel();
    // The model shown as it is compared: a title or description showing its placeholder
    // counts as empty.
    TModelFileContent ComparableModel() const;
    // Whether the model changed since it was opened, saved or made new; the file commands take
    // its snapshot.
    TModelDocument document{[this] { return ModelFileContent(); },
                            [this] { return ComparableModel(); }};
    TAsHyperBtn* AsHyperBtnTrash = nullptr;

    // --- the REGRESSION DATA step: the data grid and the fit settings, the connection
    // (graf_calibration_ui.cpp), the curve files (graf_curvefiles_ui.cpp) --------------------
    void SpinEdit3Change(QObject* sender);
    void ComboBox3Change(QObject* sender);
    void CheckBox3Click(QObject* sender);
    void CheckBox4Click(QObject* sender);
    void OLSClick(QObject* sender);
    void LabelCero_interceptClick(QObject* sender);
    bool StringGrid4SelectCell(QObject* sender, int col, int row);
    // A key pressed in the grid or in its cell editor; true when the window took it.
    void calcbuttonClick(QObject* sender);
    void connectregbuttonClick(QObject* sender);
    void IconSaveRegClick(QObject* sender);
    void IconLoadRegClick(QObject* sender);
    void IconEraseRegClick(QObject* sender);
    void Timer2Timer(QObject* sender);
    // The button off with its caption "Connect to project"; the curve's fits stay.
    void DisconnectCalibration();
    // The headings of the value and u columns by the kinds chosen, and the greyed u columns of
    // constant kinds. Applying a language calls it too: it never disconnects.
    void ShowCalibrationHeadings();
    // The button, its caption and the summary figures as the project's curve stands.
    void ShowCurveConnection();
    // The step's controls as plain data, and back (observation count, rows, kinds).
    TCalibrationGrid CalibrationGrid() const;
    void ShowCalibrationGrid(const TCalibrationGrid& grid);
    // The calculator found at start; empty when none (the button is then disabled).
    QString CalculatorProgram;

    // --- advanced options of the normal and rectangular pages, the readings button ----------
    // (graf_advanced_ui.cpp)
    void LabelShowAdvClick(QObject* sender);
    void CheckBoxUseReportClick(QObject* sender);
    void CheckBoxPooledClick(QObject* sender);
    void EditNdfExit(QObject* sender);
    void EditNReliabilityChange(QObject* sender);
    void EditNReliabilityExit(QObject* sender);
    void Button20Click(QObject* sender);
    // A degrees-of-freedom or reliability entry left with no whole number in it: both entries
    // of its pair go back to what they held when the user came in, the refusal names the
    // option, and the keyboard goes back to the entry.
    void RefuseOptionEntry(QLineEdit* entry, int optionSlot);
    // A degrees-of-freedom or reliability entry and its partner back to what they held when the
    // user came in; false for any other entry.
    bool RestoreOptionEntry(QLineEdit* entry);
    // Each degrees-of-freedom and reliability entry with its partner on the same page.
    std::array<std::pair<QLineEdit*, QLineEdit*>, 4> OptionPairs() const;
    // An option entry's refusal is still to be told: an Apply meanwhile is refused with it.
    bool entryRefusalPending = false;
    // After a message about a field: the keyboard is in that field, its text selected.
    void FocusField(QWidget* field);

    // --- input quantities: selection, distribution pages, Apply (graf_inputs_ui.cpp) --------
    void AsStringGrid2Click(QObject* sender);
    void ComboBox2Change(QObject* sender);
    void AsPagePanel1Enter(QObject* sender);
    void AsPagePanel1Exit(QObject* sender);
    // The page path (any sender) or, with BotonCargarTodo as sender, the redraw path.
    void Button4Click(QObject* sender);
    void LlenarMuestreoAleatorio(bool mostrarbarrita);
    // The bar of a redraw of every quantity, before quantity `index` of `count` (shown at 0).
    void ShowRedrawProgress(int index, int count);
    // The distribution list's items: the kinds' names in the language in force.
    QStringList DistributionNames() const;
    // The quantity grid's distribution cell of `row`, or of every row, from the records.
    void ShowDistributionCell(int row, const QStringList& names);
    void ShowDistributionNames();
    void SpinEdit1Exit(QObject* sender);
    void CheckReady();
    void ClearEdits();
    // No quantity chosen (a new model): the empty page, no distribution, no name, and the run
    // offered only as the records allow.
    void ShowNoInput();
    // The entries of every page as plain values, and back (graf_pages_ui.cpp). Boxes are
    // written before entries, and reliabilities before degrees of freedom.
    TPageEntries ReadPageEntries() const;
    void WritePageEntries(const TPageEntries& entries);
    // What the draws read beside the records.
    TInputContext InputContext() const;
    // Before a run, a save, a close, a new or an opened model: entries on the page that its
    // quantity's record does not hold are offered for applying, with the page in view. False
    // when the user cancels or the apply stores nothing: the action does not go on.
    bool ApplyPendingPage();
    // Whether the page holds what its quantity's record does not.
    bool PagePending() const;
    // "Assign selected PDF to parameter?" with OK (the page applied), the discarding answer (the
    // page shown from its record again) and Cancel.
    TAnswer AnswerPendingPage();
    // Whether that answer lets the command that asked go on.
    bool LeavePage(TAnswer answer) const;
    void DiscardPage();
    // The page of grid row `row`, filled from its record.
    void ShowRecordPage(int row);
    // The page is kept after a question or a refusal on leaving it; the keyboard goes back to
    // `field`, else to where it was on the page (with `focusPage`).
    void StayOnPage(bool focusPage, QWidget* field);
    // The entry of the page that `entry` names (graf_pages_ui.cpp).
    QLineEdit* PageEntryEdit(TPageEntry entry) const;
    // Before a command reads the model: a symbol-table cell still being typed in (a description
    // in the grid's editor, a unit in the unit editor) goes into the grid and the record, so
    // what the window shows is what is saved, run and compared.
    void TakeTypedCells();
    // Before a command reads the boxes: a number still being typed in is taken or refused.
    void TakeTypedNumber();
    // Before a run: a model text changed since the last update is offered for updating. False
    // unless the model in force is the one the box shows.
    bool UpdatePendingModel();
    // No page applied since the focus entered the pages.
    bool AppliedFlag = false;
    // The last page path stored its page into the record.
    bool PageCommitted = false;
    bool ReadyToRun = false;

    // --- the run (graf_run_ui.cpp) -----------------------------------------------------------
    // The seed of every run's generator; unset (the program), each run seeds from the clock.
    std::optional<std::uint32_t> RunSeed;
    void AsHyperBtn1Click(QObject* sender);
    // The one message pump of a run: paints and takes the pending messages once. The user's
    // input that arrives meanwhile is dropped, so nothing changes the run's data until it ends.
    void DrawChart();
    // What a run reads from the widgets, taken once before it starts.
    TRunSnapshot RunSnapshot() const;

    // --- the results step (graf_results_ui.cpp) ----------------------------------------------
    // The results of the last run dropped and the step emptied (new, opened, updated model).
    void ClearResults();
    void ComboBox1Change(QObject* sender);
    void AsSlider2Change(QObject* sender, int position);
    void AsSlider2MouseUp(QObject* sender);
    void TimerGumTimer(QObject* sender);
    void AsHyperBtn11Click(QObject* sender);
    void Panel_step5MouseMove(QObject* sender);
    // Both series of the density chart and its axes from a run's histogram.
    void ShowDensityChart(const TDensityChart& chart);

    // --- the exports of the results step (graf_exports_ui.cpp) -------------------------------
    void CreateExportButtons();
    void Boton_csvClick(QObject* sender);
    void boton_xlsClick(QObject* sender);
    void boton_jpgClick(QObject* sender);
    void AsHyperBtn13Click(QObject* sender);

    // --- the report texts (graf_report_ui.cpp) -----------------------------------------------
    void PrePrint();
    // The texts of the widgets that the report reads, as plain values.
    TReportWindowTexts ReportWindowTexts() const;

    // --- the report page and printing (graf_print_ui.cpp) ------------------------------------
    void CreateReportButtons();
    // Writes the page and its chart once per run, opens the page on every press.
    void boton_printresultClick(QObject* sender);
    // The hint line of the report and export buttons.
    void boton_printresultMouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    // The hint line in the language in force (after a change of language).
    void TranslateHintLine();
    // The print dialog, then the Monte Carlo text and the chart in one job.
    void Imprimir1Click(QObject* sender);
    // RichEdit1PageRect from `printer`'s metrics and margins in inches.
    void SetRichEditMargins(long double mLeft, long double mRight, long double mTop,
                            long double mBottom, const QPrinter& printer);
    // Where the Monte Carlo text is laid out on a printed page, in printer pixels.
    TPageRect RichEdit1PageRect;

    bool Dragging = false;
    QPoint DragPoint;

    // --- components ------------------------------------------------------------------------
    // Frame
    QWidget* PanelContainer = nullptr;
    QLabel* Image4 = nullptr; // side menu background
    QLabel* Image3 = nullptr; // title strip
    QLabel* Label_titlefile = nullptr;
    TAsHyperBtn* AsHyperBtnHelp = nullptr;
    TAsHyperBtn* AsHyperBtnMinimiz = nullptr;
    TAsHyperBtn* AsHyperBtn8 = nullptr;
    QLabel* iconsave = nullptr;
    QLabel* iconsaveas = nullptr;
    QLabel* iconopen = nullptr;
    QLabel* iconprint = nullptr;
    QLabel* iconlanguage = nullptr;
    QLabel* iconinfo = nullptr;
    QLabel* LabelVersion = nullptr;
    // Side menu: idle, hover and active pictures, main and sub-labels
    QLabel *Id_S1 = nullptr, *Id_S2 = nullptr, *Id_S3 = nullptr, *Id_S4 = nullptr, *Id_S5 = nullptr,
           *Id_tools = nullptr;
    QLabel *ho_S1 = nullptr, *ho_S2 = nullptr, *ho_S3 = nullptr, *ho_S4 = nullptr, *ho_S5 = nullptr,
           *ho_tools = nullptr;
    QLabel *On_S1 = nullptr, *On_S2 = nullptr, *On_S3 = nullptr, *On_S4 = nullptr, *On_S5 = nullptr,
           *On_tools = nullptr;
    QLabel *LA_S1 = nullptr, *LA_S2 = nullptr, *LA_S3 = nullptr, *LA_S4 = nullptr, *LA_S5 = nullptr;
    QLabel *LB_S1 = nullptr, *LB_S2 = nullptr, *LB_S3 = nullptr, *LB_S4 = nullptr, *LB_S5 = nullptr,
           *LB_tools = nullptr;
    TAsHyperBtn* AsHyperBtn1 = nullptr; // the run button
    QCheckBox* CheckBoxCorrelation = nullptr;
    QLabel* LabelCorrelated = nullptr;
    // Step panels and their titles
    QWidget *Panel_Step1 = nullptr, *Panel_step2 = nullptr, *Panel_step3 = nullptr,
            *Panel_step4 = nullptr, *Panel_step5 = nullptr, *Panel_step6 = nullptr;
    QLabel *LabelTitleStep1 = nullptr, *LabelTitleStep2 = nullptr, *LabelTitleStep3 = nullptr,
           *LabelTitleStep4 = nullptr, *LabelTitleStep5 = nullptr, *LabelTitleStep6 = nullptr;
    QLabel *LabelS1_next = nullptr, *LabelS2_next = nullptr, *LabelS3_next = nullptr;
    // Step 1: project info
    QLabel* LabelS1_tit = nullptr;
    QLabel* LabelS1_dat = nullptr;
    TTransEdit* Edit1 = nullptr;
    QPlainTextEdit* TransMemo1 = nullptr;
    // Step 2: model definition
    QLabel* LabelGreekButton = nullptr;
    std::array<QPushButton*, 27> LG{}; // LG1 .. LG27
    // Step 3: simulation data
    QLabel* LabelS3_iter = nullptr;
    QLabel* LabelS3_probab = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TAsPagePanel* AsPagePanel1 = nullptr;
    QWidget* PanelNAdvanced = nullptr;
    QWidget* PanelRAdvanced = nullptr;
    QLineEdit *EditNdf = nullptr, *EditNSpooled = nullptr, *EditNdfPooled = nullptr,
              *Edit_pooled = nullptr, *Edit_df_pooled = nullptr;
    QLabel *LabelNPooled1 = nullptr, *LabelNPooled2 = nullptr, *LabelNPooled3 = nullptr,
           *LabelNPooled4 = nullptr, *LabelNdf = nullptr;
    // Step 3: the quantity grid, the distribution list and the distribution pages
    QLabel *LabelComponent = nullptr, *Label17 = nullptr;
    TStringGrid* AsStringGrid2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QFrame* ShapeGuardar = nullptr;         // the progress bar of a redraw of every input
    QPushButton* BotonCargarTodo = nullptr; // hidden: the sender of the redraw path
    QPushButton *Button1 = nullptr, *Button4 = nullptr, *Button5 = nullptr, *Button6 = nullptr,
                *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr,
                *Button11 = nullptr, *Button12 = nullptr, *Button13 = nullptr, *Button14 = nullptr,
                *Button15 = nullptr, *Button16 = nullptr, *Button17 = nullptr, *Button18 = nullptr,
                *Button19 = nullptr, *Button20 = nullptr;
    TAsHyperBtn *AsHyperBtn6 = nullptr, *AsHyperBtn_U = nullptr;
    QLabel *LabelSinPdf = nullptr, *Label91 = nullptr, *Label92 = nullptr;
    // 1 normal
    QLineEdit *Edit1_Normal = nullptr, *Edit2_Normal = nullptr, *Edit3_Normal = nullptr,
              *Edit4_Normal = nullptr, *EditNReliability = nullptr;
    QLabel *LabelNorm1 = nullptr, *LabelNorm2 = nullptr, *Label_norm_U = nullptr,
           *Label_norm_k = nullptr, *LabelShowAdv = nullptr, *TxtUseReliability1 = nullptr,
           *TxtUseReliability2 = nullptr;
    QCheckBox *CheckBoxUseReport = nullptr, *CheckBoxNReliability = nullptr, *CheckBoxNdf = nullptr,
              *CheckBoxNPooled = nullptr;
    // 2 rectangular
    QLineEdit *Edit1_Rectangular = nullptr, *Edit2_Rectangular = nullptr,
              *EditRReliability = nullptr, *EditRDf = nullptr;
    QLabel *LabelRShowAdv = nullptr, *TxtRUseReliability1 = nullptr, *TxtRUseReliability2 = nullptr,
           *LabelRdf = nullptr;
    QCheckBox *CheckBoxRReliability = nullptr, *CheckBoxRdf = nullptr;
    // 3 to 16 and 19
    QLineEdit *Edit1_Triangular = nullptr, *Edit2_Triangular = nullptr, *Edit1_Constante = nullptr,
              *Edit1_Gamma = nullptr, *Edit2_Gamma = nullptr, *Edit1_Exp = nullptr,
              *Edit1_Beta = nullptr, *Edit2_Beta = nullptr, *Edit1_Student = nullptr,
              *Edit2_student = nullptr, *Edit3_student = nullptr, *Edit1_Poisson = nullptr,
              *Edit1_Binomial = nullptr, *Edit2_Binomial = nullptr, *Edit1_NegBinomial = nullptr,
              *Edit2_NegBinomial = nullptr, *Edit1_VonMises = nullptr, *Edit2_VonMises = nullptr,
              *Edit1_Cauchy = nullptr, *Edit2_Cauchy = nullptr, *Edit1_Weibull = nullptr,
              *Edit2_Weibull = nullptr, *Edit1_XiCuadrado = nullptr, *Edit1_LogNormal = nullptr,
              *Edit2_LogNormal = nullptr, *Edit1_U = nullptr, *Edit2_U = nullptr;
    QRadioButton *RadioButton_LN = nullptr, *RadioButton_N = nullptr;
    // 17 experimental
    QSpinBox* SpinEdit2 = nullptr;
    QPlainTextEdit* MemoValues = nullptr; // hidden: the readings as a ReadingsText
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr, *RadioButton5 = nullptr, *RadioButton6 = nullptr,
                 *RadioButton7 = nullptr;
    QCheckBox *CheckBoxValorCero = nullptr, *CheckBoxPooled = nullptr;
    QLabel *Label4 = nullptr, *Label2 = nullptr, *Label14 = nullptr, *Label16 = nullptr;
    // 18 regression
    QRadioButton *RadioButton8 = nullptr, *RadioButton9 = nullptr, *RadioButton10 = nullptr;
    QCheckBox* CheckBoxResiduals = nullptr;
    // Step 4: correlation matrix
    TStringGrid* StringGridCorrelation = nullptr;
    TAsHyperBtn* AsHyperBtnCorrelacionar = nullptr;
    // The coefficient whose typing broke the link, which Escape on it gives back.
    TCorrelationLinkEdit correlationLinkEdit;
    // Step 6: regression data
    QWidget *Panel1 = nullptr, *Panel3 = nullptr; // the heading panels of X and Y
    QCheckBox *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    TStringGrid* StringGrid4 = nullptr;
    QLabel *LabelObservations = nullptr, *Label_gl_y = nullptr;
    QSpinBox *SpinEdit3 = nullptr, *SpinEdit_gl_y = nullptr;
    TAsHyperBtn *OLS = nullptr, *ILS = nullptr, *TLS = nullptr;
    QLabel *LabelOLS = nullptr, *LabelILS = nullptr, *LabelTLS = nullptr;
    QCheckBox* CheckBoxOriginForce = nullptr;
    QLabel* LabelCero_intercept = nullptr;
    TAsHyperBtn* connectregbutton = nullptr;
    // The data grid as the curve was last connected, and the cell whose typing disconnected it,
    // which Escape on it gives back.
    TCalibrationGrid connectedCurveGrid;
    TCurveLinkEdit curveLinkEdit;
    QWidget* PanelBotonEspere = nullptr; // the wait panel over the button while connecting
    QLabel* Labelbotonespere = nullptr;
    QFrame *BarritaSecaConnect = nullptr, *BarritaAvanceConnect = nullptr;
    QLabel* LabelCurveSummary = nullptr; // the connected curve's figures
    QLabel *IconSaveReg = nullptr, *IconLoadReg = nullptr, *IconEraseReg = nullptr;
    QFrame *Shape2 = nullptr, *Shape7 = nullptr; // the bars flashed under the save icon
    QTimer* Timer2 = nullptr;
    TAsHyperBtn* calcbutton = nullptr; // on the SIMULATION DATA step
    QLabel* Label_interpolacion = nullptr; // over the curve functions of the palette
    QLabel* ImageEvalReg = nullptr;

    // The run's progress bar below the run button: the track and the bar over it.
    QFrame* barritaseca = nullptr;
    QFrame* barritaavance = nullptr;
    // Step 5: results
    QTextEdit* RichEdit1 = nullptr;
    TAsHyperBtn *AsHyperBtn10 = nullptr, *AsHyperBtn11 = nullptr;
    QWidget* GUM_Panel = nullptr;
    QTextEdit* RichEditGUM = nullptr;
    TAsHyperBtn *AsHyperBtn12 = nullptr, *AsHyperBtn14 = nullptr;
    QWidget* Panel10 = nullptr;
    QChartView* Chart1 = nullptr;
    QLineSeries *Series1 = nullptr, *Series2 = nullptr;
    TAsSlider* AsSlider2 = nullptr;
    QTimer* TimerGum = nullptr;
    QLabel* LabelHintGuardar = nullptr;
    TAsHyperBtn* boton_printresult = nullptr; // the report page
    TAsHyperBtn* AsHyperBtn42 = nullptr;      // print
    TAsHyperBtn *Boton_csv = nullptr, *boton_xls = nullptr, *boton_jpg = nullptr,
                *AsHyperBtn13 = nullptr;

    // One side-menu item: its pictures, labels and step panel.
    struct TMenuItem {
        QLabel* idle;
        QLabel* hover;
        QLabel* active;
        QLabel* main; // LA_S1 .. LA_S5; nullptr for the tools item
        QLabel* sub;  // LB_S1 .. LB_S5, LB_tools
        QWidget* panel;
        int mainTop; // rest position of the main label (left 8)
        int subTop;  // rest position of the sub-label (right edge 255)
    };
    const std::array<TMenuItem, 6>& MenuItems() const { return menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // graf_frame_ui.cpp: the chrome and the side menu; graf_panels_ui.cpp: the step panels.
    void CreateFrame();
    void CreateSideMenu();
    void CreateStepPanels();
    void CreateStep1();
    void CreateStep2();
    void CreateStep3();
    void CreateNormalPage();
    void CreateRectangularPage();
    void CreatePlainPages();
    void CreateExperimentalPage();
    void CreateRegressionPage();
    QPushButton* CreateApplyButton(QWidget* page, const char* name);
    // graf_inputs_ui.cpp: focus entering and leaving the pages and the iterations box.
    void BindInputFocus();
    // graf_advanced_ui.cpp: the option boxes, entries and toggle labels, the readings button.
    void BindAdvancedOptions();
    // graf_fields_ui.cpp: one-line fields keep one line; a number box's refusal is shown.
    void BindTypedFields();
    void CreateStep4();
    void CreateStep5();
    void CreateStep6();
    void CreateEvalRegImage();
    void CreateRunControls();
    void BindNavigation();

    // The item a menu control belongs to; -1 for none (Image4, other controls).
    int MenuItemOf(QObject* control) const;
    // The entry of an item's step that takes the focus when the step is shown, so the keyboard
    // never stays on a hidden panel's neighbour.
    QWidget* FirstEntry(int item) const;
    void FocusFirstEntry(int item);
    // The main label of an item, LB_tools for the tools item.
    QLabel* MainLabel(int item) const;
    void ColourSubLabels();

    std::array<TMenuItem, 6> menu{};
    std::unique_ptr<Prompts> prompts_;
    bool shownOnce = false;
    int hintLineSlot = -1; // the message slot LabelHintGuardar shows; -1: none
    QString unitListFault; // the unit list could not be read: said when the window first shows
    bool closeAnswered = false;  // the save question of the close under way was answered
    QPointer<QWidget> lastFocus; // the last control of this window that had the focus
    QPointer<QWidget> pageFocus; // the last control of the pages that had the focus
    // A page refused on leaving it: the row change that left it is not made (until the events
    // under way are through), so its entries stay in view.
    bool holdPageRow = false;
    bool holdList = false;            // ... nor drops the distribution list
    QPointer<QWidget> pageLeftFor;    // where the focus went when it left the pages
    QPointer<QLineEdit> refusedField; // the entry the last refused page's message names
    bool redrawPass = false;     // LlenarMuestreoAleatorio is selecting rows
    // The quantity-grid row whose record the distribution page shows (0: none); Apply
    // stores the page into the selected row, so the two never differ.
    int pageRow = 0;
    void KeepSelectionOnPage();
    QObject* pressedControl = nullptr;
};

// The form variable of the main window, set while it exists.
extern TGraf* Graf;
