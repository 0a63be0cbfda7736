// The language written into the windows: the built-in texts, a marker language reaching every
// row of the table, the capitals rule, and the title and description the user typed.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/transedit.h"
#include "mainwindow/forminfo_ui.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/textutil.h"
#include "mainwindow/applylanguage_ui.h"
#include "texts/captiontable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

namespace {
TCaptionList Markers() {
    TCaptionList captions;
    for (int k = 0; k < kCaptionCount; ++k)
        captions.Append(CaptionKey(k), QStringLiteral("«%1»").arg(k));
    return captions;
}

// What a component shows for the row's property.
QString Shown(const TLanguageRow& row, QObject* component, TGraf& graf) {
    if (row.window == TLangWindow::Trash) {
        TTrashPanel& trash = graf.Panel_with_trash;
        if (row.property == TLangProperty::Cell)
            return trash.Grid(row.component)->Cell(row.col, row.row);
        if (row.property == TLangProperty::Hint) return *trash.Hint(row.component);
        return *trash.Caption(row.component);
    }
    auto* widget = qobject_cast<QWidget*>(component);
    switch (row.property) {
    case TLangProperty::Hint:
        return widget->toolTip();
    case TLangProperty::Cell:
        return qobject_cast<TStringGrid*>(component)->Cells(row.col, row.row);
    case TLangProperty::Items: {
        auto* list = qobject_cast<QComboBox*>(component);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items.join(u'|');
    }
    case TLangProperty::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(component)) return edit->text();
        return qobject_cast<QPlainTextEdit*>(component)->toPlainText();
    case TLangProperty::Caption:
        break;
    }
    if (auto* button = qobject_cast<TAsHyperBtn*>(component)) return button->Caption();
    if (auto* label = qobject_cast<QLabel*>(component)) return label->text();
    if (auto* plain = qobject_cast<QAbstractButton*>(component)) return plain->text();
    if (widget->isWindow()) return widget->windowTitle();
    auto* pages = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget());
    return pages->tabText(pages->indexOf(widget));
}

QString Expected(const TLanguageRow& row, const TCaptionList& captions, QObject* component) {
    if (row.compose) return row.compose(captions, component);
    if (row.property != TLangProperty::Items) return ComposeRow(row, captions);
    QStringList items;
    for (const TLangPiece& piece : row.pieces)
        items.append(piece.caption < 0 ? piece.literal : captions.Text(piece.caption));
    return items.join(u'|');
}
} // namespace

class ShellLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void builtInTexts();
    void markerLanguageReachesEveryRow();
    void capitalsChangeOnlyAtoZ();
    void typedTitleAndDescriptionAreKept();
    void fixedTextsStayFixed();
    void listsKeepOrLoseSelection();
    void startWritesDefaultAndModulesApply();
};

void ShellLanguageTest::builtInTexts() {
    TShellFixture f;
    TGraf& g = f.graf();
    QCOMPARE(g.AsHyperBtn1->Caption(), QStringLiteral("START SIMULATION"));
    QCOMPARE(g.LB_S4->text(), QStringLiteral("CORRELATION MATRIX"));
    QCOMPARE(g.LabelTitleStep4->text(), QStringLiteral("Step 4 - CORRELATION MATRIX "));
    QCOMPARE(g.LabelTitleStep1->text(), QStringLiteral("Step 1 - PROJECT INFO "));
    QCOMPARE(g.LabelTitleStep6->text(), QStringLiteral("REGRESSION DATA"));
    QCOMPARE(g.LA_S3->text(), QStringLiteral("Step 3"));
    QCOMPARE(g.LabelS3_next->text(), QStringLiteral("Next step"));
    QCOMPARE(g.Edit1->text(), QStringLiteral("Type the title of simulation project"));
    QCOMPARE(g.TitlePlaceholder, g.Edit1->text());
    QCOMPARE(g.DescriptionPlaceholder, QStringLiteral("Enter project description and notes here"));
    QCOMPARE(g.iconprint->toolTip(), QStringLiteral("Print results..."));
    QCOMPARE(g.Label_gl_y->text(), QStringLiteral("Number of replicates"));
    QCOMPARE(FormValores->windowTitle(), QStringLiteral("Observations"));
    QCOMPARE(g.Panel_with_trash.StringGrid2.Cell(0, 4), QStringLiteral("Skew "));
    QCOMPARE(g.Panel_with_trash.Label60,
             QStringLiteral("Confidence interval (p := 95%)  :=  Unknown"));
    // A sub-label is right-aligned on 255 with its new width.
    QCOMPARE(g.LB_S4->x() + g.LB_S4->width(), 255);
    QCOMPARE(Msg(3), QStringLiteral("Cannot run the simulation. Incomplete initialization of "
                                    "parameters"));
}

