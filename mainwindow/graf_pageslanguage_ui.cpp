// The language rows of the SIMULATION DATA step: the quantity grid's headings, the
// distribution list and the texts of every distribution page.
#include "mainwindow/applylanguage_ui.h"

#include "texts/captiontable.h"
#include "texts/messagetable.h"

#include <QWidget>

namespace {

constexpr int kSlotSetAdvanced = 72, kSlotUseDefaults = 73;

TLanguageRow Row(const char* component, std::vector<TLangPiece> pieces,
                 TLangProperty property = TLangProperty::Caption) {
    TLanguageRow row;
    row.component = QLatin1String(component);
    row.pieces = std::move(pieces);
    row.property = property;
    return row;
}

TLanguageRow Hint(const char* component, std::vector<TLangPiece> pieces) {
    return Row(component, std::move(pieces), TLangProperty::Hint);
}

TLanguageRow Heading(int col, std::vector<TLangPiece> pieces) {
    TLanguageRow row = Row("AsStringGrid2", std::move(pieces), TLangProperty::Cell);
    row.col = col;
    return row;
}

// The toggle of a page's advanced options names what a click will do.
TLanguageRow ShowAdvancedRow(const char* component, const char* panelName) {
    TLanguageRow row = Row(component, {});
    const QString panel = QLatin1String(panelName);
    row.compose = [panel](const TCaptionList&, QObject* component) {
        const QWidget* page = qobject_cast<QWidget*>(component)->parentWidget();
        const QWidget* cover = page ? page->findChild<QWidget*>(panel) : nullptr;
        return Msg(cover && !cover->isHidden() ? kSlotSetAdvanced : kSlotUseDefaults);
    };
    return row;
}

} // namespace

