// The REGRESSION DATA step: the calibration data grid, the fit settings and the connection of
// the curve to the project. The grid's data and settings are read into the core's plain
// TCalibrationGrid; the connection, its checks and the summary are the core's
// (curveconnection.h); these handlers move values and show messages.
#include "calibration/curvegrid.h"
#include "controls/ashyperbtn.h"
#include "controls/spinedit.h"
#include "engine/formatresult.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/pictures_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/calculator.h"
#include "platform/numconv.h"
#include "projectedits/curveconnection.h"
#include "texts/captiontable.h"
#include "texts/messagetable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace {

// The width shared by the wait panel, the progress track and the summary column. The progress fill
// is kTrackWidth * percent / 100, so 50 % gives 145 pixels.
constexpr int kTrackWidth = 290;
// The ordinary cell background. kFixedColour marks a u column whose kind is Constant.
const QColor kCellColour(0xF4, 0xF4, 0xF2);
const QColor kFixedColour(0xE2, 0xE2, 0xE2);

QLabel* StepLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Keyboard tracking is off, so valueChanged fires once per committed count rather than for each
// digit typed. SpinEdit3Change therefore rebuilds the grid once.
QSpinBox* StepSpin(QWidget* parent, const char* name, QRect at, int low, int high, int value) {
    auto* spin = new TSpinEdit(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setGeometry(at);
    spin->setRange(low, high);
    spin->setValue(value);
    // The count is taken when it is committed (Enter, focus leaving, an arrow), not per key.
    spin->setKeyboardTracking(false);
    return spin;
}

// The three method buttons share x = 504 and differ only in top. Autochange is off, so a click
// does not toggle the button. OLSClick alone sets which button is on, and the down picture is the
// same as the "on" one.
TAsHyperBtn* MethodButton(QWidget* parent, const char* name, int top) {
    const QSize size(22, 22);
    auto* button = new TAsHyperBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetBtnStyle(TBtnStyle::bsBitmap);
    button->SetAutochange(false);
    button->SetBitmapIdleOff(PictureImage(QStringLiteral("btn_method_off"), size));
    button->SetBitmapOverOff(PictureImage(QStringLiteral("btn_method_overoff"), size));
    button->SetBitmapIdleOn(PictureImage(QStringLiteral("btn_method_on"), size));
    button->SetBitmapOverOn(PictureImage(QStringLiteral("btn_method_overon"), size));
    button->SetBitmapDown(PictureImage(QStringLiteral("btn_method_on"), size));
    button->SetBounds(504, top, size.width(), size.height());
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Only the look of a clickable icon is set here. CreateStep6 hooks the click.
QLabel* Icon(QWidget* parent, const char* name, const QString& picture, int left, int top) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QLatin1String(name));
    icon->setPixmap(Picture(picture, QSize(32, 32)));
    icon->setGeometry(left, top, 32, 32);
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

// A heading panel over the value and u columns: the copy-down box, the axis name, the kind.
QWidget* HeadingPanel(QWidget* parent, const char* name, const QString& axis, QRect at,
                      QCheckBox*& copyDown, QComboBox*& kinds, const char* copyName,
                      const char* kindsName) {
    // The check box and the list are handed back through the reference parameters, so the caller's
    // members point at them. The list's width follows the panel's width: 212 leaves 168 pixels.
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(at);
    copyDown = new QCheckBox(panel);
    copyDown->setObjectName(QLatin1String(copyName));
    copyDown->setGeometry(4, 9, 20, 24);
    QLabel* label = StepLabel(panel, "", axis, 26, 12);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->adjustSize();
    kinds = new QComboBox(panel);
    kinds->setObjectName(QLatin1String(kindsName));
    kinds->setGeometry(40, 8, at.width() - 44, 26);
    kinds->addItems({QStringLiteral("Prob. Distribution"), QStringLiteral("Normal"),
                     QStringLiteral("Rectangular"), QStringLiteral("Triangular"),
                     QStringLiteral("Constant")});
    return panel;
}

// The disabled look of a picture: grey and light, its shape and white cut-out key kept.
QImage Faded(const QImage& picture) {
    // The picture is converted to ARGB32 so its pixels can be edited in place through scanLine.
    // Every pixel that is not opaque pure white is mapped to grey = 150 + gray * 100 / 255, which
    // ranges from 150 to 250. A black pixel becomes 150, and a gray level of 128 becomes 200.
    // Alpha is kept.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == qRgb(255, 255, 255)) continue;
            const int grey = 150 + qGray(line[x]) * 100 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return image;
}

QString Sci(long double value) {
    return FormatFloat(QStringLiteral("0.000000E-00"), value);
}

// The figures of the connected curve: its coefficients with their deviations over the trials,
// R² on the typed points, and the second-order curve when one was fitted (by ordinary least
// squares, or why the data leave it undetermined).
QString CurveSummaryText(const TCalibrationCurve& c) {
    // The first-order lines always appear. After a blank line comes either the second-order block
    // or the sentence saying why that curve is undetermined, or nothing if neither applies. Lines
    // are joined with a bare LF.
    QStringList lines;
    lines << QStringLiteral("y = B0 + B1.x   (n = %1)").arg(c.CurvePointCount)
          << QStringLiteral("B0 = %1   s = %2").arg(Sci(c.CurveB0), Sci(c.CurveB0StdDev))
          << QStringLiteral("B1 = %1   s = %2").arg(Sci(c.CurveB1), Sci(c.CurveB1StdDev))
          << QStringLiteral("R² = ") + FormatFloat(QStringLiteral("0.000000"), c.CurveR2);
    if (c.SecondOrderFitted())
        lines << QString() << QStringLiteral("y = B0 + B1.x + B2.x^2")
              << QStringLiteral("B0 = %1   s = %2").arg(Sci(c.CurveOrd2B0), Sci(c.CurveOrd2B0StdDev))
              << QStringLiteral("B1 = %1   s = %2").arg(Sci(c.CurveOrd2B1), Sci(c.CurveOrd2B1StdDev))
              << QStringLiteral("B2 = %1   s = %2").arg(Sci(c.CurveOrd2B2), Sci(c.CurveOrd2B2StdDev))
              << QStringLiteral("R² = ") + FormatFloat(QStringLiteral("0.000000"), c.CurveOrd2R2);
    else if (!c.Ord2Undetermined.isEmpty())
        lines << QString() << QStringLiteral("y = B0 + B1.x + B2.x^2") << c.Ord2Undetermined;
    return lines.join(u'\n');
}

} // namespace

