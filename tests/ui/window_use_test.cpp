// The window under the keyboard: Tab leaves the text boxes, a step gives the focus to its first
// entry, the correlation cell takes the first key, also in the grid of a model of many inputs;
// and the model step's new-model button.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "files/modelopen.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/random.h"
#include "support/modelproject.h"
#include "support/smallmodelfile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <cmath>

namespace {

void ShowActive(TGraf& g) {
    g.show();
    QApplication::setActiveWindow(&g);
    QVERIFY(QTest::qWaitForWindowActive(&g));
}

// Two inputs a1 + a2 saved as pair.vmd, and a shown window to open it in.
struct TPairWindow {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("pair.vmd"));
    bool saved = SaveModelFile(path, SumOfInputsModel(2, 100000), TInnerTagOrder::SaveAs);
    TShellFixture f;
    TPairWindow() { ShowActive(f.graf()); }
};

bool HasFocusIn(const QWidget* widget) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

void ClickCell(TStringGrid* grid, int col, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Opens the model file by the open icon, its inputs drawn from a fixed seed.
void OpenByIcon(TShellFixture& f, const QString& path) {
    SetRandSeed(5);
    f.prompts->fileNames = {path};
    QTest::mouseClick(f.graf().iconopen, Qt::LeftButton);
}

} // namespace

class WindowUseTest : public QObject {
    Q_OBJECT

private slots:
    void tabLeavesBothTextBoxes();
    void stepGivesFocusToItsFirstEntry();
    void firstKeyGoesIntoTheCorrelationCell();
    void noDiagonalCellIsEdited();
    void wideCorrelationGridHoldsWhatWasTyped();
    void coefficientTypedWhileConnectedIsWhatRunsAndSaves();
    void correlatedModelOpenedRunsAsShown();
    void escapeGivesTheCoefficientItsLinkBack();
    void unitListStaysOpenAfterAClick();
    void newModelButtonHasPictureAndHint();
};

void WindowUseTest::tabLeavesBothTextBoxes() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    g.LA_S1Click(g.LA_S2);
    g.Memo1->setPlainText("y = a");
    g.Memo1->setFocus();
    g.Memo1->SetCursorPosition(g.Memo1->TextLength());
    QTest::keyClick(g.Memo1, Qt::Key_Tab);
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y = a"));
    QVERIFY(!g.Memo1->hasFocus());

    g.LA_S1Click(g.LA_S1);
    g.TransMemo1->setPlainText("Notes");
    g.TransMemo1->setFocus();
    QTest::keyClick(g.TransMemo1, Qt::Key_Tab);
    QCOMPARE(g.TransMemo1->toPlainText(), QStringLiteral("Notes"));
    QVERIFY(!g.TransMemo1->hasFocus());
}

void WindowUseTest::stepGivesFocusToItsFirstEntry() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    g.SpinEdit1->setValue(100000);
    g.Memo1->setPlainText("y = a + b");
    g.ButtonactualizClick(g.Buttonactualiz);
    const std::pair<QObject*, QWidget*> steps[] = {
        {g.LA_S2, g.Memo1},     {g.LA_S3, g.AsStringGrid2},  {g.LA_S4, g.StringGridCorrelation},
        {g.LA_S5, g.RichEdit1}, {g.LB_tools, g.StringGrid4}, {g.LA_S1, g.Edit1},
    };
    for (const auto& [label, entry] : steps) {
        g.LA_S1Click(label);
        QVERIFY2(HasFocusIn(entry), qPrintable(entry->objectName()));
        QVERIFY(!g.CheckBoxCorrelation->hasFocus());
    }
    // The title shows its placeholder without holding it.
    QCOMPARE(g.Edit1->text(), QString());

    // Space after a step change no longer ticks CORRELATED and jumps to step 4.
    g.LA_S1Click(g.LA_S3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
    QCOMPARE(g.ActiveStep(), 3);
    QCOMPARE(g.CheckBoxCorrelation->focusPolicy(), Qt::NoFocus);
}

