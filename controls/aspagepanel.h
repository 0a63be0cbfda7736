#pragma once

#include <QTabWidget>

// A page control whose tab row can be hidden: with HideTabs the control is
// cut to the rectangle of its pages, so the tabs neither show nor take
// clicks, and the windows select pages from code. The Left and Right keys
// move to the neighbouring page (wrapping) but never onto a disabled one.
class TAsPagePanel : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(bool HideTabs READ HideTabs WRITE SetHideTabs)

public:
    explicit TAsPagePanel(QWidget* parent = nullptr);

    bool HideTabs() const { return FHideTabs; }
    void SetHideTabs(bool value);

    // The page a key or the mouse is about to lead to, -1 for none.
    int Tab() const { return FTab; }

protected:
    // Whether the page the user is about to reach may be shown.
    bool CanChange() const;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    bool MoveByKey(int key);
    void UpdateTabMask();

    class QStackedWidget* FPageStack = nullptr;
    bool FHideTabs = false;
    int FTab = -1;
};
