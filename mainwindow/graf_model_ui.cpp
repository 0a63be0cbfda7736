// The MODEL DEFINITION step's editor: the model box Memo1 and the function and Greek palettes that
// insert at its cursor. The model is parsed only by "Update parameters" (graf_update_ui.cpp).
#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "engine/ecuaciones.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/graf_ui.h"
#include "projectedits/modeleditor.h"
#include "texts/messagetable.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

// Both palette timers tick at this interval and show or hide one button per tick, so opening the
// 27 function buttons takes about 27 ticks, roughly 270 ms.
constexpr int kPaletteInterval = 10; // ms per animation step

// The palette's buttons, in the order of PaletteFunctions(): the components its language rows
// are keyed by.
constexpr const char* kPaletteComponentNames[] = {
    "fnButton6",  "fnButton7",      "fnButton8",      "fnButton9",  "fnButton10", "fnButton11",
    "fnButton12", "fnButton14",     "fnButton15",     "fnButton16", "fnButton17", "fnButton18",
    "fnButton19", "fnButton20",     "fnButton21",     "fnButton22", "fnButton23", "fnButton24",
    "fnButton25", "fnButton26",     "fnButton27",     "fnButton28", "fnButton29", "ButtonYdeX",
    "ButtonXdeY", "ButtonYdeXOrd2", "ButtonXdeYOrd2",
};
// The index of a name here is the index into PaletteFunctions() and FunctionButtons. Adding a
// function without adding its name here fails the build instead of shifting every name after it.
static_assert(std::size(kPaletteComponentNames) == kPaletteFunctionCount);

// Builds a bold, underlined label in a fixed link colour. adjustSize fits it to its text, so the
// area that reacts to the pointer is only the words. The caller attaches the click with HookClick.
QLabel* MakeLinkLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #2A6FB0;"));
    label->setCursor(Qt::PointingHandCursor);
    label->adjustSize();
    return label;
}

} // namespace

void TGraf::CreateModelStep() {
    LabelSet = new QLabel(QStringLiteral("Equations group"), Panel_step2);
    LabelSet->setObjectName(QStringLiteral("LabelSet"));
    LabelSet->move(24, 46);

    // The insert check runs before text enters the box. A refused insert leaves the text unchanged
    // and emits InsertRefused, and the connection below shows that refusal as an error.
    Memo1 = new TMemo(Panel_step2);
    // A paste beyond what a model may hold would make the box unusable; it is refused with the
    // message Update parameters gives, and the box keeps its text.
    Memo1->SetInsertCheck(ModelLengthRefusal);
    connect(Memo1, &TMemo::InsertRefused, this, [this](const QString& refusal) {
        prompts().ShowMessage(TMessageKind::Error, refusal);
    });
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(24, 66, 723, 100);
    QFont modelFont = Memo1->font();
    modelFont.setPixelSize(15);
    Memo1->setFont(modelFont);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus, as in every box of the window; a tab typed in the model is illegal.
    TransMemo1->setTabChangesFocus(true);
    connect(Memo1, &TMemo::textChanged, this, [this] { Memo1Change(Memo1); });
    // Each typed key passes through Memo1KeyPress, which may swap its character. Only presses
    // carrying exactly one character are looked at; empty and multi-character texts go through
    // untouched. Focus in shows the step's tools, and leaving hides them.
    HookEvents(Memo1, [this](QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            const QString typed = press->text();
            if (typed.size() != 1) return false;
            QChar key = typed[0];
            Memo1KeyPress(Memo1, key);
            // Unchanged key: the original event goes on as usual. Changed key, for example ','
            // made '.': the original is swallowed and a press carrying '.' is sent instead.
            if (key == typed[0]) return false;
            // The key typed in its place, so that it is part of the typing run as any key.
            QKeyEvent replaced(QEvent::KeyPress, press->key(), press->modifiers(), QString(key));
            QCoreApplication::sendEvent(Memo1, &replaced);
            return true;
        }
        if (event->type() == QEvent::FocusIn) Memo1Enter(Memo1);
        if (IsExit(event)) Memo1Exit(Memo1);
        return false;
    });

    AsHyperBtn5 = new TAsHyperBtn(Panel_step2);
    AsHyperBtn5->setObjectName(QStringLiteral("AsHyperBtn5"));
    AsHyperBtn5->SetAutochange(false);
    AsHyperBtn5->SetBounds(64, 168, 44, 22);
    AsHyperBtn5->SetCaption(QStringLiteral("f(x)"));
    connect(AsHyperBtn5, &TAsHyperBtn::OnClick, this, [this] { AsHyperBtn5Click(AsHyperBtn5); });

    Buttonactualiz = MakeLinkLabel(Panel_step2, "Buttonactualiz",
                                   QStringLiteral("Update parameters"), QPoint(600, 171));
    HookClick(Buttonactualiz, [this] { ButtonactualizClick(Buttonactualiz); });
    HookClick(LabelGreekButton, [this] { LabelGreekButtonClick(LabelGreekButton); });
    for (QPushButton* letter : LG)
        connect(letter, &QPushButton::clicked, this, [this, letter] { LG1Click(letter); });

    // The panel stays hidden until f(x) is clicked. Its buttons are also created hidden, and
    // Timer4 then shows them one per tick.
    AsPanel2 = new QWidget(Panel_step2);
    AsPanel2->setObjectName(QStringLiteral("AsPanel2"));
    AsPanel2->setGeometry(24, 197, 752, 46);
    AsPanel2->hide();
    const auto functions = PaletteFunctions();
    for (size_t i = 0; i < functions.size(); ++i) {
        auto* button = new TAsHyperBtn(AsPanel2);
        button->setObjectName(QLatin1String(kPaletteComponentNames[i]));
        button->SetAutochange(false);
        button->SetCaption(QLatin1String(functions[i].caption));
        // First row fnButton6 .. fnButton22; the second the rest, then the four curve buttons.
        constexpr size_t kFirstRow = 16, kPlainButtons = 23;
        // Buttons are 45 px wide on a 46 px pitch. Indexes 0 to 15 fill the first row, and 16 to
        // 22 the second row from x = 0. The four curve buttons are 91 px wide on a 92 px pitch,
        // starting at 7 × 46 = 322; for example, index 24 lands at 414. The last one ends at 689,
        // just before the label at 692.
        if (i < kFirstRow) {
            button->SetBounds(static_cast<int>(i) * 46, 0, 45, 22);
        } else if (i < kPlainButtons) {
            button->SetBounds(static_cast<int>(i - kFirstRow) * 46, 24, 45, 22);
        } else {
            const int left = static_cast<int>(kPlainButtons - kFirstRow) * 46;
            button->SetBounds(left + static_cast<int>(i - kPlainButtons) * 92, 24, 91, 22);
        }
        button->hide();
        connect(button, &TAsHyperBtn::OnClick, this, [this, button] { AsHyperBtn6Click(button); });
        FunctionButtons[i] = button;
    }
    // Names the four curve buttons that end the palette's second row.
    Label_interpolacion = new QLabel(QStringLiteral("Interpolation"), AsPanel2);
    Label_interpolacion->setObjectName(QStringLiteral("Label_interpolacion"));
    QFont interpolationFont = Label_interpolacion->font();
    interpolationFont.setPixelSize(10);
    Label_interpolacion->setFont(interpolationFont);
    Label_interpolacion->move(692, 28);
    Label_interpolacion->adjustSize();

    // Timer3 animates the Greek letters and Timer4 the function palette. Each keeps firing until
    // its handler stops it.
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(kPaletteInterval);
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3Timer(Timer3); });
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(kPaletteInterval);
    connect(Timer4, &QTimer::timeout, this, [this] { Timer4Timer(Timer4); });

    // A model file holds a title of any length on its line.
    Edit1->setMaxLength(std::numeric_limits<int>::max());

    CreateSymbolTable();
    CreateCorrelationStep();
}