void WindowUseTest::firstKeyGoesIntoTheCorrelationCell() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    g.SpinEdit1->setValue(100000);
    g.Memo1->setPlainText("y = a + b + c");
    g.ButtonactualizClick(g.Buttonactualiz);
    TStringGrid* grid = g.StringGridCorrelation;
    g.LA_S1Click(g.LA_S4);
    // The editor is open on the first cell that may be edited as soon as the step shows.
    QVERIFY(grid->indexWidget(grid->currentIndex()));
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), 2);

    // A click and straight away the keys: the first one replaces the "0".
    ClickCell(grid, 3, 1);
    QTest::keyClicks(QApplication::focusWidget(), "0.5");
    QCOMPARE(grid->Cells(3, 1), QStringLiteral("0.5"));

    // Enter leaves the editor open on the cell; a click on it again takes the next key at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(grid->indexWidget(grid->currentIndex()));
    ClickCell(grid, 3, 1);
    QTest::keyClicks(QApplication::focusWidget(), "0.25");
    QCOMPARE(grid->Cells(3, 1), QStringLiteral("0.25"));

    // A click below the diagonal leaves the editor where it was.
    ClickCell(grid, 1, 2);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), 3);
    QVERIFY(HasFocusIn(grid));

    // Typed and not yet left, a coefficient is what the connect action reads.
    ClickCell(grid, 3, 2);
    QTest::keyClicks(QApplication::focusWidget(), "1.5");
    g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
    QCOMPARE(f.prompts->log.value(0),
             QStringLiteral("error: Correlation of b and c: Matriz invàlida"));
}

void WindowUseTest::noDiagonalCellIsEdited() {
    // The grid's current cell is chosen under a first model (none: the starting grid), and the
    // second model's update cuts the grid under it.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "y = a"}, {"y = a + b + c", "y = a"}, {"y = a + b + c", "y = a + b"}};
    for (const auto& [first, second] : cases) {
        TShellFixture f;
        TGraf& g = f.graf();
        ShowActive(g);
        g.SpinEdit1->setValue(100000);
        TStringGrid* grid = g.StringGridCorrelation;
        if (first) {
            g.Memo1->setPlainText(first);
            g.ButtonactualizClick(g.Buttonactualiz);
        }
        g.LA_S1Click(g.LA_S4);
        ClickCell(grid, grid->ColCount() - 1, grid->RowCount() - 2);
        g.LA_S1Click(g.LA_S2);
        g.Memo1->setPlainText(second);
        g.ButtonactualizClick(g.Buttonactualiz);
        g.LA_S1Click(g.LA_S4);
        for (int i = 1; i < grid->RowCount(); ++i) {
            ClickCell(grid, i, i);
            QTest::keyClicks(QApplication::focusWidget(), "5");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(grid->Cells(i, i), QStringLiteral("1"));
            QVERIFY(grid->currentRow() != i || grid->currentColumn() != i);
        }
    }
}

// The correlation grid of a model of n inputs has (n + 1)^2 cells: the window holds an item for
// its headings and for what is typed only (a model of 5,000 inputs took 7.8 GB as items), and
// every cell still reads, shows, edits, connects and saves as it did.
void WindowUseTest::wideCorrelationGridHoldsWhatWasTyped() {
    constexpr int n = 60;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.vmd"));
    const TModelFileContent model = SumOfInputsModel(n, 100000);
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << model.Records[size_t(i)].Nombre;
    QVERIFY(SaveModelFile(path, model, TInnerTagOrder::SaveAs));

    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    f.prompts->fileNames = {path};
    QTest::mouseClick(g.iconopen, Qt::LeftButton);
    QCOMPARE(g.project.ModelFileName, path);
    f.prompts->log.clear(); // the file chosen
    TStringGrid* grid = g.StringGridCorrelation;
    QCOMPARE(grid->ColCount(), n + 1);
    QCOMPARE(grid->RowCount(), n + 1);
    int items = 0;
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c)
            items += grid->item(r, c) != nullptr;
    // The headings, and the cells of the 8 x 8 grid the window starts with.
    QVERIFY2(items <= 2 * n + 1 + 64, qPrintable(QString::number(items)));
    const struct {
        int col, row;
        const char* text;
    } cells[] = {{1, 0, "a1"},    {0, 2, "a2"}, {n, 0, "a60"}, {2, 1, "0"},
                 {n, n - 1, "0"}, {3, 3, "1"},  {1, 3, ""},    {0, 0, ""}};
    for (const auto& c : cells)
        QCOMPARE(grid->Cells(c.col, c.row), QString::fromUtf8(c.text));

    g.LA_S1Click(g.LA_S4);
    // The editor opens on the cell's "0", and a cell away from it shows its "0" too.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("0"));
    const QImage image = grid->viewport()->grab().toImage();
    const QRect shown = grid->visualRect(grid->model()->index(2, 4));
    bool inked = false;
    for (int x = shown.left() + 1; x < shown.right(); ++x)
        for (int y = shown.top() + 1; y < shown.bottom(); ++y)
            inked = inked || image.pixelColor(x, y).lightness() < 100;
    QVERIFY(inked);

    ClickCell(grid, 3, 1);
    QTest::keyClicks(QApplication::focusWidget(), "0.5");
    QCOMPARE(grid->Cells(3, 1), QStringLiteral("0.5"));
    QTest::mouseClick(g.AsHyperBtnCorrelacionar, Qt::LeftButton, Qt::NoModifier,
                      g.AsHyperBtnCorrelacionar->rect().center());
    QVERIFY(f.prompts->log.isEmpty());
    QVERIFY(g.project.CorrelationConnected);
    QCOMPARE(g.project.CorrelationMatrix[0][2], 0.5);
    QCOMPARE(g.project.CorrelationMatrix[1][2], 0.0);

    QTest::mouseClick(g.iconsave, Qt::LeftButton);
    const TModelFileContent saved = ReadModelFile(path, TModelFileReader::Full);
    QVERIFY(saved.Correlated);
    QCOMPARE(saved.CorrelWidth, n + 1);
    QCOMPARE(saved.CorrelMatrix.size(), n * (n - 1) / 2);
    QCOMPARE(saved.CorrelMatrix.count(QStringLiteral("0")), n * (n - 1) / 2 - 1);
    QCOMPARE(saved.CorrelMatrix[1], QStringLiteral("0.5"));
}