void TGraf::CreateStep6() {
    // Each heading panel stands over its axis' value and u columns.
    Panel1 = HeadingPanel(Panel_step6, "Panel1", QStringLiteral("X"), QRect(53, 46, 212, 42),
                          CheckBox3, ComboBox3, "CheckBox3", "ComboBox3");
    Panel3 = HeadingPanel(Panel_step6, "Panel3", QStringLiteral("Y"), QRect(265, 46, 213, 42),
                          CheckBox4, ComboBox4, "CheckBox4", "ComboBox4");

    // The five columns are the row number, the X value, u(X), the Y value and u(Y), matching the
    // four cells CalibrationGrid reads per row. Six rows are a heading row plus five points,
    // matching SpinEdit3's starting count of 5.
    StringGrid4 = new TStringGrid(5, 6, Panel_step6);
    StringGrid4->setObjectName(QStringLiteral("StringGrid4"));
    StringGrid4->setGeometry(12, 92, 484, 430);
    QFont gridFont(QStringLiteral("Liberation Sans"));
    gridFont.setPixelSize(13);
    StringGrid4->setFont(gridFont);
    StringGrid4->SetDefaultRowHeight(22);
    // A heading ("Standard deviation", "half-width of the interval") wraps onto a second line.
    StringGrid4->setRowHeight(0, 2 * QFontMetrics(gridFont).lineSpacing() + 4);
    // These widths total 465 pixels, within the 484-pixel grid.
    const int widths[5] = {40, 82, 130, 82, 131};
    for (int c = 0; c < 5; ++c)
        StringGrid4->SetColWidth(c, widths[c]);
    StringGrid4->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid4->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    StringGrid4->SetEditorAlwaysOpen(true);
    StringGrid4->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #C0C0C0; }"));
    QPalette gridPalette = StringGrid4->palette();
    gridPalette.setColor(QPalette::Base, kCellColour);
    StringGrid4->setPalette(gridPalette);
    StringGrid4->setToolTip(QStringLiteral("You can copy and paste from spreadsheets!"));
    // A cell the grid asks to select is refused when StringGrid4SelectCell returns false, which
    // happens for a greyed u column.
    StringGrid4->OnSelectCell = [this](int col, int row) {
        return StringGrid4SelectCell(StringGrid4, col, row);
    };
    // Only the column matters here. This is the same greying rule as StringGrid4SelectCell, so the
    // two must be changed together or a greyed cell could be selected, or a selectable one greyed.
    StringGrid4->OnCellColor = [this](int col, int) {
        const bool greyed = (col == 2 && ComboBox3->currentIndex() == UncertaintyKind::Constant) ||
                            (col == 4 && ComboBox4->currentIndex() == UncertaintyKind::Constant);
        return greyed ? kFixedColour : kCellColour;
    };
    // X-Y pairs pasted from a spreadsheet go to X and Y while the u(X) column is greyed.
    StringGrid4->PastePassesOver = true;
    // A cell the user types, pastes or deletes disconnects the curve; Escape giving that cell
    // back its text connects it again. The grid's fills (a curve file, the cells a connection
    // converts) never come here.
    StringGrid4->OnUserEdit = [this](int col, int row, bool restored) {
        // The handler works on a local copy, which may be changed, and stores it back after
        // ShowCurveConnection. This keeps CurveCellEdited's record, which ShowCurveConnection
        // would otherwise reset.
        TCurveLinkEdit edit = curveLinkEdit;
        if (CurveCellEdited(project, edit, col, row, restored, CalibrationGrid(),
                            connectedCurveGrid))
            ShowCurveConnection();
        curveLinkEdit = edit;
    };

    LabelObservations =
        StepLabel(Panel_step6, "LabelObservations", QStringLiteral("Observations"), 504, 58);
    // The spin box allows as few as 2, and SpinEdit3Change also raises any count below
    // kMinObservations back to that minimum.
    SpinEdit3 = StepSpin(Panel_step6, "SpinEdit3", QRect(700, 54, 70, 24),
                         2, TCalibrationGrid::kMaxObservations, 5);
    Label_gl_y = StepLabel(Panel_step6, "Label_gl_y", QStringLiteral("Number of replicates"), 504, 92);
    SpinEdit_gl_y = StepSpin(Panel_step6, "SpinEdit_gl_y", QRect(700, 88, 70, 24),
                             TCalibrationGrid::kMinReplicates, TCalibrationGrid::kMaxReplicates, 3);

    OLS = MethodButton(Panel_step6, "OLS", 126);
    ILS = MethodButton(Panel_step6, "ILS", 154);
    TLS = MethodButton(Panel_step6, "TLS", 182);
    // Starting with OLS on agrees with CalibrationGrid, which falls back to OLS whenever neither
    // ILS nor TLS is on.
    OLS->SetButtonOn(true);
    LabelOLS = StepLabel(Panel_step6, "LabelOLS", QStringLiteral("OLS"), 534, 129);
    LabelILS = StepLabel(Panel_step6, "LabelILS", QStringLiteral("ILS"), 534, 157);
    LabelTLS = StepLabel(Panel_step6, "LabelTLS", QStringLiteral("TLS (PCA)"), 534, 185);
    CheckBoxOriginForce = new QCheckBox(Panel_step6);
    CheckBoxOriginForce->setObjectName(QStringLiteral("CheckBoxOriginForce"));
    CheckBoxOriginForce->setGeometry(506, 212, 20, 22);
    LabelCero_intercept =
        StepLabel(Panel_step6, "LabelCero_intercept", QStringLiteral("Zero-intercept"), 534, 215);

    connectregbutton = new TAsHyperBtn(Panel_step6);
    connectregbutton->setObjectName(QStringLiteral("connectregbutton"));
    connectregbutton->SetBtnStyle(TBtnStyle::bsBitmap);
    connectregbutton->SetAutochange(false);
    const QSize connectSize(180, 34);
    connectregbutton->SetBitmapIdleOff(PictureImage(QStringLiteral("btn_connect_off"), connectSize));
    connectregbutton->SetBitmapOverOff(
        PictureImage(QStringLiteral("btn_connect_overoff"), connectSize));
    connectregbutton->SetBitmapIdleOn(PictureImage(QStringLiteral("btn_connect_on"), connectSize));
    connectregbutton->SetBitmapOverOn(PictureImage(QStringLiteral("btn_connect_overon"), connectSize));
    connectregbutton->SetBitmapDown(PictureImage(QStringLiteral("btn_connect_down"), connectSize));
    connectregbutton->SetCaptionXMoved(8);
    connectregbutton->SetBounds(504, 252, connectSize.width(), connectSize.height());
    connectregbutton->setFocusPolicy(Qt::NoFocus);
    connectregbutton->SetCaption(QStringLiteral("Connect to project"));

    // The wait panel lies over the connect button, at the same place and wider than it. It stays
    // hidden until a connection runs, then covers the button.
    PanelBotonEspere = new QWidget(Panel_step6);
    PanelBotonEspere->setObjectName(QStringLiteral("PanelBotonEspere"));
    PanelBotonEspere->setGeometry(504, 252, kTrackWidth, 34);
    PanelBotonEspere->setAutoFillBackground(true);
    QPalette waitPalette = PanelBotonEspere->palette();
    waitPalette.setColor(QPalette::Window, QColor(0xE8, 0xEE, 0xF4));
    PanelBotonEspere->setPalette(waitPalette);
    Labelbotonespere = StepLabel(PanelBotonEspere, "Labelbotonespere", QStringLiteral("wait..."), 10, 9);
    PanelBotonEspere->hide();
    // Both bars start on the same rectangle: the fill begins at zero width and grows over the dark
    // track.
    BarritaSecaConnect =
        MakeColourBar(Panel_step6, "BarritaSecaConnect", QRect(504, 290, kTrackWidth, 4), QColor(0x3A, 0x4B, 0x5E));
    BarritaAvanceConnect =
        MakeColourBar(Panel_step6, "BarritaAvanceConnect", QRect(504, 290, 0, 4), QColor(0x2A, 0x9D, 0x8F));

    LabelCurveSummary = new QLabel(Panel_step6);
    LabelCurveSummary->setObjectName(QStringLiteral("LabelCurveSummary"));
    LabelCurveSummary->setGeometry(504, 302, kTrackWidth, 150);
    LabelCurveSummary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelCurveSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont figures(QStringLiteral("Liberation Mono"));
    figures.setPixelSize(12);
    LabelCurveSummary->setFont(figures);
    // A sentence (why a curve is undetermined) wraps within the column.
    LabelCurveSummary->setWordWrap(true);
    LabelCurveSummary->hide();

    IconSaveReg = Icon(Panel_step6, "IconSaveReg", QStringLiteral("icon_savereg"), 504, 470);
    IconLoadReg = Icon(Panel_step6, "IconLoadReg", QStringLiteral("icon_loadreg"), 546, 470);
    IconEraseReg = Icon(Panel_step6, "IconEraseReg", QStringLiteral("icon_erasereg"), 588, 470);
    CreateEvalRegImage();
    Shape2 = MakeColourBar(Panel_step6, "Shape2", QRect(504, 504, 32, 8), Qt::black);
    Shape7 = MakeColourBar(Panel_step6, "Shape7", QRect(504, 506, 32, 6), QColor(0x00, 0xFF, 0x00));
    // The timer is only created and given its interval here. Nothing in this function starts it.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);

    calcbutton = new TAsHyperBtn(Panel_step3);
    calcbutton->setObjectName(QStringLiteral("calcbutton"));
    calcbutton->SetBtnStyle(TBtnStyle::bsBitmap);
    calcbutton->SetAutochange(false);
    const QSize calcSize(32, 32);
    calcbutton->SetBitmapIdleOff(PictureImage(QStringLiteral("btn_calc_idle"), calcSize));
    calcbutton->SetBitmapOverOff(PictureImage(QStringLiteral("btn_calc_over"), calcSize));
    calcbutton->SetBitmapDown(PictureImage(QStringLiteral("btn_calc_down"), calcSize));
    calcbutton->SetBitmapDisabled(Faded(PictureImage(QStringLiteral("btn_calc_idle"), calcSize)));
    calcbutton->SetBounds(330, 69, calcSize.width(), calcSize.height());
    calcbutton->setFocusPolicy(Qt::NoFocus);
    // An empty result means no calculator program was found. The button is then disabled and its
    // tooltip says so. Otherwise the tooltip shows the program found.
    CalculatorProgram = FindCalculator();
    calcbutton->SetEnabled(!CalculatorProgram.isEmpty());
    calcbutton->setToolTip(CalculatorProgram.isEmpty() ? QStringLiteral("No calculator program found")
                                                       : CalculatorProgram);

    // Handlers
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { SpinEdit3Change(SpinEdit3); });
    for (QComboBox* list : {ComboBox3, ComboBox4})
        connect(list, &QComboBox::activated, this, [this, list] { ComboBox3Change(list); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(CheckBox3); });
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4Click(CheckBox4); });
    for (TAsHyperBtn* button : {OLS, ILS, TLS})
        connect(button, &TAsHyperBtn::OnClick, this, [this, button] { OLSClick(button); });
    for (QLabel* label : {LabelOLS, LabelILS, LabelTLS, Label_gl_y}) {
        label->setCursor(Qt::PointingHandCursor);
        HookClick(label, [this, label] { OLSClick(label); });
    }
    connect(CheckBoxOriginForce, &QCheckBox::toggled, this,
            [this] { LabelCero_interceptClick(CheckBoxOriginForce); });
    HookClick(LabelCero_intercept, [this] { LabelCero_interceptClick(LabelCero_intercept); });
    connect(connectregbutton, &TAsHyperBtn::OnClick, this,
            [this] { connectregbuttonClick(connectregbutton); });
    HookClick(Labelbotonespere, [this] { connectregbuttonClick(Labelbotonespere); });
    HookClick(IconSaveReg, [this] { IconSaveRegClick(IconSaveReg); });
    HookClick(IconLoadReg, [this] { IconLoadRegClick(IconLoadReg); });
    HookClick(IconEraseReg, [this] { IconEraseRegClick(IconEraseReg); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(Timer2); });
    connect(calcbutton, &TAsHyperBtn::OnClick, this, [this] { calcbuttonClick(calcbutton); });
}