QString TGraf::ModelText() const {
    return Memo1->toPlainText();
}

// Every change counts as an edit, including text inserted by the palettes. While the flag is set,
// a click on the quantities table asks for Update parameters instead of showing a page.
void TGraf::Memo1Change(QObject*) {
    project.ModelEditedFlag = true;
    ShowModelScrollBars();
}

// ModelScrollBars decides from the line count (capped at the int range), the widest line rounded
// up to whole pixels and the style's bar thickness. Each bar is then forced fully on or fully off.
void TGraf::ShowModelScrollBars() {
    // An empty last line counts: the caret can stand on it, and the box scrolls to show it.
    const TScrollBars bars = ModelScrollBars(
        int(std::min<qsizetype>(Memo1->LineCount(), std::numeric_limits<int>::max())),
        int(std::ceil(Memo1->WidestLine())),
        Memo1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Memo1));
    Memo1->setVerticalScrollBarPolicy(bars.vertical ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(bars.horizontal ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
}

// Only keys seen by the event hook reach here. The character is changed in place, and the hook
// re-sends the press when it differs.
void TGraf::Memo1KeyPress(QObject*, QChar& key) {
    // Pasted text keeps its commas; the parser turns them into points.
    if (key == QLatin1Char(',')) key = QLatin1Char('.');
}

void TGraf::Memo1Enter(QObject*) {
    AsHyperBtn5->show();
    Buttonactualiz->show();
    LabelGreekButton->show();
}

// The Greek letters are hidden at once, without Timer3 and without touching GreekPaletteClosing.
// The next Greek click therefore finds the first letter hidden and opens again.
void TGraf::Memo1Exit(QObject*) {
    AsHyperBtn5->hide();
    Buttonactualiz->hide();
    LabelGreekButton->hide();
    for (QPushButton* letter : LG)
        letter->hide();
}

// When the panel is shown, even halfway through opening, the click turns the animation round. The
// closing pass then hides the buttons from the last one shown.
void TGraf::AsHyperBtn5Click(QObject*) {
    if (!AsPanel2->isHidden()) {
        FunctionPaletteClosing = true;
    } else {
        AsPanel2->show();
        AsPanel2->raise();
        FunctionPaletteClosing = false;
    }
    Timer4->start();
}

// Opening shows the first hidden button and stops once the last is shown, or at once if none is
// hidden. Closing hides the last visible button. The pass that hides button 0, or that finds none
// visible, stops the timer and hides the panel.
void TGraf::Timer4Timer(QObject*) {
    // Opening shows the buttons in table order, closing hides them in the reverse order.
    if (!FunctionPaletteClosing) {
        for (size_t i = 0; i < FunctionButtons.size(); ++i)
            if (FunctionButtons[i]->isHidden()) {
                FunctionButtons[i]->show();
                if (i + 1 == FunctionButtons.size()) Timer4->stop();
                return;
            }
        Timer4->stop();
        return;
    }
    for (size_t i = FunctionButtons.size(); i-- > 0;)
        if (!FunctionButtons[i]->isHidden()) {
            FunctionButtons[i]->hide();
            // After button 0 is hidden the loop breaks, so this same tick also stops the timer and
            // hides the panel.
            if (i > 0) return;
            break;
        }
    Timer4->stop();
    AsPanel2->hide();
}

// The sender's position in FunctionButtons picks the function, and an unknown sender is ignored. A
// curve function needs a connected curve; without one it shows a message and closes the palette
// instead of inserting.
void TGraf::AsHyperBtn6Click(QObject* sender) {
    const auto functions = PaletteFunctions();
    size_t i = 0;
    while (i < FunctionButtons.size() && FunctionButtons[i] != sender)
        ++i;
    if (i == FunctionButtons.size()) return;
    if (functions[i].curve && !project.CurveConnected) {
        prompts().ShowMessage(TMessageKind::Information, Msg(kSlotNoCurve));
        AsHyperBtn5Click(AsHyperBtn5);
        return;
    }
    // PaletteInsertion builds the text from the function's name and the current selection.
    // insertPlainText replaces that selection, and the palette then closes.
    Memo1->insertPlainText(
        PaletteInsertion(QLatin1String(functions[i].name), Memo1->SelectedText()));
    AsHyperBtn5Click(AsHyperBtn5);
}

// The direction comes from the first letter: shown means close, hidden means open. It is chosen
// before the timer starts.
void TGraf::LabelGreekButtonClick(QObject*) {
    GreekPaletteClosing = !LG[0]->isHidden();
    Timer3->start(kPaletteInterval);
}

// Opening and closing follow the same rules as Timer4Timer, one letter per tick. Letters have no
// panel of their own, so only the timer is stopped.
void TGraf::Timer3Timer(QObject*) {
    if (!GreekPaletteClosing) {
        for (size_t i = 0; i < LG.size(); ++i)
            if (LG[i]->isHidden()) {
                LG[i]->show();
                if (i + 1 < LG.size()) return;
                break;
            }
    } else {
        for (size_t i = LG.size(); i-- > 0;)
            if (!LG[i]->isHidden()) {
                LG[i]->hide();
                if (i > 0) return;
                break;
            }
    }
    Timer3->stop();
}

// The letter's own caption is inserted at the cursor, which marks the model edited through
// textChanged. The Greek palette then starts closing.
void TGraf::LG1Click(QObject* sender) {
    const auto* letter = qobject_cast<QPushButton*>(sender);
    if (!letter) return;
    Memo1->insertPlainText(letter->text());
    GreekPaletteClosing = true;
    Timer3->start(kPaletteInterval);
}

// The first rows give the step's captions, the three StringGrid3 heading cells with a leading
// space, and the f(x) hint. Each non-curve function gets a row whose only piece is its own
// caption, so applying any language writes that caption back. The curve buttons get no row here.
std::vector<TLanguageRow> ModelLanguageRows() {
    std::vector<TLanguageRow> rows = {
        CompositionRow(TCaptionName::EquationsGroup),
        LanguageRow("Buttonactualiz", {Cap(7)}),
        LanguageRow("StringGrid3", {Lit(u" "), Cap(62)}, TLangProperty::Cell, 0),
        LanguageRow("StringGrid3", {Lit(u" "), Cap(78)}, TLangProperty::Cell, 1),
        LanguageRow("StringGrid3", {Lit(u" "), Cap(17)}, TLangProperty::Cell, 2),
        LanguageRow("AsHyperBtn5", {Cap(43)}, TLangProperty::Hint),
    };
    // The function palette keeps its fixed names.
    const auto functions = PaletteFunctions();
    for (size_t i = 0; i < functions.size(); ++i)
        if (!functions[i].curve) {
            TLanguageRow r = LanguageRow(kPaletteComponentNames[i], {});
            r.pieces.push_back({-1, QLatin1String(functions[i].caption), false});
            rows.push_back(std::move(r));
        }
    return rows;
}
