/*
 * Tests a page panel whose tab row can be hidden, and an edit box that can be made transparent,
 * each inside a real shown window. A fixture builds a window holding a three-page panel, and the
 * tests click on the window, press keys, or grab rendered pixels to check what a user would
 * actually meet. With tabs hidden, the panel's mask is bounded by the page area, so the tab row
 * takes no clicks. Pages can still be chosen from code or with arrow keys, and the keys pass over
 * a disabled page. The edit tests compare grabbed pixels with the parent's own fill colour or
 * picture.
 */
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include "controls/aspagepanel.h"
#include "controls/transedit.h"

namespace {

// A window with a page panel of three pages at (10, 10).
struct TPagesFixture {
    // The panel is a child of the window, so it is deleted together with the fixture.
    QWidget window;
    TAsPagePanel* panel = new TAsPagePanel(&window);
    // Each page is a plain label whose text matches its tab caption.
    TPagesFixture() {
        window.resize(300, 240);
        panel->setGeometry(10, 10, 280, 220);
        for (const char* name : {"first", "second", "third"})
            panel->addTab(new QLabel(name), name);
    }
    // Maps the centre of a tab's rectangle from tab bar coordinates into the window's coordinates,
    // which is what childAt and clicks on the window handle expect.
    QPoint TabCentre(int index) const {
        return panel->tabBar()->mapTo(&window, panel->tabBar()->tabRect(index).center());
    }
};

// Renders the widget and its children off screen and reads one pixel, so the result is the colour
// actually painted there.
QColor PixelOf(QWidget& widget, QPoint at) {
    return widget.grab().toImage().pixelColor(at);
}

} // namespace

class PagesTest : public QObject {
    Q_OBJECT

private slots:
    void HiddenTabsTakeNoClicks() {
        TPagesFixture f;
        f.panel->SetHideTabs(true);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));

        const QPoint tab = f.TabCentre(2);
        // A null result means no widget covers the tab's centre, so a click there has nothing to
        // land on.
        QCOMPARE(f.window.childAt(tab), nullptr);
        // The click goes to the window handle rather than to the panel, so it reaches whatever
        // widget lies under the point, as a real click would.
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, tab);
        QCOMPARE(f.panel->currentIndex(), 0);
        const QPoint page = f.panel->widget(0)->mapTo(&f.window, QPoint(5, 5));
        QVERIFY(f.window.childAt(page) != nullptr); // the page itself still shows

        f.panel->setCurrentIndex(2); // the windows choose pages from code
        QCOMPARE(f.panel->currentIndex(), 2);

        // A tab row that grows (a language's captions, a font) keeps the cut on the pages.
        const int pagesTop = f.panel->mask().boundingRect().top();
        QFont large = f.panel->tabBar()->font();
        large.setPixelSize(30);
        f.panel->tabBar()->setFont(large);
        f.panel->setTabText(0, "a longer caption");
        // The relayout after the font and caption change may arrive through later events, so the
        // comparison retries. The page rectangle is moved by its parent's position to bring it
        // into panel coordinates, where the mask is kept.
        QTRY_COMPARE(
            f.panel->mask().boundingRect(),
            f.panel->widget(2)->geometry().translated(f.panel->widget(2)->parentWidget()->pos()));
        // A larger font makes the tab row taller, so the top of the page area, and of the mask,
        // moves down.
        QVERIFY(f.panel->mask().boundingRect().top() > pagesTop);
        QCOMPARE(f.window.childAt(f.TabCentre(0)), nullptr);

        f.panel->SetHideTabs(false);
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, f.TabCentre(1));
        QCOMPARE(f.panel->currentIndex(), 1);
    }

    void ArrowKeysRefuseADisabledPage() {
        TPagesFixture f;
        f.panel->SetHideTabs(true);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));

        f.panel->widget(1)->setEnabled(false);
        // Right from page 0 would land on page 1, which is disabled, so the index stays at 0.
        QTest::keyClick(f.panel, Qt::Key_Right);
        QCOMPARE(f.panel->currentIndex(), 0);

        f.panel->widget(1)->setEnabled(true);
        QTest::keyClick(f.panel, Qt::Key_Right);
        QCOMPARE(f.panel->currentIndex(), 1);
        // Arrow keys sent to the tab bar itself move between pages just as they do when sent to
        // the panel.
        QTest::keyClick(f.panel->tabBar(), Qt::Key_Left);
        QCOMPARE(f.panel->currentIndex(), 0);
        QTest::keyClick(f.panel, Qt::Key_Left); // from the first page to the last
        QCOMPARE(f.panel->currentIndex(), 2);

        // With the first tab disabled, Right from the last page would wrap around to it, and that
        // move is refused.
        f.panel->setTabEnabled(0, false);
        QTest::keyClick(f.panel, Qt::Key_Right);
        QCOMPARE(f.panel->currentIndex(), 2);
    }

    void TransparentEditShowsItsParent() {
        QWidget parent;
        parent.resize(200, 60);
        QPalette colours = parent.palette();
        colours.setColor(QPalette::Window, QColor(0x20, 0x60, 0xA0));
        parent.setPalette(colours);
        parent.setAutoFillBackground(true);
        TTransEdit edit(&parent);
        edit.setFrame(false);
        edit.setGeometry(10, 10, 120, 24);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        const QPoint inside(125, 30); // right of any text, inside the edit
        QVERIFY(PixelOf(parent, inside) != QColor(0x20, 0x60, 0xA0)); // opaque at first
        edit.SetTransparent(true);
        // Once transparent, the edit paints no background of its own, so the parent's fill colour
        // reaches the same pixel.
        QCOMPARE(PixelOf(parent, inside), QColor(0x20, 0x60, 0xA0));

        QTest::keyClicks(&edit, "typed");
        QCOMPARE(edit.text(), QString("typed"));
        QCOMPARE(PixelOf(parent, inside), QColor(0x20, 0x60, 0xA0));
        edit.setText("set");
        // After the move the edit covers x 40 to 159 and y 20 to 43, so the point (150, 40) lies
        // inside it.
        edit.move(40, 20);
        QCOMPARE(PixelOf(parent, QPoint(150, 40)), QColor(0x20, 0x60, 0xA0));

        // A picture on the parent shows through too.
        QPixmap picture(200, 60);
        picture.fill(QColor(0xC0, 0x80, 0x30));
        QLabel background(&parent);
        background.setPixmap(picture);
        background.setGeometry(0, 0, 200, 60);
        background.show();
        // Lowering the label puts it beneath the edit in stacking order, so the edit is drawn over
        // the picture.
        background.lower();
        QCOMPARE(PixelOf(parent, QPoint(150, 40)), QColor(0xC0, 0x80, 0x30));
    }

    void AlignTextKeepsTheText() {
        TTransEdit edit;
        edit.setText("title");
        // Changing the alignment must leave the text untouched while setting the matching Qt
        // horizontal alignment flag.
        edit.SetAlignText(TAlignment::taCenter);
        QCOMPARE(edit.text(), QString("title"));
        QVERIFY(edit.alignment() & Qt::AlignHCenter);
        edit.SetAlignText(TAlignment::taRightJustify);
        QVERIFY(edit.alignment() & Qt::AlignRight);
    }
};

QTEST_MAIN(PagesTest)
#include "controls_pages_test.moc"