TCalibrationGrid TGraf::CalibrationGrid() const {
    TCalibrationGrid grid;
    grid.Observations = SpinEdit3->value();
    // The heading row is not counted, and an empty grid gives zero rows rather than a negative
    // count.
    grid.Rows.assign(static_cast<size_t>(std::max(StringGrid4->RowCount() - 1, 0)), {});
    for (size_t i = 0; i < grid.Rows.size(); ++i)
        for (int c = 0; c < 4; ++c)
            grid.Rows[i][static_cast<size_t>(c)] = StringGrid4->Cells(c + 1, static_cast<int>(i) + 1);
    grid.KindX = ComboBox3->currentIndex();
    grid.KindY = ComboBox4->currentIndex();
    // If more than one button were on, ILS would win over TLS, and TLS over OLS.
    grid.Method = ILS->ButtonOn()   ? TFitMethod::ILS
                  : TLS->ButtonOn() ? TFitMethod::TLS
                                    : TFitMethod::OLS;
    grid.OriginForced = CheckBoxOriginForce->isChecked();
    grid.Replicates = SpinEdit_gl_y->value();
    return grid;
}

// Only the count, the two kinds and the rows are shown. The method, zero intercept and replicates
// are left as they are. Blocking SpinEdit3's signals keeps SpinEdit3Change from running again,
// which would disconnect the curve and rebuild the grid.
void TGraf::ShowCalibrationGrid(const TCalibrationGrid& grid) {
    {
        const QSignalBlocker blocker(SpinEdit3);
        SpinEdit3->setValue(grid.Observations);
    }
    for (auto [list, kind] : {std::pair{ComboBox3, grid.KindX}, std::pair{ComboBox4, grid.KindY}}) {
        const QSignalBlocker blocker(list);
        // A kind outside the list gives -1, meaning no choice. With 5 items, kind 7 shows nothing
        // selected.
        list->setCurrentIndex(kind >= 0 && kind < list->count() ? kind : -1);
    }
    const int rows = static_cast<int>(grid.Rows.size());
    StringGrid4->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        StringGrid4->SetCells(0, r, QString::number(r));
        for (int c = 0; c < 4; ++c)
            StringGrid4->SetCells(c + 1, r, grid.Rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]);
    }
}

