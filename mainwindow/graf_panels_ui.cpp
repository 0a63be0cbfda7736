// The step panels with the components that the start-up and the language set. Each step's own
// behaviour lives in the files of that step.
#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "controls/transedit.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Creates a label on parent and gives it an object name, so lookups by name can find it. The label
// is placed at left, top and sized to fit its starting text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A bold label of the step panels (titles, next-step links).
QLabel* MakeBoldLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                      int pixelSize, const char* colour, bool link) {
    // MakeLabel sizes the label for the parent's default font, so the bold, resized font set here
    // needs a second fit.
    QLabel* label = MakeLabel(parent, name, text, at.x(), at.y());
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setUnderline(link);
    label->setFont(font);
    // The colour string is inserted as given. For example, "#1F3B5C" becomes "color: #1F3B5C;".
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    // Only links get the pointing-hand cursor, to match their underline.
    if (link) label->setCursor(Qt::PointingHandCursor);
    // Fits the label again because the new pixel size and bold weight change the width and height
    // of the text.
    label->adjustSize();
    return label;
}

QLabel* MakeTitle(QWidget* parent, const char* name, const QString& text) {
    // All titles sit at (16, 10) on their panel, in 18-px bold, with no underline.
    return MakeBoldLabel(parent, name, text, QPoint(16, 10), 18, "#1F3B5C", false);
}

QLabel* MakeNextLabel(QWidget* parent, const char* name, const QString& text) {
    // Next-step links sit at (660, 536), in 14-px bold, underlined, with a link cursor.
    return MakeBoldLabel(parent, name, text, QPoint(660, 536), 14, "#2A6FB0", true);
}

} // namespace

// Builds the six step panels first, then their titles and next-step links, then each step's
// components. The CreateStep calls parent their widgets on these panels, so they must come last.
void TGraf::CreateStepPanels() {
    // Pointers to the member fields let the loop store each new panel in its member. names[i] is
    // the object name of panels[i].
    QWidget** panels[6] = {&Panel_Step1, &Panel_step2, &Panel_step3,
                           &Panel_step4, &Panel_step5, &Panel_step6};
    const char* names[6] = {"Panel_Step1", "Panel_step2", "Panel_step3",
                            "Panel_step4", "Panel_step5", "Panel_step6"};
    // Each panel starts 40 px to the right of the previous one. For example, i = 5 gives left
    // kStepLeft + 200 and the same top as the others.
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QWidget(PanelContainer);
        panel->setObjectName(QLatin1String(names[i]));
        // Designed side by side below the window; the creation moves them into place.
        panel->setGeometry(GrafLook::kStepLeft + 40 * i, GrafLook::kHeight + 40,
                           GrafLook::kStepWidth, GrafLook::kStepHeight);
        // A child widget paints the palette's Window colour only when auto-fill is on. Without
        // this the panel would show its container's background.
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, QColor(0xFA, 0xFB, 0xFD));
        panel->setPalette(palette);
        *panels[i] = panel;
        // Menu entry i is paired with the panel of step i + 1. Entry 5 gets the regression data
        // panel.
        menu[i].panel = panel;
    }
    LabelTitleStep1 =
        MakeTitle(Panel_Step1, "LabelTitleStep1", QStringLiteral("Step 1 - PROJECT INFO "));
    LabelTitleStep2 =
        MakeTitle(Panel_step2, "LabelTitleStep2", QStringLiteral("Step 2 - MODEL DEFINITION "));
    LabelTitleStep3 =
        MakeTitle(Panel_step3, "LabelTitleStep3", QStringLiteral("Step 3 - SIMULATION DATA "));
    LabelTitleStep4 =
        MakeTitle(Panel_step4, "LabelTitleStep4", QStringLiteral("Step 4 - CORRELATION MATRIX "));
    LabelTitleStep5 =
        MakeTitle(Panel_step5, "LabelTitleStep5", QStringLiteral("Step 5 - RESULTS "));
    LabelTitleStep6 = MakeTitle(Panel_step6, "LabelTitleStep6", QStringLiteral("REGRESSION DATA"));
    // Only steps 1 to 3 get a forward link, and step 3's link says "Run simulation" rather than
    // "Next step".
    LabelS1_next = MakeNextLabel(Panel_Step1, "LabelS1_next", QStringLiteral("Next step"));
    LabelS2_next = MakeNextLabel(Panel_step2, "LabelS2_next", QStringLiteral("Next step"));
    LabelS3_next = MakeNextLabel(Panel_step3, "LabelS3_next", QStringLiteral("Run simulation"));

    // Each step builds on its own panel, which the loop above has already made.
    CreateStep1();
    CreateStep2();
    CreateStep3();
    CreateStep4();
    CreateStep5();
    CreateStep6();
}

