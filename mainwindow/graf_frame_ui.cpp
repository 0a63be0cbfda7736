// The main window's chrome: the container, the title strip with its buttons, the command icons
// and the side menu of six steps.
#include "controls/ashyperbtn.h"
#include "files/modelcommands.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/pictures_ui.h"
#include "mainwindow/qtprompts_ui.h"
#include "mainwindow/stringgrid_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLocale>

// The one main window: the constructor sets it and the destructor clears it only while it still
// points at that window.
TGraf* Graf = nullptr;

namespace {
// The picture is asked at the size of its place and scaled into it, so the geometry alone decides
// how large it shows.
QLabel* MakePicture(QWidget* parent, const char* name, const QString& picture, QRect geometry) {
    auto* image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(geometry);
    image->setScaledContents(true);
    image->setPixmap(Picture(picture, geometry.size()));
    return image;
}

// A translucent background lets the menu's picture show through the text; adjustSize fits the
// label to its text, so callers only choose its top-left corner.
QLabel* MakeMenuLabel(QWidget* parent, const char* name, const QString& text, int pixelSize,
                      bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}

// Every strip face is asked at the strip button's 22-by-22 size with the same colour, so the three
// states of a button differ only in their picture.
QImage ButtonFace(const QString& name) {
    return PictureImage(name, QSize(22, 22), QColor(0x5A, 0x7F, 0xA8));
}

// Faces are found by suffix: "btn_close" gives "btn_close_idle", "btn_close_over" and
// "btn_close_down". Without focus, a click leaves the keyboard where it was.
TAsHyperBtn* MakeStripButton(QWidget* parent, const char* name, const QString& picture, int left) {
    auto* button = new TAsHyperBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetBtnStyle(TBtnStyle::bsBitmap);
    button->SetAutochange(false);
    button->SetBitmapIdleOff(ButtonFace(picture + QStringLiteral("_idle")));
    button->SetBitmapOverOff(ButtonFace(picture + QStringLiteral("_over")));
    button->SetBitmapDown(ButtonFace(picture + QStringLiteral("_down")));
    button->SetBounds(left, 5, 22, 22);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

// Graf is set before any part is built, so code reached during creation finds the window. The
// order matters: CreateFrame makes the container, the icons and the title label that later steps
// hook or draw on, and FormCreate runs last, over widgets that already exist.
TGraf::TGraf(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    Graf = this;
    setObjectName(QStringLiteral("Graf"));
    setWindowTitle(QStringLiteral("  Velmora"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    setFont(arial);
    // Every number shown uses '.', whatever the user's regional settings say.
    setLocale(QLocale::c());
    // Designed minimised; the creation makes it normal.
    setWindowState(Qt::WindowMinimized);
    // Default prompts; SetPrompts may replace them later.
    prompts_ = std::make_unique<QtPrompts>(this);

    CreateFrame();
    CreateSideMenu();
    CreateStepPanels();
    CreateModelStep();
    CreateFileCommands();
    CreateLanguageSelector();
    BindNavigation();
    BindAdvancedOptions();
    BindTypedFields();
    FormCreate();
}

TGraf::~TGraf() {
    // A newer window may already have taken the global; it is left alone.
    if (Graf == this) Graf = nullptr;
    // A cell editor still open would hand its text to this window while it is taken down.
    if (StringGrid3) StringGrid3->CloseCellEditor(false);
}

void TGraf::SetPrompts(std::unique_ptr<Prompts> prompts) {
    // A null argument keeps the current prompts, so prompts_ never becomes empty through this
    // call.
    if (prompts) prompts_ = std::move(prompts);
}

void TGraf::CreateFrame() {
    PanelContainer = new QWidget(this);
    PanelContainer->setObjectName(QStringLiteral("PanelContainer"));
    // The container covers the whole frameless window, and its filled background is what shows
    // wherever no picture lies.
    PanelContainer->setGeometry(0, 0, GrafLook::kWidth, GrafLook::kHeight);
    PanelContainer->setAutoFillBackground(true);
    QPalette palette = PanelContainer->palette();
    palette.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF9));
    PanelContainer->setPalette(palette);

    Image4 = MakePicture(PanelContainer, "Image4", QStringLiteral("menu_background"),
                         QRect(0, 0, 297, GrafLook::kHeight));
    Image3 = MakePicture(PanelContainer, "Image3", QStringLiteral("title_strip"),
                         QRect(297, 3, 797, 28));
    // Clicks pass through the title text to whatever lies under it.
    Label_titlefile = new QLabel(PanelContainer);
    Label_titlefile->setObjectName(QStringLiteral("Label_titlefile"));
    Label_titlefile->setGeometry(310, 3, 700, 28);
    Label_titlefile->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The strip buttons stand 24 pixels apart (1024, 1048, 1072), so each 22-pixel button leaves a
    // 2-pixel gap.
    AsHyperBtnHelp =
        MakeStripButton(PanelContainer, "AsHyperBtnHelp", QStringLiteral("btn_help"), 1024);
    AsHyperBtnMinimiz =
        MakeStripButton(PanelContainer, "AsHyperBtnMinimiz", QStringLiteral("btn_minimize"), 1048);
    AsHyperBtn8 = MakeStripButton(PanelContainer, "AsHyperBtn8", QStringLiteral("btn_close"), 1072);

    // Each entry holds the address of the member pointer, so the loop below fills the window's own
    // fields.
    struct TIcon {
        QLabel** member;
        const char* name;
        const char* picture;
    };
    const TIcon icons[] = {
        {&iconsave, "iconsave", "icon_save"},
        {&iconsaveas, "iconsaveas", "icon_saveas"},
        {&iconopen, "iconopen", "icon_open"},
        {&iconprint, "iconprint", "icon_print"},
        {&iconlanguage, "iconlanguage", "icon_language"},
        {&iconinfo, "iconinfo", "icon_info"},
    };
    // 38-pixel icons 44 apart start at 12, 56, 100, 144, 188 and 232, so the sixth ends at 270,
    // the width of the menu items.
    int left = 12;
    for (const TIcon& icon : icons) {
        *icon.member = MakePicture(PanelContainer, icon.name, QLatin1String(icon.picture),
                                   QRect(left, 3, 38, 38));
        (*icon.member)->setCursor(Qt::PointingHandCursor);
        left += 44;
    }

    LabelVersion = new QLabel(PanelContainer);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setGeometry(16, 580, 120, 18);
    LabelVersion->setStyleSheet(QStringLiteral("color: #A6CAF0;"));
}

void TGraf::CreateSideMenu() {
    struct TItemDesign {
        const char* idle;
        const char* hover;
        const char* active;
        const char* mainName;
        const char* mainText;
        const char* subName;
        const char* subText;
        int pictureTop;
        int mainTop;
        int subTop;
    };
    // The sixth item has no "Step" line: its main name and text are null and its main top is 0,
    // matched by the null entry in mains.
    static const TItemDesign designs[6] = {
        {"Id_S1", "ho_S1", "On_S1", "LA_S1", "Step 1", "LB_S1", "PROJECT INFO", 44, 56, 82},
        {"Id_S2", "ho_S2", "On_S2", "LA_S2", "Step 2", "LB_S2", "MODEL DEFINITION", 102, 113, 139},
        {"Id_S3", "ho_S3", "On_S3", "LA_S3", "Step 3", "LB_S3", "SIMULATION DATA", 160, 171, 197},
        {"Id_S4", "ho_S4", "On_S4", "LA_S4", "Step 4", "LB_S4", "CORRELATION MATRIX", 218, 229,
         255},
        {"Id_S5", "ho_S5", "On_S5", "LA_S5", "Step 5", "LB_S5", "RESULTS", 276, 287, 312},
        {"Id_tools", "ho_tools", "On_tools", nullptr, nullptr, "LB_tools", "REGRESSION DATA", 334,
         0, 370},
    };
    // These arrays follow designs index by index; a reordering must change both.
    QLabel** idle[6] = {&Id_S1, &Id_S2, &Id_S3, &Id_S4, &Id_S5, &Id_tools};
    QLabel** hover[6] = {&ho_S1, &ho_S2, &ho_S3, &ho_S4, &ho_S5, &ho_tools};
    QLabel** active[6] = {&On_S1, &On_S2, &On_S3, &On_S4, &On_S5, &On_tools};
    QLabel** mains[6] = {&LA_S1, &LA_S2, &LA_S3, &LA_S4, &LA_S5, nullptr};
    QLabel** subs[6] = {&LB_S1, &LB_S2, &LB_S3, &LB_S4, &LB_S5, &LB_tools};

    // Pictures first, labels after, so the labels lie on top.
    for (int i = 0; i < 6; ++i) {
        const TItemDesign& d = designs[i];
        // The picture names follow the index: i = 2 gives "menu_s3_idle", "menu_s3_hover" and
        // "menu_s3_on", and i = 5 gives "menu_tools_…".
        const QString n = i < 5 ? QStringLiteral("s%1").arg(i + 1) : QStringLiteral("tools");
        const QRect place(0, d.pictureTop, 270, 58);
        *idle[i] = MakePicture(PanelContainer, d.idle,
                               QStringLiteral("menu_") + n + QStringLiteral("_idle"), place);
        *hover[i] = MakePicture(PanelContainer, d.hover,
                                QStringLiteral("menu_") + n + QStringLiteral("_hover"), place);
        *active[i] = MakePicture(PanelContainer, d.active,
                                 QStringLiteral("menu_") + n + QStringLiteral("_on"), place);
        (*hover[i])->hide();
        (*active[i])->hide();
    }
    for (int i = 0; i < 6; ++i) {
        const TItemDesign& d = designs[i];
        QLabel* main = nullptr;
        // For the tools item, mains holds null, so main stays null in its TMenuItem and only the
        // sub label is made.
        if (mains[i]) {
            main = MakeMenuLabel(PanelContainer, d.mainName, QLatin1String(d.mainText), 12, false);
            *mains[i] = main;
        }
        QLabel* sub = MakeMenuLabel(PanelContainer, d.subName, QLatin1String(d.subText), 15, true);
        *subs[i] = sub;
        // Each menu entry keeps its three pictures, its labels and their tops, so the menu's
        // states can be drawn from this table alone.
        menu[i] =
            TMenuItem{*idle[i], *hover[i], *active[i], main, sub, nullptr, d.mainTop, d.subTop};
    }

    AsHyperBtn1 = new TAsHyperBtn(PanelContainer);
    AsHyperBtn1->setObjectName(QStringLiteral("AsHyperBtn1"));
    AsHyperBtn1->SetBtnStyle(TBtnStyle::bsBitmap);
    AsHyperBtn1->SetAutochange(false);
    AsHyperBtn1->SetBitmapIdleOff(PictureImage(QStringLiteral("btn_run_idle"), QSize(240, 40)));
    AsHyperBtn1->SetBitmapOverOff(PictureImage(QStringLiteral("btn_run_over"), QSize(240, 40)));
    AsHyperBtn1->SetBitmapDown(PictureImage(QStringLiteral("btn_run_down"), QSize(240, 40)));
    // A disabled face is set, so the run button has its own look while it cannot be pressed.
    AsHyperBtn1->SetBitmapDisabled(
        PictureImage(QStringLiteral("btn_run_disabled"), QSize(240, 40), QColor(0xB0, 0xB8, 0xC4)));
    AsHyperBtn1->SetBounds(15, 420, 240, 40);
    AsHyperBtn1->SetFontColor(Qt::white);
    AsHyperBtn1->setFocusPolicy(Qt::NoFocus);
    QFont runFont = AsHyperBtn1->font();
    runFont.setBold(true);
    runFont.setPixelSize(14);
    AsHyperBtn1->setFont(runFont);
    // Centred right of the play mark, so the longest caption in capitals keeps clear of it.
    AsHyperBtn1->SetCaptionXMoved(8);
    AsHyperBtn1->SetCaption(QStringLiteral("START SIMULATION"));

    CheckBoxCorrelation = new QCheckBox(PanelContainer);
    CheckBoxCorrelation->setObjectName(QStringLiteral("CheckBoxCorrelation"));
    CheckBoxCorrelation->setGeometry(24, 486, 18, 18);
    // Like the menu's labels beside it: a click ticks it, the keyboard never lands on it.
    CheckBoxCorrelation->setFocusPolicy(Qt::NoFocus);
    LabelCorrelated =
        MakeMenuLabel(PanelContainer, "LabelCorrelated", QStringLiteral("CORRELATED"), 13, true);
    LabelCorrelated->move(46, 486);
    LabelCorrelated->setStyleSheet(QStringLiteral("color: #A6CAF0;"));
    LabelCorrelated->setCursor(Qt::PointingHandCursor);
}

void TGraf::closeEvent(QCloseEvent* event) {
    // Edits since the model was opened or saved would be lost: the save question first, as
    // before a new or an opened model. Cancel, or a save that did not happen, keeps the window.
    // A close reaches the window more than once (the widget's, then its platform window's):
    // one answer serves the whole close.
    if (!closeAnswered) {
        TakeTypedCells();
        if (!ApplyPendingPage()) {
            event->ignore();
            return;
        }
        // SaveFirst fills saved whatever the answer, so the title line shows the file name even
        // when the close is refused.
        TSaveOutcome saved;
        const bool goOn = SaveFirst(project, document, prompts(), saved);
        ShowTitle(saved.title, true);
        if (!goOn) {
            event->ignore();
            return;
        }
        // Set only once the close may go on: after a cancel the next close asks again.
        closeAnswered = true;
    }
    event->accept();
    // Accepting the close alone does not end the program; quit stops the application's event loop.
    QCoreApplication::quit();
}