// This always turns the connection off. ShowCurveConnection instead shows whatever
// project.CurveConnected holds.
void TGraf::DisconnectCalibration() {
    curveLinkEdit = {};
    DisconnectCurve(project);
    connectregbutton->SetButtonOn(false);
    connectregbutton->SetCaption(Msg(kSlotConnect));
    LabelCurveSummary->hide();
}

void TGraf::ShowCurveConnection() {
    curveLinkEdit = {};
    const bool on = project.CurveConnected;
    connectregbutton->SetButtonOn(on);
    connectregbutton->SetCaption(Msg(on ? kSlotConnected : kSlotConnect));
    LabelCurveSummary->setText(on ? CurveSummaryText(project.Curve) : QString());
    LabelCurveSummary->setVisible(on);
}

void TGraf::SpinEdit3Change(QObject*) {
    DisconnectCalibration();
    int n = SpinEdit3->value();
    // A count under the minimum is reported and raised to it. The spin box is corrected silently
    // so this handler does not run again.
    if (n < TCalibrationGrid::kMinObservations) {
        prompts().ShowMessage(TMessageKind::Error, Msg(kSlotFewPairs));
        n = TCalibrationGrid::kMinObservations;
        const QSignalBlocker blocker(SpinEdit3);
        SpinEdit3->setValue(n);
    }
    // The open cell editor is committed before the grid is read, so text being typed survives the
    // resize.
    StringGrid4->CloseCellEditor(true);
    TCalibrationGrid grid = CalibrationGrid();
    grid.SetObservations(n);
    ShowCalibrationGrid(grid);
    StringGrid4->setFocus();
}