// A coefficient typed over while connected takes the link down (the button, the box, the run and
// the file with it): the window's run gives the figures of the saved file opened again.
void WindowUseTest::coefficientTypedWhileConnectedIsWhatRunsAndSaves() {
    TPairWindow w;
    QVERIFY(w.saved);
    TShellFixture& f = w.f;
    TGraf& g = f.graf();
    const QString& path = w.path;
    const auto open = [&] {
        OpenByIcon(f, path);
        QCOMPARE(g.project.ModelFileName, path);
    };
    const auto run = [&g] {
        SetRandSeed(9);
        QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
        return std::pair{g.project.SimulStats.Std, g.RichEditGUM->toPlainText()};
    };
    open();
    TStringGrid* grid = g.StringGridCorrelation;
    g.LA_S1Click(g.LA_S4);
    ClickCell(grid, 2, 1);
    QTest::keyClicks(QApplication::focusWidget(), "0.9");
    QTest::mouseClick(g.AsHyperBtnCorrelacionar, Qt::LeftButton, Qt::NoModifier,
                      g.AsHyperBtnCorrelacionar->rect().center());
    QVERIFY(g.project.CorrelationConnected);
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(), QStringLiteral("Disconnect"));

    ClickCell(grid, 2, 1);
    QTest::keyClicks(QApplication::focusWidget(), "0");
    QCOMPARE(grid->Cells(2, 1), QStringLiteral("0"));
    QVERIFY(!g.project.CorrelationConnected);
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(), QStringLiteral("Connect to project"));
    QVERIFY(!g.AsHyperBtnCorrelacionar->ButtonOn());
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
    const auto shown = run();
    QCOMPARE(g.ActiveStep(), 5);
    QVERIFY(std::abs(shown.first - 0.1 * std::sqrt(2.0)) < 0.005); // a1 and a2 uncorrelated

    QTest::mouseClick(g.iconsave, Qt::LeftButton);
    open();
    QCOMPARE(run(), shown);
    QVERIFY(f.prompts->log.filter(QStringLiteral("error")).isEmpty());
}

namespace {

// y = a1 + a2 + a3, each normal with u = 0.1, r(a2, a3) = 0.6: u(y) = 0.205 correlated, 0.173 not.
TModelFileContent CorrelatedSumModel() {
    TModelFileContent model = SumOfInputsModel(3, 100000);
    model.Correlated = true;
    model.CorrelWidth = 4;
    model.CorrelMatrix = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.6")};
    return model;
}

void ExpectLinkShown(TGraf& g, bool connected) {
    QCOMPARE(g.project.CorrelationConnected, connected);
    QCOMPARE(g.AsHyperBtnCorrelacionar->ButtonOn(), connected);
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(),
             connected ? QStringLiteral("Disconnect") : QStringLiteral("Connect to project"));
    QCOMPARE(g.CheckBoxCorrelation->isChecked(), connected);
}

} // namespace

