/*
 * Implements the page control whose tab row can be masked away. The constructor filters events of
 * the tab bar and of the tab widget's internal page stack. Every event that can move the page
 * rectangle reruns UpdateTabMask: the control's own resize and show, tab insertion or removal, and
 * the stack moving or resizing. Key and mouse navigation first write the target page to FTab, and
 * CanChange decides from it whether the switch may happen.
 */
#include "controls/aspagepanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>

TAsPagePanel::TAsPagePanel(QWidget* parent) : QTabWidget(parent) {
    tabBar()->installEventFilter(this);
    // Tracking lets MouseMove reach the filter with no button held, so FTab follows the pointer.
    tabBar()->setMouseTracking(true);
    // The pages fill the tab widget's page stack: following the stack keeps
    // the cut right when the tab row changes size (new captions, fonts).
    FPageStack = findChild<QStackedWidget*>();
    if (FPageStack) FPageStack->installEventFilter(this);
}

void TAsPagePanel::SetHideTabs(bool value) {
    if (FHideTabs == value) return;
    FHideTabs = value;
    UpdateTabMask();
    update();
}

bool TAsPagePanel::CanChange() const {
    // tabAt gives -1 off every tab; such an out-of-range FTab is not blocked.
    if (FTab < 0 || FTab >= count()) return true;
    return isTabEnabled(FTab) && widget(FTab)->isEnabled();
}

bool TAsPagePanel::MoveByKey(int key) {
    if (count() == 0 || (key != Qt::Key_Left && key != Qt::Key_Right)) return false;
    const int active = currentIndex();
    // With three pages, Left from page 0 goes to 2 and Right from page 2 goes to 0.
    if (key == Qt::Key_Left)
        FTab = active <= 0 ? count() - 1 : active - 1;
    else
        FTab = active >= count() - 1 ? 0 : active + 1;
    if (CanChange()) setCurrentIndex(FTab);
    // True even when the target is refused, so the arrow key is consumed and never reaches
    // QTabWidget.
    return true;
}

bool TAsPagePanel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == FPageStack && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        UpdateTabMask();
    if (watched == tabBar()) {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (MoveByKey(static_cast<QKeyEvent*>(e)->key())) return true;
            break;
        case QEvent::MouseMove:
            FTab = tabBar()->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            break;
        case QEvent::MouseButtonPress:
            FTab = tabBar()->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            // Swallowing the press keeps QTabBar from selecting a disabled page.
            if (!CanChange()) return true;
            break;
        default:
            break;
        }
    }
    return QTabWidget::eventFilter(watched, e);
}

void TAsPagePanel::keyPressEvent(QKeyEvent* e) {
    if (MoveByKey(e->key())) return;
    QTabWidget::keyPressEvent(e);
}

void TAsPagePanel::resizeEvent(QResizeEvent* e) {
    QTabWidget::resizeEvent(e);
    UpdateTabMask();
}

void TAsPagePanel::showEvent(QShowEvent* e) {
    QTabWidget::showEvent(e);
    UpdateTabMask();
}

void TAsPagePanel::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    UpdateTabMask();
}

void TAsPagePanel::tabRemoved(int index) {
    QTabWidget::tabRemoved(index);
    UpdateTabMask();
}

void TAsPagePanel::UpdateTabMask() {
    if (!FHideTabs || count() == 0 || !FPageStack) {
        clearMask();
        return;
    }
    const QRegion pages(FPageStack->geometry());
    // Comparing first skips setMask when repeated move and resize events leave the rectangle
    // unchanged.
    if (mask() != pages) setMask(pages);
}