void TGraf::ShowCalibrationHeadings() {
    // For each axis, its kind chooses the value heading and the u heading beside it. A slot of 0
    // leaves that heading blank.
    for (auto [list, valueCol] : {std::pair{ComboBox3, 1}, std::pair{ComboBox4, 3}}) {
        const auto [valueSlot, uSlot] = KindHeadingSlots(list->currentIndex());
        StringGrid4->SetCells(valueCol, 0, valueSlot ? Msg(valueSlot) : QString());
        StringGrid4->SetCells(valueCol + 1, 0, uSlot ? Msg(uSlot) : QString());
    }
    StringGrid4->Restyle();
}

// This handler serves both kind lists. The sender is not used, and both axes' headings are
// redrawn.
void TGraf::ComboBox3Change(QObject*) {
    DisconnectCalibration();
    ShowCalibrationHeadings();
    StringGrid4->viewport()->update();
    StringGrid4->setCurrentCell(1, 1);
}

void TGraf::CheckBox3Click(QObject*) {
    // Only ticking copies: row 1's X value and u(X) go into every later row at that moment.
    // Unticking leaves the copies in place.
    if (!CheckBox3->isChecked()) return;
    for (int r = 2; r < StringGrid4->RowCount(); ++r)
        for (int c : {1, 2})
            StringGrid4->SetCells(c, r, StringGrid4->Cells(c, 1));
}

