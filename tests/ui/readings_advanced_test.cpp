// The advanced options of the normal and rectangular pages in the window, and the readings
// button of the experimental page.
#include "shellfixture.h"

#include "mainwindow/formvalores_ui.h"
#include "mainwindow/stringgrid_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace {

// The focus-out event is sent straight to the entry, so its leave handling runs at once, as if the
// user had tabbed away, without moving real focus.
void Leave(QWidget* entry) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(entry, &out);
}

// A focus-in is sent the same way. The refused-text loop below needs it so that the entry holds
// what it had when the user came in.
void Enter(QWidget* entry) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(entry, &in);
}

void ClickLabel(QLabel* label) {
    QTest::mouseClick(label, Qt::LeftButton);
}

} // namespace

class ReadingsAdvancedTest : public QObject {
    Q_OBJECT

private slots:
    void toggleLabelOpensAndCloses();
    void pairedBoxesTickTogether();
    void degreesOfFreedomAndReliability_data();
    void degreesOfFreedomAndReliability();
    void typedDegreesOfFreedomAreApplied();
    void reliabilityTypedAndLeft();
    void zeroDegreesOfFreedomEmptiesTheReliability();
    void pooledAndCertificate();
    void experimentalPooled();
    void valuesButtonOpensTheReadings();
};

void ReadingsAdvancedTest::toggleLabelOpensAndCloses() {
    TShellFixture f;
    TGraf& g = f.graf();
    // The normal page's advanced panel starts open, so the first click closes it and changes the
    // label's text.
    QVERIFY(!g.PanelNAdvanced->isHidden());
    ClickLabel(g.LabelShowAdv);
    QVERIFY(g.PanelNAdvanced->isHidden());
    QCOMPARE(g.LabelShowAdv->text(), Msg(73));
    // Boxes ticked while the panel is closed are all unticked when it is opened again, and their
    // entries stay hidden.
    g.CheckBoxNReliability->setChecked(true);
    g.CheckBoxNPooled->setChecked(true);
    ClickLabel(g.LabelShowAdv);
    QVERIFY(!g.PanelNAdvanced->isHidden());
    QCOMPARE(g.LabelShowAdv->text(), Msg(72));
    for (QCheckBox* box : {g.CheckBoxNReliability, g.CheckBoxNdf, g.CheckBoxNPooled})
        QVERIFY(!box->isChecked());
    QVERIFY(g.EditNReliability->isHidden() && g.EditNSpooled->isHidden());

    // A stored input ticks boxes while the options are closed: opening shows their entries.
    {
        // The blocker ticks the box without emitting its toggled signal, as a loaded input would.
        // No handler shows the entries at that point, so the label's click is what must show them.
        const QSignalBlocker block(g.CheckBoxRdf);
        g.CheckBoxRdf->setChecked(true);
    }
    // After this click the panel reports hidden, yet the degrees-of-freedom and reliability
    // entries show and the paired reliability box is ticked too.
    ClickLabel(g.LabelRShowAdv);
    QVERIFY(g.PanelRAdvanced->isHidden());
    QVERIFY(!g.EditRDf->isHidden() && !g.EditRReliability->isHidden());
    QVERIFY(g.CheckBoxRReliability->isChecked());
}

void ReadingsAdvancedTest::pairedBoxesTickTogether() {
    TShellFixture f;
    TGraf& g = f.graf();
    ClickLabel(g.LabelShowAdv);
    // Ticking reliability ticks the degrees-of-freedom box of the same page only. The rectangular
    // page's box stays clear.
    g.CheckBoxNReliability->setChecked(true);
    QVERIFY(g.CheckBoxNdf->isChecked());
    QVERIFY(!g.EditNReliability->isHidden() && !g.EditNdf->isHidden());
    QVERIFY(!g.CheckBoxRdf->isChecked());
    // A reliability of 90 gives ν 50, which matches the 50→90 row of the table below.
    g.EditNReliability->setText("90");
    QCOMPARE(g.EditNdf->text(), QStringLiteral("50"));
    // Unticking either box of a pair unticks the other, and it hides and empties both entries.
    g.CheckBoxNdf->setChecked(false);
    QVERIFY(!g.CheckBoxNReliability->isChecked());
    QVERIFY(g.EditNReliability->isHidden() && g.EditNdf->isHidden());
    QVERIFY(g.EditNReliability->text().isEmpty() && g.EditNdf->text().isEmpty());
}

