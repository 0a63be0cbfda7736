// Step navigation: the side menu's looks (idle, hover, pressed, active), the next-step labels,
// the title strip's drag and the minimise and close buttons.
#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// Rest position of every next-step label. A press moves the label one pixel right and down from
// here, and a release moves it back.
const QPoint kNextRest(660, 536);

// Writes the colour into the label's WindowText palette role. That is the role Colour reads back,
// so a main label's colour can be copied onto its sub label.
void SetColour(QLabel* label, unsigned rgb) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    label->setPalette(palette);
}

QColor Colour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}
} // namespace

// Linear search over the menu items that returns the index of the item owning any of its faces or
// labels, or -1. The guard on main keeps a null control from matching an item that has no main
// label.
int TGraf::MenuItemOf(QObject* control) const {
    for (size_t i = 0; i < menu.size(); ++i) {
        const TMenuItem& item = menu[i];
        if (control == item.idle || control == item.hover || control == item.active ||
            (item.main && control == item.main) || control == item.sub)
            return static_cast<int>(i);
    }
    return -1;
}

// The index must be valid, because nothing checks it. An item without a main label is coloured
// through its sub label instead.
QLabel* TGraf::MainLabel(int item) const {
    const TMenuItem& entry = menu[static_cast<size_t>(item)];
    return entry.main ? entry.main : entry.sub;
}

// Gives the 1-based number of the first item whose panel is shown, or 0 when every panel is
// hidden. For example, if only menu[2].panel is visible, the result is 3.
int TGraf::ActiveStep() const {
    for (size_t i = 0; i < menu.size(); ++i)
        if (!menu[i].panel->isHidden()) return static_cast<int>(i) + 1;
    return 0;
}

// Undoes the one-pixel press offset. Each sub label is right-aligned on kSubLabelRight. adjustSize
// runs first so the width fits the current text: a width of 60 with kSubLabelRight 200 puts the
// label at x 140.
void TGraf::PlaceMenuLabelsAtRest() {
    for (const TMenuItem& item : menu) {
        if (item.main) item.main->move(8, item.mainTop);
        item.sub->adjustSize();
        item.sub->move(GrafLook::kSubLabelRight - item.sub->width(), item.subTop);
    }
}

// Sub labels of items with a main label copy its colour, masked to 24-bit RGB. Items without a
// main label are skipped, because there the sub label is the one MainLabel colours.
void TGraf::ColourSubLabels() {
    for (const TMenuItem& item : menu)
        if (item.main) SetColour(item.sub, Colour(item.main).rgb() & 0xFFFFFF);
}

// The next-step labels override the lookup with item indexes 1 to 3, and the background Image4
// forces -1. A click on the background therefore only restores label positions and sub-label
// colours, and leaves the chosen step as it was.
void TGraf::LA_S1Click(QObject* sender) {
    PlaceMenuLabelsAtRest();
    int chosen = MenuItemOf(sender);
    if (sender == LabelS1_next) chosen = 1;
    if (sender == LabelS2_next) chosen = 2;
    if (sender == LabelS3_next) chosen = 3;
    if (sender == Image4) chosen = -1;
    if (chosen >= 0) {
        for (size_t i = 0; i < menu.size(); ++i) {
            const bool on = static_cast<int>(i) == chosen;
            menu[i].panel->setVisible(on);
            menu[i].active->setVisible(on);
            // A hover face left by a mouse that went on without crossing the background (onto
            // the run button, say) would look like a second chosen step.
            menu[i].hover->hide();
            SetColour(MainLabel(static_cast<int>(i)), on ? GrafLook::kWhite : GrafLook::kSkyBlue);
        }
        // Runs after the loop, so focus goes to an entry on the panel that has just been shown.
        FocusFirstEntry(chosen);
    }
    ColourSubLabels();
}

// Maps an item index to the widget that gets focus when that step is chosen. Any index outside 0
// to 5 gives nullptr, and FocusFirstEntry then does nothing.
QWidget* TGraf::FirstEntry(int item) const {
    switch (item) {
    case 0:
        return Edit1;
    case 1:
        return Memo1;
    case 2:
        return AsStringGrid2;
    case 3:
        return StringGridCorrelation;
    case 4:
        return RichEdit1;
    case 5:
        return StringGrid4;
    default:
        return nullptr;
    }
}

void TGraf::FocusFirstEntry(int item) {
    QWidget* entry = FirstEntry(item);
    if (!entry) return;
    entry->setFocus(Qt::OtherFocusReason);
}

// Over the background, every hover face is hidden. Over a menu control, only that item's hover
// face shows, and both its label and the active item's label turn white. Any other sender returns
// early, before the sub labels are recoloured.
void TGraf::Id_S1MouseMove(QObject* sender) {
    if (sender == Image4) {
        for (const TMenuItem& item : menu)
            item.hover->hide();
        PlaceMenuLabelsAtRest();
    } else {
        const int over = MenuItemOf(sender);
        if (over < 0) return;
        for (size_t i = 0; i < menu.size(); ++i) {
            const bool here = static_cast<int>(i) == over;
            menu[i].hover->setVisible(here);
            const bool white = here || !menu[i].active->isHidden();
            SetColour(MainLabel(static_cast<int>(i)),
                      white ? GrafLook::kWhite : GrafLook::kSkyBlue);
        }
    }
    ColourSubLabels();
}

// Positions are restored first, so repeated presses never add up. The pressed item's main label
// goes to x 9 (rest 8 plus 1) and one pixel lower, and its sub label moves by the same (1, 1).
void TGraf::ho_S1MouseDown(QObject* sender) {
    PlaceMenuLabelsAtRest();
    const int item = MenuItemOf(sender);
    if (item < 0) return;
    const TMenuItem& entry = menu[static_cast<size_t>(item)];
    if (entry.main) entry.main->move(9, entry.mainTop + 1);
    entry.sub->move(entry.sub->pos() + QPoint(1, 1));
}