void TGraf::CheckBox4Click(QObject*) {
    if (!CheckBox4->isChecked()) return;
    for (int r = 2; r < StringGrid4->RowCount(); ++r)
        for (int c : {3, 4})
            StringGrid4->SetCells(c, r, StringGrid4->Cells(c, 1));
}

void TGraf::OLSClick(QObject* sender) {
    DisconnectCalibration();
    TAsHyperBtn* chosen = nullptr;
    if (sender == OLS || sender == LabelOLS)
        chosen = OLS;
    else if (sender == ILS || sender == LabelILS)
        chosen = ILS;
    else if (sender == TLS || sender == LabelTLS)
        chosen = TLS;
    if (!chosen) return; // the replicates label only disconnects
    for (TAsHyperBtn* button : {OLS, ILS, TLS})
        button->SetButtonOn(button == chosen);
}

void TGraf::LabelCero_interceptClick(QObject*) {
    DisconnectCalibration();
}

// Only the column decides, not the row.
bool TGraf::StringGrid4SelectCell(QObject*, int col, int) {
    return !(col == 2 && ComboBox3->currentIndex() == UncertaintyKind::Constant) &&
           !(col == 4 && ComboBox4->currentIndex() == UncertaintyKind::Constant);
}

void TGraf::calcbuttonClick(QObject*) {
    // A start that fails is reported, naming the program that was tried.
    if (!StartCalculator(CalculatorProgram))
        prompts().ShowMessage(TMessageKind::Error,
                              QStringLiteral("Cannot start the calculator \"%1\".").arg(CalculatorProgram));
}