void ReadingsAdvancedTest::degreesOfFreedomAndReliability_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reliability");
    // Each row is a typed ν and the reliability in percent that should be shown for it, for
    // example 18→83 and 1→29. The typed text also names the row.
    const char* rows[][2] = {{"1", "29"},  {"2", "50"},   {"3", "59"},   {"5", "68"},
                             {"7", "73"},  {"10", "78"},  {"18", "83"},  {"30", "87"},
                             {"50", "90"}, {"100", "93"}, {"1000", "98"}};
    for (const auto& row : rows)
        QTest::newRow(row[0]) << row[0] << row[1];
}

// The reliability shown is derived from the typed ν, which stays as typed (turned back from
// the rounded reliability, 18 would become 17 and 1 would become 0).
void ReadingsAdvancedTest::degreesOfFreedomAndReliability() {
    QFETCH(QString, typed);
    QFETCH(QString, reliability);
    TShellFixture f;
    TGraf& g = f.graf();
    ClickLabel(g.LabelRShowAdv);
    g.CheckBoxRdf->setChecked(true);
    g.EditRDf->setText(typed);
    Leave(g.EditRDf);
    QCOMPARE(g.EditRReliability->text(), reliability);
    QCOMPARE(g.EditRDf->text(), typed);
    // The normal page's pair stays empty, because the two pages keep their own values.
    QVERIFY(g.EditNdf->text().isEmpty() && g.EditNReliability->text().isEmpty());
}

void ReadingsAdvancedTest::typedDegreesOfFreedomAreApplied() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.project.ParameterList.assign(2, TParameter{});
    g.project.ParameterList[0].Nombre = "y";
    g.project.ParameterList[1].Nombre = "x";
    // Both parameters are given 100 zero samples and the trial count is set to 100 before the page
    // is applied.
    g.project.ParameterSamples.assign(2, TSampleArray(100, 0.0));
    g.project.SampledTrials = 100;
    g.AsStringGrid2->SetRowCount(3);
    g.AsStringGrid2->SetCells(0, 1, "y");
    g.AsStringGrid2->SetCells(0, 2, "x");
    // Grid row 2 holds "x", so it is x's record that the page edits and the apply stores.
    g.AsStringGrid2->SetRow(2);
    g.ComboBox2->setCurrentIndex(DistCode::Normal);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so it is
    // emitted by hand to switch to the normal page.
    emit g.ComboBox2->activated(DistCode::Normal);
    g.Edit1_Normal->setText("5");
    g.Edit2_Normal->setText("0.1");
    ClickLabel(g.LabelShowAdv);
    g.CheckBoxNdf->setChecked(true);
    g.EditNdf->setText("18");
    Leave(g.EditNdf);
    QCOMPARE(g.EditNReliability->text(), QStringLiteral("83"));
    QCOMPARE(g.EditNdf->text(), QStringLiteral("18"));
    // Applying stores ν and reliability as the texts shown, "18" and "83", with UseDf set on the
    // record.
    g.Button1->click();
    const TParameter& x = g.project.ParameterList[1];
    QVERIFY(x.Inicializado && x.UseDf);
    QCOMPARE(x.Grados, QStringLiteral("18"));
    QCOMPARE(x.Reliability, QStringLiteral("83"));
    // Shown again, the page holds what was typed.
    g.AsStringGrid2->SetRow(2);
    QCOMPARE(g.EditNdf->text(), QStringLiteral("18"));
    QCOMPARE(g.EditNReliability->text(), QStringLiteral("83"));
}