// The title label sits at y 64 with the edit just below it at y 86. The description label sits at
// y 136, and the memo runs from y 158 to 518, all 715 px wide from x 40.
void TGraf::CreateStep1() {
    LabelS1_tit = MakeLabel(Panel_Step1, "LabelS1_tit", QStringLiteral("Title"), 40, 64);
    Edit1 = new TTransEdit(Panel_Step1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(40, 86, 715, 30);
    Edit1->setFrame(false);
    // The edit has no frame and is transparent, so the panel's background shows through it, and it
    // uses an 18-px font like the step titles.
    Edit1->SetTransparent(true);
    QFont titleFont = Edit1->font();
    titleFont.setPixelSize(18);
    Edit1->setFont(titleFont);
    LabelS1_dat =
        MakeLabel(Panel_Step1, "LabelS1_dat", QStringLiteral("Technical description"), 40, 136);
    TransMemo1 = new QPlainTextEdit(Panel_Step1);
    TransMemo1->setObjectName(QStringLiteral("TransMemo1"));
    TransMemo1->setGeometry(40, 158, 715, 360);
}

void TGraf::CreateStep2() {
    // Starts with no text, so adjustSize gives it no room for text. The pointing-hand cursor marks
    // it as clickable.
    LabelGreekButton = MakeLabel(Panel_step2, "LabelGreekButton", QString(), 24, 170);
    LabelGreekButton->setCursor(Qt::PointingHandCursor);
    // Makes 27 hidden letter buttons named LG1 to LG27, with object names counted from 1 while LG
    // is indexed from 0. They are 28 px wide at a 26-px step, so each overlaps the next by 2 px.
    // The last one (i = 26) starts at x 736.
    for (int i = 0; i < 27; ++i) {
        auto* letter = new QPushButton(Panel_step2);
        letter->setObjectName(QStringLiteral("LG%1").arg(i + 1));
        letter->setGeometry(60 + 26 * i, 197, 28, 27);
        // With NoFocus, clicking a letter does not move keyboard focus to the button.
        letter->setFocusPolicy(Qt::NoFocus);
        letter->hide();
        // LG must hold at least 27 entries for this index.
        LG[static_cast<size_t>(i)] = letter;
    }
}

void TGraf::CreateStep4() {
    // Makes an 8 by 8 grid at (24, 56) with 80-px default columns and 30-px default rows.
    StringGridCorrelation = new TStringGrid(8, 8, Panel_step4);
    StringGridCorrelation->setObjectName(QStringLiteral("StringGridCorrelation"));
    StringGridCorrelation->setGeometry(24, 56, 745, 400);
    StringGridCorrelation->SetDefaultColWidth(80);
    StringGridCorrelation->SetDefaultRowHeight(30);
    AsHyperBtnCorrelacionar = new TAsHyperBtn(Panel_step4);
    AsHyperBtnCorrelacionar->setObjectName(QStringLiteral("AsHyperBtnCorrelacionar"));
    AsHyperBtnCorrelacionar->SetAutochange(false);
    // The button's top at 476 leaves 20 px below the grid, which ends at 56 + 400 = 456.
    AsHyperBtnCorrelacionar->SetBounds(24, 476, 200, 32);
    AsHyperBtnCorrelacionar->SetCaption(QStringLiteral("Connect to project"));
}