void TGraf::LA_S1MouseUp(QObject*) {
    PlaceMenuLabelsAtRest();
}

// A press on a next-step label whose panel is hidden is ignored.
void TGraf::Image_nextMouseDown(QObject* sender) {
    auto* label = qobject_cast<QLabel*>(sender);
    if (!label || label->parentWidget()->isHidden()) return;
    label->move(kNextRest + QPoint(1, 1));
}

// Moves the label back on every release, even when the press was ignored, so the label always ends
// at kNextRest.
void TGraf::Image_nextMouseUp(QObject* sender) {
    if (auto* label = qobject_cast<QLabel*>(sender)) label->move(kNextRest);
}

// Records the press point in Image3's own coordinates. The move handler measures the drag against
// this point.
void TGraf::PanelContainerMouseDown(Qt::MouseButton, int x, int y) {
    Dragging = true;
    DragPoint = QPoint(x, y);
}

// The window moves along with the pointer, so the widget-local point under it should stay at
// DragPoint. Any difference is the step still to move. For example, a press at (100, 10) and a
// move event at (105, 12) shift the window by (5, 2).
void TGraf::PanelContainerMouseMove(int x, int y) {
    if (!Dragging) return;
    move(pos() + QPoint(x - DragPoint.x(), y - DragPoint.y()));
}

void TGraf::PanelContainerMouseUp(Qt::MouseButton, int, int) {
    Dragging = false;
}

void TGraf::AsHyperBtnMinimizClick(QObject*) {
    showMinimized();
}

void TGraf::AsHyperBtn8Click(QObject*) {
    close();
}

void TGraf::LabelTitleStep6Click(QObject*) {
    // The function palette belongs to the model editor; it may not exist in every build.
    if (auto* palette = findChild<QWidget*>(QStringLiteral("AsPanel2"))) palette->hide();
}

// Must run after the menu items and all listed widgets exist, because each pointer is
// dereferenced. Mouse tracking lets MouseMove arrive with no button held, which the hover faces
// need.
void TGraf::BindNavigation() {
    auto watch = [this](QWidget* w) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    };
    for (const TMenuItem& item : menu) {
        for (QWidget* w : {static_cast<QWidget*>(item.idle), static_cast<QWidget*>(item.hover),
                           static_cast<QWidget*>(item.active), static_cast<QWidget*>(item.sub)})
            watch(w);
        if (item.main) watch(item.main);
    }
    for (QWidget* w : {static_cast<QWidget*>(Image4), static_cast<QWidget*>(Image3),
                       static_cast<QWidget*>(LabelS1_next), static_cast<QWidget*>(LabelS2_next),
                       static_cast<QWidget*>(LabelS3_next), static_cast<QWidget*>(iconinfo),
                       static_cast<QWidget*>(iconlanguage), static_cast<QWidget*>(LabelTitleStep6)})
        watch(w);
    // Places the next-step labels at rest at start-up, so the press and release offsets work from
    // the same point.
    for (QLabel* next : {LabelS1_next, LabelS2_next, LabelS3_next})
        next->move(kNextRest);
    connect(AsHyperBtnMinimiz, &TAsHyperBtn::OnClick, this, &TGraf::AsHyperBtnMinimizClick);
    connect(AsHyperBtn8, &TAsHyperBtn::OnClick, this, &TGraf::AsHyperBtn8Click);
    connect(AsHyperBtnHelp, &TAsHyperBtn::OnClick, this, &TGraf::AsHyperBtnHelpClick);
}

// Routes mouse events of the watched controls to the handlers above. Press and release handlers
// run for any button. A click needs the left button released inside the same control that took the
// press.
bool TGraf::eventFilter(QObject* watched, QEvent* event) {
    const bool next = watched == LabelS1_next || watched == LabelS2_next || watched == LabelS3_next;
    const bool menuControl = MenuItemOf(watched) >= 0;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        // Remembered for the release, which decides whether the press and release form a click.
        pressedControl = watched;
        if (watched == Image3)
            PanelContainerMouseDown(e->button(), at.x(), at.y());
        else if (next)
            Image_nextMouseDown(watched);
        else if (menuControl)
            ho_S1MouseDown(watched);
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        if (watched == Image3)
            PanelContainerMouseMove(at.x(), at.y());
        else if (menuControl || watched == Image4)
            Id_S1MouseMove(watched);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        if (watched == Image3)
            PanelContainerMouseUp(e->button(), at.x(), at.y());
        else if (next)
            Image_nextMouseUp(watched);
        else if (menuControl || watched == Image4)
            LA_S1MouseUp(watched);
        // A click: released over the control it was pressed on.
        const bool click = pressedControl == watched && e->button() == Qt::LeftButton &&
                           static_cast<QWidget*>(watched)->rect().contains(at);
        // Cleared on every release, so a later release over a control that never saw the press
        // cannot count as a click.
        pressedControl = nullptr;
        if (!click) break;
        if (menuControl || next || watched == Image4)
            LA_S1Click(watched);
        else if (watched == iconinfo)
            Info1Click(watched);
        else if (watched == iconlanguage)
            Cargararchivodeidioma1Click(watched);
        else if (watched == LabelTitleStep6)
            LabelTitleStep6Click(watched);
        break;
    }
    default:
        break;
    }
    // The base filter returns false, so every event still reaches the watched widget after the
    // handlers have run.
    return QWidget::eventFilter(watched, event);
}