void ReadingsAdvancedTest::reliabilityTypedAndLeft() {
    TShellFixture f;
    TGraf& g = f.graf();
    ClickLabel(g.LabelShowAdv);
    ClickLabel(g.LabelRShowAdv);
    g.CheckBoxNReliability->setChecked(true);
    g.CheckBoxRReliability->setChecked(true);
    // On the rectangular page a reliability of 95 gives ν 200, and that value must survive the
    // edits to the normal page below.
    g.EditRReliability->setText("95");
    QCOMPARE(g.EditRDf->text(), QStringLiteral("200"));
    // Typed digit by digit, the degrees of freedom follow.
    QTest::keyClicks(g.EditNReliability, "99");
    QCOMPARE(g.EditNdf->text(), QStringLiteral("5000"));
    // "990" gives the same ν, 1000000, that the clamped value 100 gives further down.
    QTest::keyClick(g.EditNReliability, Qt::Key_0);
    QCOMPARE(g.EditNdf->text(), QStringLiteral("1000000"));
    // On leaving, a reliability above 100 is shown as 100 and ν stays 1000000.
    g.EditNReliability->setText("120");
    Leave(g.EditNReliability);
    QCOMPARE(g.EditNReliability->text(), QStringLiteral("100"));
    QCOMPARE(g.EditNdf->text(), QStringLiteral("1000000"));
    // Emptying a reliability empties its own page's degrees of freedom only.
    g.EditNReliability->clear();
    QVERIFY(g.EditNdf->text().isEmpty());
    QCOMPARE(g.EditRDf->text(), QStringLiteral("200"));
    // A text that is no whole number stays as typed and is refused when the entry is left: the
    // message naming the option, once the focus has moved on, and the entry and ν hold what they
    // held when the user came in.
    for (const QString& typed : {QStringLiteral("9.5"), QStringLiteral("99999999999"),
                                QStringLiteral("-5"), QStringLiteral("9,5")}) {
        Enter(g.EditRReliability);
        // Ctrl+A selects the whole text, so the typed characters replace it instead of appending.
        QTest::keyClick(g.EditRReliability, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(g.EditRReliability, typed);
        QCOMPARE(g.EditRReliability->text(), typed);
        Leave(g.EditRReliability);
        // The refusal message is logged only after the focus-out returns, so pending events are
        // processed before the log is read.
        QCoreApplication::processEvents();
        // value() on the last index returns an empty string instead of failing when nothing was
        // logged.
        QCOMPARE(f.prompts->log.value(f.prompts->log.size() - 1),
                 "error: Use reliability: '" + typed + "' is not an Integer");
        QCOMPARE(g.EditRReliability->text(), QStringLiteral("95"));
        QCOMPARE(g.EditRDf->text(), QStringLiteral("200"));
    }
}

// ν 0 empties the reliability without any message.
void ReadingsAdvancedTest::zeroDegreesOfFreedomEmptiesTheReliability() {
    TShellFixture f;
    TGraf& g = f.graf();
    ClickLabel(g.LabelShowAdv);
    g.CheckBoxNdf->setChecked(true);
    g.EditNReliability->setText("90");
    g.EditNdf->setText("0");
    Leave(g.EditNdf);
    QVERIFY(g.EditNReliability->text().isEmpty());
    QVERIFY(f.prompts->log.isEmpty());
}

void ReadingsAdvancedTest::pooledAndCertificate() {
    TShellFixture f;
    TGraf& g = f.graf();
    ClickLabel(g.LabelShowAdv);
    g.Edit3_Normal->setText("0.2");
    // Ticking the certificate box swaps entries: the expanded uncertainty, its label and Edit4
    // show, while Edit2 is hidden and disabled.
    g.CheckBoxUseReport->setChecked(true);
    QVERIFY(!g.Edit3_Normal->isHidden() && g.Edit3_Normal->isEnabled());
    QVERIFY(!g.Edit4_Normal->isHidden() && !g.Label_norm_U->isHidden());
    QVERIFY(g.Edit2_Normal->isHidden() && !g.Edit2_Normal->isEnabled());

    // The pooled option hides the whole certificate group and Edit2, leaving only the pooled
    // entries.
    g.CheckBoxNPooled->setChecked(true);
    QVERIFY(!g.EditNSpooled->isHidden() && !g.EditNdfPooled->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{
             g.Edit2_Normal, g.LabelNorm2, g.CheckBoxUseReport, g.Edit3_Normal, g.Edit4_Normal,
             g.Label_norm_U, g.Label_norm_k})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    g.EditNSpooled->setText("0.1");
    // Unticking pooled empties and hides its entry and brings back the certificate layout still
    // ticked, with 0.2 kept.
    g.CheckBoxNPooled->setChecked(false);
    QVERIFY(g.EditNSpooled->text().isEmpty() && g.EditNSpooled->isHidden());
    QVERIFY(!g.CheckBoxUseReport->isHidden());
    QVERIFY(!g.Edit3_Normal->isHidden() && g.Edit2_Normal->isHidden());
    QCOMPARE(g.Edit3_Normal->text(), QStringLiteral("0.2"));

    // Unticking the certificate box hides Edit3 but keeps its text, and it gives Edit2 back
    // enabled.
    g.CheckBoxUseReport->setChecked(false);
    QVERIFY(g.Edit3_Normal->isHidden() && !g.Edit3_Normal->isEnabled());
    QVERIFY(!g.Edit2_Normal->isHidden() && g.Edit2_Normal->isEnabled());
    QCOMPARE(g.Edit3_Normal->text(), QStringLiteral("0.2"));
}

void ReadingsAdvancedTest::experimentalPooled() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.CheckBoxPooled->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{g.Label4, g.Label2, g.Label14, g.Label16,
                                                      g.Edit_pooled, g.Edit_df_pooled})
        QVERIFY(!w->isHidden());
    g.Edit_pooled->setText("1");
    g.Edit_df_pooled->setText("4");
    // Unticking the experimental page's pooled box hides its entry and empties both pooled values.
    g.CheckBoxPooled->setChecked(false);
    QVERIFY(g.Edit_pooled->isHidden() && g.Edit_pooled->text().isEmpty());
    QVERIFY(g.Edit_df_pooled->text().isEmpty());
}