void ShellLanguageTest::markerLanguageReachesEveryRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.Edit1->clear();
    g.TransMemo1->clear();
    const TCaptionList markers = Markers();
    ApplyLanguageToWindows(markers, g, FormValores);
    for (const TLanguageRow& row : LanguageRows()) {
        QObject* component = FindLanguageComponent(row, g, FormValores);
        if (row.window == TLangWindow::Trash) {
            const bool held = row.property == TLangProperty::Cell
                                  ? g.Panel_with_trash.Grid(row.component) != nullptr
                              : row.property == TLangProperty::Hint
                                  ? g.Panel_with_trash.Hint(row.component) != nullptr
                                  : g.Panel_with_trash.Caption(row.component) != nullptr;
            QVERIFY2(held, qPrintable(row.component));
        } else {
            QVERIFY2(component, qPrintable(row.component + QStringLiteral(" is missing")));
        }
        QCOMPARE(Shown(row, component, g), Expected(row, markers, component));
    }
    QCOMPARE(g.LabelTitleStep3->text(), QStringLiteral("«124» 3 - «127» "));
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(), QStringLiteral("«133»"));
    g.AsHyperBtnCorrelacionar->SetButtonOn(true);
    ApplyLanguageToWindows(markers, g, FormValores);
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(), QStringLiteral("«146»"));
}

void ShellLanguageTest::capitalsChangeOnlyAtoZ() {
    TShellFixture f;
    TGraf& g = f.graf();
    TCaptionList captions;
    for (int k = 0; k < kCaptionCount; ++k)
        captions.Append(CaptionKey(k),
                        k == 127 ? QStringLiteral("Données de simulação ß") : BuiltInCaption(k));
    ApplyLanguageToWindows(captions, g, FormValores);
    QCOMPARE(g.LB_S3->text(), QStringLiteral("DONNéES DE SIMULAçãO ß"));
    QCOMPARE(g.LabelTitleStep3->text(), QStringLiteral("Step 3 - DONNéES DE SIMULAçãO ß "));
}

void ShellLanguageTest::typedTitleAndDescriptionAreKept() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.Edit1->setText(QStringLiteral("Gauge block calibration"));
    // The description still holds the old placeholder: it gets the new one.
    ApplyLanguageToWindows(Markers(), g, FormValores);
    QCOMPARE(g.Edit1->text(), QStringLiteral("Gauge block calibration"));
    QCOMPARE(g.TransMemo1->toPlainText(), QStringLiteral("«86»"));
    QCOMPARE(g.TitlePlaceholder, QStringLiteral("«85»"));
    QCOMPARE(g.DescriptionPlaceholder, QStringLiteral("«86»"));

    g.Edit1->clear();
    g.TransMemo1->setPlainText(QStringLiteral("Notes of my own"));
    ApplyLanguageToWindows(TCaptionList::BuiltIn(), g, FormValores);
    QCOMPARE(g.Edit1->text(), QStringLiteral("Type the title of simulation project"));
    QCOMPARE(g.TransMemo1->toPlainText(), QStringLiteral("Notes of my own"));
}

void ShellLanguageTest::fixedTextsStayFixed() {
    TShellFixture f;
    TGraf& g = f.graf();
    ApplyLanguageToWindows(Markers(), g, FormValores);
    QCOMPARE(g.windowTitle(), QStringLiteral("  Velmora"));
    QCOMPARE(g.ComboBox1->itemText(0), QStringLiteral("p = 68,27%"));
    QCOMPARE(g.ComboBox1->currentText(), QStringLiteral("p = 95%"));
    QCOMPARE(FormInfo->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(FormInfo->LabelTitle->text(), QStringLiteral("Welcome to Velmora 5.2"));
    QCOMPARE(FormInfo->Label5->text(),
             QStringLiteral("Velmora is not a validated software for uncertainty estimation. "));
    QCOMPARE(FormInfo->Label3->text(), QStringLiteral("Velmora website"));
}

void ShellLanguageTest::listsKeepOrLoseSelection() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.ComboBox3->setCurrentIndex(2);
    ApplyLanguageToWindows(Markers(), g, FormValores);
    QCOMPARE(g.ComboBox3->currentIndex(), 2);
    QCOMPARE(g.ComboBox3->itemText(2), QStringLiteral("«66»"));
    QCOMPARE(g.ComboBox4->currentIndex(), 4);
}

void ShellLanguageTest::startWritesDefaultAndModulesApply() {
    TShellFixture f;
    TGraf& g = f.graf();
    const QString folder = f.folder.path() + QStringLiteral("/Velmora/");
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("default.lng")));

    // A missing module: its message, and the windows stay as they were.
    QVERIFY(!ApplyLanguage(folder + QStringLiteral("none.vlg")));
    QCOMPARE(f.prompts->log.size(), 1);
    QCOMPARE(g.LB_S2->text(), QStringLiteral("MODEL DEFINITION"));

    // A complete module reaches the windows and the report headings.
    QStringList lines = {QStringLiteral("language=Marker"), QStringLiteral("country=None"),
                         QStringLiteral("author=Tests")};
    for (int k = 0; k < kCaptionCount; ++k)
        lines.append(QStringLiteral("cap%1=«%1»").arg(k));
    const QString module = folder + QStringLiteral("marker_Velmora2020.vlg");
    QFile file(module);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    file.close();
    QVERIFY(ApplyLanguage(module));
    QCOMPARE(g.LB_S2->text(), QStringLiteral("«126»"));
    QCOMPARE(g.AsHyperBtn1->Caption(), QStringLiteral("«41»"));
    QVERIFY(g.project.ReportTemplate.contains(QStringLiteral("«180»")));
    QVERIFY(!g.project.ReportTemplate.contains(QStringLiteral("MONTE CARLO SIMULATION RESULTS")));
}

QTEST_MAIN(ShellLanguageTest)
#include "shell_language_test.moc"