void TGraf::connectregbuttonClick(QObject* sender) {
    if (sender != connectregbutton) return;
    // Clicking while connected only disconnects, and no new fit is run.
    if (connectregbutton->ButtonOn()) {
        DisconnectCalibration();
        return;
    }
    StringGrid4->CloseCellEditor(true);
    // The trial count the run will use, as leaving the iterations box would settle it.
    SpinEdit1Exit(SpinEdit1);
    TCalibrationGrid grid = CalibrationGrid();

    Labelbotonespere->setText(Msg(kSlotWait));
    Labelbotonespere->adjustSize();
    PanelBotonEspere->show();
    PanelBotonEspere->raise();
    // repaint draws at once rather than when the event loop next runs, so the wait panel is
    // visible before ConnectCurve starts working.
    PanelBotonEspere->repaint();
    BarritaSecaConnect->resize(kTrackWidth, BarritaSecaConnect->height());
    BarritaAvanceConnect->resize(0, BarritaAvanceConnect->height());
    BarritaSecaConnect->show();
    BarritaAvanceConnect->show();
    BarritaAvanceConnect->raise();
    const TFitProgress progress = [this](int percent) {
        // 37 % gives 290 * 37 / 100 = 107 pixels of fill. The label and the bar are repainted at
        // once for the same reason as the wait panel.
        BarritaAvanceConnect->resize(kTrackWidth * percent / 100, BarritaAvanceConnect->height());
        Labelbotonespere->setText(Msg(kSlotWait) + QStringLiteral("  ") +
                                  FormatFloat(QStringLiteral("##0"), percent) + QStringLiteral(" %"));
        Labelbotonespere->adjustSize();
        BarritaAvanceConnect->repaint();
        Labelbotonespere->repaint();
    };

    const TConnectOutcome outcome =
        ConnectCurve(project, grid, SpinEdit1->value(), InputContext(), progress);
    // The cells as the connection left them (commas turned into points).
    ShowCalibrationGrid(grid);
    // The grid is remembered only on a successful connection. The OnUserEdit handler compares
    // edited cells against it.
    if (outcome.connected) connectedCurveGrid = grid;
    BarritaSecaConnect->hide();
    BarritaAvanceConnect->hide();
    PanelBotonEspere->hide();
    ShowCurveConnection();
    // The regression inputs are defined now (or again): the grid names their kind.
    ShowDistributionNames();
    // A refused cell is named by its place, so an empty one can be found.
    const QString cell = CurveCellName(outcome.place);
    // The message is prefixed with the cell's name whenever the outcome has a place.
    if (!outcome.message.isEmpty())
        prompts().ShowMessage(TMessageKind::Error,
                              cell.isEmpty() ? outcome.message
                                             : cell + QStringLiteral(": ") + outcome.message);
    // A refused cell becomes the current one, taking the keys: a loaded file may hold any text.
    if (outcome.place.column >= 0 && outcome.place.row >= 0) {
        StringGrid4->setFocus();
        // The place counts from 0 within the data. Adding 1 skips the heading row and the
        // row-number column, so column 2, row 0 becomes grid column 3, row 1: the first point's Y
        // value.
        StringGrid4->setCurrentCell(outcome.place.row + 1, outcome.place.column + 1);
    }
    for (const TRedrawFailure& failure : outcome.failures)
        prompts().ShowMessage(TMessageKind::Error, failure.text);
    // CheckReady runs only after a successful connection.
    if (outcome.connected) CheckReady();
}

std::vector<TLanguageRow> CalibrationLanguageRows() {
    TLanguageRow connectButton = LanguageRow("connectregbutton", {});
    // When the language changes, the connect button gets one of two captions chosen by whether it
    // is on, so its caption keeps matching its state.
    connectButton.compose = [](const TCaptionList& captions, QObject* component) {
        const auto* button = qobject_cast<TAsHyperBtn*>(component);
        return captions.Text(button && button->ButtonOn() ? 134 : 133);
    };
    // Label_interpolacion has two rows: one sets its text and the other its hint, both from the
    // same caption.
    return {
        LanguageRow("Label_interpolacion", {Cap(139)}),
        LanguageRow("Label_interpolacion", {Cap(139)}, TLangProperty::Hint),
        std::move(connectButton),
        LanguageRow("LabelObservations", {Cap(147)}),
        LanguageRow("LabelCero_intercept", {Cap(148)}),
        LanguageRow("OLS", {Cap(135)}, TLangProperty::Hint),
        LanguageRow("LabelOLS", {Cap(135)}, TLangProperty::Hint),
        LanguageRow("ILS", {Cap(136)}, TLangProperty::Hint),
        LanguageRow("LabelILS", {Cap(136)}, TLangProperty::Hint),
        LanguageRow("TLS", {Cap(137)}, TLangProperty::Hint),
        LanguageRow("LabelTLS", {Cap(138)}, TLangProperty::Hint),
    };
}