void ReadingsAdvancedTest::valuesButtonOpensTheReadings() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SpinEdit2->setValue(3);
    // RadioButton2 gives the SX layout, and Label17's text becomes the readings column's header
    // "T". Row 2 of the grid shows the memo's second reading line "3\t4".
    g.RadioButton2->setChecked(true);
    g.Label17->setText("T");
    g.MemoValues->setPlainText("SX\n1\t2\n3\t4");
    QStringList shown;
    // The readings window's event loop runs inside Button20's click. The zero-delay timer queued
    // before the click therefore fires while the window is up, reads the grid, fills a cell and
    // closes it with Ok.
    QTimer::singleShot(0, [&] {
        TStringGrid* grid = FormValores->StringGrid1;
        for (int c = 0; c < grid->ColCount(); ++c)
            shown.append(grid->Cells(c, 0) + "|" + grid->Cells(c, 2));
        // Only the X of the third reading is filled, so Ok writes its empty S as "&", giving the
        // last line "&\t6".
        grid->SetCells(2, 3, "6");
        FormValores->Button2->click();
    });
    g.Button20->click();
    QCOMPARE(shown, (QStringList{"Nº|2", "Standard|3", "T|4"}));
    QCOMPARE(g.MemoValues->toPlainText(), QStringLiteral("SX\n1\t2\n3\t4\n&\t6"));
}

QTEST_MAIN(ReadingsAdvancedTest)
#include "readings_advanced_test.moc"