// A correlated model opened from the command line or by the open icon runs correlated, as its
// file says and the window shows; typing over a coefficient then disconnects.
void WindowUseTest::correlatedModelOpenedRunsAsShown() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abc.vmd"));
    QVERIFY(SaveModelFile(path, CorrelatedSumModel(), TInnerTagOrder::SaveAs));
    for (const bool byIcon : {false, true}) {
        TShellFixture f;
        TGraf& g = f.graf();
        ShowActive(g);
        if (byIcon) {
            OpenByIcon(f, path);
        } else {
            SetRandSeed(5);
            g.AbrirdeParametro(path);
        }
        QCOMPARE(g.project.ModelFileName, path);
        ExpectLinkShown(g, true);
        QCOMPARE(g.StringGridCorrelation->Cells(3, 2), QStringLiteral("0.6"));
        QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
        QCOMPARE(g.ActiveStep(), 5);
        QVERIFY2(std::abs(g.project.SimulStats.Std - 0.205) < 0.003,
                 qPrintable(QString::number(double(g.project.SimulStats.Std))));
        QVERIFY(f.prompts->log.filter(QStringLiteral("error")).isEmpty());

        if (byIcon) {
            g.LA_S1Click(g.LA_S4);
            ClickCell(g.StringGridCorrelation, 3, 2);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.2"));
        } else {
            // A new model has no correlation of the former one.
            g.AsHyperBtnTrashClick(g.AsHyperBtnTrash);
            QCOMPARE(g.StringGridCorrelation->ColCount(), 2);
        }
        ExpectLinkShown(g, false);
    }
}

// Escape over a coefficient typed while connected gives the cell back its text and the link
// with it; a link that was off before the typing stays off.
void WindowUseTest::escapeGivesTheCoefficientItsLinkBack() {
    TPairWindow w;
    QVERIFY(w.saved);
    TShellFixture& f = w.f;
    TGraf& g = f.graf();
    const QString& path = w.path;
    OpenByIcon(f, path);
    TStringGrid* grid = g.StringGridCorrelation;
    g.LA_S1Click(g.LA_S4);
    ClickCell(grid, 2, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.9"));
    const auto clickButton = [&g] {
        QTest::mouseClick(g.AsHyperBtnCorrelacionar, Qt::LeftButton, Qt::NoModifier,
                          g.AsHyperBtnCorrelacionar->rect().center());
    };
    clickButton();
    ExpectLinkShown(g, true);

    ClickCell(grid, 2, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    ExpectLinkShown(g, false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(grid->Cells(2, 1), QStringLiteral("0.9"));
    ExpectLinkShown(g, true);
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    QCOMPARE(g.ActiveStep(), 5);
    QVERIFY2(std::abs(g.project.SimulStats.Std - 0.1 * std::sqrt(3.8)) < 0.003,
             qPrintable(QString::number(double(g.project.SimulStats.Std))));

    // Disconnected by the button: typing and Escape leave it off.
    g.LA_S1Click(g.LA_S4);
    clickButton();
    ExpectLinkShown(g, false);
    ClickCell(grid, 2, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(grid->Cells(2, 1), QStringLiteral("0.9"));
    ExpectLinkShown(g, false);
}

void WindowUseTest::unitListStaysOpenAfterAClick() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    g.UnitNames = {"kg", "m", "s"}; // as from a "units.ini"
    g.SpinEdit1->setValue(100000);
    g.Memo1->setPlainText("y = a * b");
    g.ButtonactualizClick(g.Buttonactualiz);
    g.LA_S1Click(g.LA_S2);
    ClickCell(g.StringGrid3, 1, 2);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The list is open for a choice, the unit editor over the cell.
    QVERIFY(g.UnitEditor());
    QVERIFY(g.UnitEditor()->view()->isVisible());
    g.UnitEditor()->hidePopup();
}

void WindowUseTest::newModelButtonHasPictureAndHint() {
    TShellFixture f;
    TGraf& g = f.graf();
    QCOMPARE(g.AsHyperBtnTrash->toolTip(), QStringLiteral("New model"));
    QCOMPARE(g.AsHyperBtnTrash->size(), QSize(24, 24));
    // Drawn, not a flat grey tile.
    const QImage face = g.AsHyperBtnTrash->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            colours.insert(face.pixel(x, y));
    QVERIFY(colours.size() > 4);
}

QTEST_MAIN(WindowUseTest)
#include "window_use_test.moc"