std::vector<TLanguageRow> InputPagesLanguageRows() {
    std::vector<TLangPiece> kinds;
    for (int caption : {107, 61, 66, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
                        122, 123, 27, 150})
        kinds.push_back(Cap(caption));
    kinds.push_back(Lit(u"U-shaped"));
    TLanguageRow list = Row("ComboBox2", std::move(kinds), TLangProperty::Items);
    list.keepSelection = false;

    const TLangPiece apply = Cap(8);
    return {
        Row("LabelComponent", {Cap(9)}),
        Row("Label17", {}),
        Heading(0, {Lit(u" "), Cap(62)}),
        Heading(1, {Lit(u" "), Cap(78)}),
        Heading(2, {Lit(u" "), Cap(107)}),
        // (A heading for a fourth column would fall outside the three-column grid.)
        list,
        // 0, none
        Row("LabelSinPdf", {Cap(74)}),
        // 1, normal
        Row("TabSheet1", {Cap(61)}),
        Row("LabelNorm1", {Cap(50)}),
        Row("LabelNorm2", {Cap(18)}),
        Row("Button1", {apply}),
        Row("CheckBoxUseReport", {Cap(104)}),
        Row("Label_norm_U", {Cap(105)}),
        Row("Label_norm_k", {Cap(106)}),
        ShowAdvancedRow("LabelShowAdv", "PanelNAdvanced"),
        Row("CheckBoxNReliability", {Cap(168)}),
        Row("CheckBoxNdf", {Cap(169)}),
        Row("CheckBoxNPooled", {Cap(170)}),
        // 2, rectangular
        Row("TabSheet2", {Cap(66)}),
        Row("LabelRectang1", {Cap(50)}),
        Row("LabelRectang2", {Cap(71)}),
        Row("Button6", {apply}),
        ShowAdvancedRow("LabelRShowAdv", "PanelRAdvanced"),
        Row("CheckBoxRReliability", {Cap(168)}),
        Row("CheckBoxRdf", {Cap(169)}),
        // 3, triangular
        Row("TabSheet3", {Cap(77)}),
        Row("LabelTriang1", {Cap(50)}),
        Row("LabelTriang2", {Cap(71)}),
        Row("Button7", {apply}),
        // 4, constant
        Row("TabSheet4", {Cap(10)}),
        Row("LabelConst1", {Cap(79)}),
        Row("Button5", {apply}),
        // 5, gamma
        Row("TabSheet6", {Lit(u"Gamma")}),
        Row("Label36", {Cap(29)}),
        Row("Labelgamma2", {Cap(158)}),
        Row("Label65", {Cap(67)}),
        Row("Label66", {Cap(29), Lit(u": "), Cap(6), Lit(u" > 0")}),
        Row("Button8", {apply}),
        // 6, exponential
        Row("TabSheet7", {Cap(28)}),
        Row("Label1_exp", {Cap(50)}),
        Row("Label19", {Cap(67)}),
        Row("Label20", {Cap(50), Lit(u": "), Cap(6), Lit(u" > 0")}),
        Row("Button9", {apply}),
        // 7, beta
        Row("TabSheet8", {Lit(u"Beta")}),
        Row("Label67", {Cap(67)}),
        Row("Label68", {Lit(u"a:  "), Cap(6), Lit(u" > 0")}),
        Row("Label69", {Lit(u"b:  "), Cap(6), Lit(u" > 0")}),
        Row("Button10", {apply}),
        // 8, Student
        Row("TabSheet9", {Lit(u"Student")}),
        Row("LabelStudent1", {Cap(33)}),
        Row("LabelStudent2", {Cap(50), Lit(u" ("), Cap(51), Lit(u")")}),
        Row("LabelStudent3", {Cap(18)}),
        Hint("LabelStudent3", {Cap(132)}),
        Hint("Edit3_student", {Cap(132)}),
        Row("Button11", {apply}),
        // 9, Poisson
        Row("TabSheet10", {Lit(u"Poisson")}),
        Row("Label46", {Cap(50), Lit(u" (lambda)")}),
        Row("Button12", {apply}),
        // 10, binomial
        Row("TabSheet11", {Lit(u"Binomial")}),
        Row("Label73", {Cap(67)}),
        Row("Label74", {Lit(u"n:  "), Cap(0)}),
        Row("Label75", {Lit(u"p:  "), Cap(47), Lit(u" 0 < p < 1")}),
        Row("Button13", {apply}),
        // 11, negative binomial
        Row("TabSheet12", {Lit(u"NegBinomial")}),
        Row("Label76", {Cap(67)}),
        Row("Label77", {Lit(u"n:  "), Cap(6), Lit(u" > 0")}),
        Row("Label78", {Lit(u"p:  "), Cap(47), Lit(u" 0 < p < 1")}),
        Row("Button14", {apply}),
        // 12, von Mises
        Row("TabSheet13", {Lit(u"VonMises")}),
        Row("Label79", {Cap(67)}),
        Row("Label80", {Lit(u"k:  "), Cap(47), Lit(u" 0 < k < 10")}),
        Row("Label58", {Cap(50)}),
        Row("Button15", {apply}),
        // 13, Cauchy
        Row("TabSheet14", {Lit(u"Cauchy")}),
        Row("Label22", {Cap(158)}),
        Row("Button16", {apply}),
        // 14, Weibull
        Row("TabSheet15", {Lit(u"Weibull")}),
        Row("Label61", {Cap(29), Lit(u" (k)")}),
        Row("Label81", {Cap(67)}),
        Row("Label82", {Cap(29), Lit(u": "), Cap(6), Lit(u" > 0")}),
        Row("Label23", {Cap(158)}),
        Row("Button17", {apply}),
        // 15, chi-square
        Row("TabSheet16", {Lit(u"XiCuadrado")}),
        Row("Label62", {Cap(33)}),
        Row("Label84", {Cap(32)}),
        Row("Label83", {Cap(67)}),
        Row("Label85", {Lit(u"  "), Cap(0), Lit(u" > 0")}),
        Row("Button18", {apply}),
        // 16, log-normal
        Row("TabSheet17", {Lit(u"LogNormal")}),
        Row("Label86", {Cap(67)}),
        Row("Label87", {Cap(50), Lit(u" "), Cap(6), Lit(u" > 0")}),
        Row("Label88", {Cap(18), Lit(u" "), Cap(6), Lit(u" > 0")}),
        Row("Button19", {apply}),
        // 17, experimental
        Row("TabSheet22", {Cap(27)}),
        Row("Label96", {Cap(55)}),
        Row("RadioButton1", {Cap(19)}),
        Row("RadioButton2", {Cap(39), Lit(u" SX")}),
        Hint("RadioButton2", {Cap(79), Lit(u" = X - S")}),
        Row("RadioButton3", {Cap(39), Lit(u" SXXS")}),
        Hint("RadioButton3", {Cap(79), Lit(u" = ( ( Xa + Xb ) / 2 ) - ( ( Sa + Sb ) / 2 )")}),
        Row("RadioButton4", {Cap(39), Lit(u" X/S")}),
        Hint("RadioButton4", {Cap(79), Lit(u" = X / S")}),
        Row("RadioButton5", {Cap(39), Lit(u" SXS")}),
        Hint("RadioButton5", {Cap(79), Lit(u" = valor = X - ( ( Sa + Sb ) / 2 )")}),
        Row("Button20", {Cap(83), Lit(u"...")}),
        Row("Label97", {Cap(20)}),
        Row("RadioButton6", {Cap(61)}),
        Row("RadioButton7", {Cap(115)}),
        Row("LabelValorCero", {Cap(157)}),
        Row("CheckBoxPooled", {Cap(165)}),
        Row("Button4", {apply}),
        // 18, regression
        Row("LabelUdelaCurva", {Cap(152)}),
        Row("LabelIncluderesiduals", {Lit(u"(       "), Cap(151), Lit(u" )")}),
        Row("AsHyperBtn6", {apply}),
        // 19, U-shaped
        Row("Label1_U", {Cap(50)}),
        Row("Label2_U", {Cap(71)}),
        Row("AsHyperBtn_U", {apply}),
        // 24 and 25, intermediate quantity and result
        Row("TabSheet18", {Cap(44)}),
        Row("Label91", {Cap(69)}),
        Row("TabSheet19", {Cap(68)}),
        Row("Label92", {Cap(68)}),
    };
}
