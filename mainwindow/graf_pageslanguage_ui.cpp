// The language rows of the SIMULATION DATA step: the quantity grid's headings, the
// distribution list and the texts of every distribution page.
#include "mainwindow/applylanguage_ui.h"

#include "texts/captiontable.h"
#include "texts/messagetable.h"

#include <QWidget>

namespace {

// Builds a row that sets the tooltip (hint) property of the named component instead of its text,
// so one component can take both a text row and a hint row, as LabelStudent3 does below.
TLanguageRow Hint(const char* component, std::vector<TLangPiece> pieces) {
    return LanguageRow(component, std::move(pieces), TLangProperty::Hint);
}

// Every heading goes to a cell of the grid AsStringGrid2, with col choosing the column. The
// callers pass 0 to 2 and start each heading with a literal space before the caption.
TLanguageRow Heading(int col, std::vector<TLangPiece> pieces) {
    return LanguageRow("AsStringGrid2", std::move(pieces), TLangProperty::Cell, col);
}

// The toggle of a page's advanced options names what a click will do.
TLanguageRow ShowAdvancedRow(const char* component, const char* panelName) {
    // The row starts with no pieces because its text comes only from the compose function set
    // below.
    TLanguageRow row = LanguageRow(component, {});
    // The panel name is copied into a QString so the lambda keeps its own copy after panelName's
    // pointer is gone.
    const QString panel = QLatin1String(panelName);
    row.compose = [panel](const TCaptionList&, QObject* component) {
        // The advanced panel is looked for among the descendants of the toggle's parent widget,
        // since the toggle and its panel share a page.
        const QWidget* page = qobject_cast<QWidget*>(component)->parentWidget();
        const QWidget* cover = page ? page->findChild<QWidget*>(panel) : nullptr;
        // If the panel is found and not hidden, the toggle shows kSlotSetAdvanced; if the panel is
        // hidden or missing, it shows kSlotUseDefaults. For example, with PanelNAdvanced shown,
        // LabelShowAdv reads the kSlotSetAdvanced message.
        return Msg(cover && !cover->isHidden() ? kSlotSetAdvanced : kSlotUseDefaults);
    };
    return row;
}

} // namespace

// Returns the rows for the quantity grid's headings, the distribution list and each distribution
// page. Each row ties a component name to caption numbers and literal texts.
std::vector<TLanguageRow> InputPagesLanguageRows() {
    // The list's items are indexed by their position here, and those indexes are the numbers in
    // the section comments below. For example, caption 61 is item 1, the same caption that
    // TabSheet1 (normal) takes.
    std::vector<TLangPiece> kinds;
    // There are 19 captions, so they fill items 0 to 18 in this order.
    for (int caption : {107, 61, 66, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
                        122, 123, 27, 150})
        kinds.push_back(Cap(caption));
    // This literal is the same in every language and becomes item 19, which matches the "19,
    // U-shaped" section.
    kinds.push_back(Lit(u"U-shaped"));
    TLanguageRow list = LanguageRow("ComboBox2", std::move(kinds), TLangProperty::Items);
    // This must be set before the return statement, because that statement copies list into the
    // vector and later changes to the local would not reach the result.
    list.keepSelection = false;

    // All of the pages' apply buttons share this one caption piece.
    const TLangPiece apply = Cap(8);
    // Some components take two rows, one for text and one for hint. Label17 takes a row with no
    // pieces.
    return {
        LanguageRow("LabelComponent", {Cap(9)}),
        LanguageRow("Label17", {}),
        Heading(0, {Lit(u" "), Cap(62)}),
        Heading(1, {Lit(u" "), Cap(78)}),
        Heading(2, {Lit(u" "), Cap(107)}),
        // (A heading for a fourth column would fall outside the three-column grid.)
        list,
        // 0, none
        LanguageRow("LabelSinPdf", {Cap(74)}),
        // 1, normal
        LanguageRow("TabSheet1", {Cap(61)}),
        LanguageRow("LabelNorm1", {Cap(50)}),
        LanguageRow("LabelNorm2", {Cap(18)}),
        LanguageRow("Button1", {apply}),
        LanguageRow("CheckBoxUseReport", {Cap(104)}),
        LanguageRow("Label_norm_U", {Cap(105)}),
        LanguageRow("Label_norm_k", {Cap(106)}),
        ShowAdvancedRow("LabelShowAdv", "PanelNAdvanced"),
        LanguageRow("CheckBoxNReliability", {Cap(168)}),
        LanguageRow("CheckBoxNdf", {Cap(169)}),
        LanguageRow("CheckBoxNPooled", {Cap(170)}),
        // 2, rectangular
        LanguageRow("TabSheet2", {Cap(66)}),
        LanguageRow("LabelRectang1", {Cap(50)}),
        LanguageRow("LabelRectang2", {Cap(71)}),
        LanguageRow("Button6", {apply}),
        ShowAdvancedRow("LabelRShowAdv", "PanelRAdvanced"),
        LanguageRow("CheckBoxRReliability", {Cap(168)}),
        LanguageRow("CheckBoxRdf", {Cap(169)}),
        // 3, triangular
        LanguageRow("TabSheet3", {Cap(77)}),
        LanguageRow("LabelTriang1", {Cap(50)}),
        LanguageRow("LabelTriang2", {Cap(71)}),
        LanguageRow("Button7", {apply}),
        // 4, constant
        LanguageRow("TabSheet4", {Cap(10)}),
        LanguageRow("LabelConst1", {Cap(79)}),
        LanguageRow("Button5", {apply}),
        // 5, gamma
        LanguageRow("TabSheet6", {Lit(u"Gamma")}),
        LanguageRow("Label36", {Cap(29)}),
        LanguageRow("Labelgamma2", {Cap(158)}),
        LanguageRow("Label65", {Cap(67)}),
        LanguageRow("Label66", {Cap(29), Lit(u": "), Cap(6), Lit(u" > 0")}),
        LanguageRow("Button8", {apply}),
        // 6, exponential
        LanguageRow("TabSheet7", {Cap(28)}),
        LanguageRow("Label1_exp", {Cap(50)}),
        LanguageRow("Label19", {Cap(67)}),
        LanguageRow("Label20", {Cap(50), Lit(u": "), Cap(6), Lit(u" > 0")}),
        LanguageRow("Button9", {apply}),
        // 7, beta
        LanguageRow("TabSheet8", {Lit(u"Beta")}),
        LanguageRow("Label67", {Cap(67)}),
        LanguageRow("Label68", {Lit(u"a:  "), Cap(6), Lit(u" > 0")}),
        LanguageRow("Label69", {Lit(u"b:  "), Cap(6), Lit(u" > 0")}),
        LanguageRow("Button10", {apply}),
        // 8, Student
        LanguageRow("TabSheet9", {Lit(u"Student")}),
        LanguageRow("LabelStudent1", {Cap(33)}),
        LanguageRow("LabelStudent2", {Cap(50), Lit(u" ("), Cap(51), Lit(u")")}),
        LanguageRow("LabelStudent3", {Cap(18)}),
        Hint("LabelStudent3", {Cap(132)}),
        Hint("Edit3_student", {Cap(132)}),
        LanguageRow("Button11", {apply}),
        // 9, Poisson
        LanguageRow("TabSheet10", {Lit(u"Poisson")}),
        LanguageRow("Label46", {Cap(50), Lit(u" (lambda)")}),
        LanguageRow("Button12", {apply}),
        // 10, binomial
        LanguageRow("TabSheet11", {Lit(u"Binomial")}),
        LanguageRow("Label73", {Cap(67)}),
        LanguageRow("Label74", {Lit(u"n:  "), Cap(0)}),
        LanguageRow("Label75", {Lit(u"p:  "), Cap(47), Lit(u" 0 < p < 1")}),
        LanguageRow("Button13", {apply}),
        // 11, negative binomial
        LanguageRow("TabSheet12", {Lit(u"NegBinomial")}),
        LanguageRow("Label76", {Cap(67)}),
        LanguageRow("Label77", {Lit(u"n:  "), Cap(6), Lit(u" > 0")}),
        LanguageRow("Label78", {Lit(u"p:  "), Cap(47), Lit(u" 0 < p < 1")}),
        LanguageRow("Button14", {apply}),
        // 12, von Mises
        LanguageRow("TabSheet13", {Lit(u"VonMises")}),
        LanguageRow("Label79", {Cap(67)}),
        LanguageRow("Label80", {Lit(u"k:  "), Cap(47), Lit(u" 0 < k < 10")}),
        LanguageRow("Label58", {Cap(50)}),
        LanguageRow("Button15", {apply}),
        // 13, Cauchy
        LanguageRow("TabSheet14", {Lit(u"Cauchy")}),
        LanguageRow("Label22", {Cap(158)}),
        LanguageRow("Button16", {apply}),
        // 14, Weibull
        LanguageRow("TabSheet15", {Lit(u"Weibull")}),
        LanguageRow("Label61", {Cap(29), Lit(u" (k)")}),
        LanguageRow("Label81", {Cap(67)}),
        LanguageRow("Label82", {Cap(29), Lit(u": "), Cap(6), Lit(u" > 0")}),
        LanguageRow("Label23", {Cap(158)}),
        LanguageRow("Button17", {apply}),
        // 15, chi-square
        LanguageRow("TabSheet16", {Lit(u"XiCuadrado")}),
        LanguageRow("Label62", {Cap(33)}),
        LanguageRow("Label84", {Cap(32)}),
        LanguageRow("Label83", {Cap(67)}),
        LanguageRow("Label85", {Lit(u"  "), Cap(0), Lit(u" > 0")}),
        LanguageRow("Button18", {apply}),
        // 16, log-normal
        LanguageRow("TabSheet17", {Lit(u"LogNormal")}),
        LanguageRow("Label86", {Cap(67)}),
        LanguageRow("Label87", {Cap(50), Lit(u" "), Cap(6), Lit(u" > 0")}),
        LanguageRow("Label88", {Cap(18), Lit(u" "), Cap(6), Lit(u" > 0")}),
        LanguageRow("Button19", {apply}),
        // 17, experimental
        LanguageRow("TabSheet22", {Cap(27)}),
        LanguageRow("Label96", {Cap(55)}),
        LanguageRow("RadioButton1", {Cap(19)}),
        LanguageRow("RadioButton2", {Cap(39), Lit(u" SX")}),
        Hint("RadioButton2", {Cap(79), Lit(u" = X - S")}),
        LanguageRow("RadioButton3", {Cap(39), Lit(u" SXXS")}),
        Hint("RadioButton3", {Cap(79), Lit(u" = ( ( Xa + Xb ) / 2 ) - ( ( Sa + Sb ) / 2 )")}),
        LanguageRow("RadioButton4", {Cap(39), Lit(u" X/S")}),
        Hint("RadioButton4", {Cap(79), Lit(u" = X / S")}),
        LanguageRow("RadioButton5", {Cap(39), Lit(u" SXS")}),
        Hint("RadioButton5", {Cap(79), Lit(u" = valor = X - ( ( Sa + Sb ) / 2 )")}),
        LanguageRow("Button20", {Cap(83), Lit(u"...")}),
        LanguageRow("Label97", {Cap(20)}),
        LanguageRow("RadioButton6", {Cap(61)}),
        LanguageRow("RadioButton7", {Cap(115)}),
        LanguageRow("LabelValorCero", {Cap(157)}),
        LanguageRow("CheckBoxPooled", {Cap(165)}),
        LanguageRow("Button4", {apply}),
        // 18, regression
        LanguageRow("LabelUdelaCurva", {Cap(152)}),
        LanguageRow("LabelIncluderesiduals", {Lit(u"(       "), Cap(151), Lit(u" )")}),
        LanguageRow("AsHyperBtn6", {apply}),
        // 19, U-shaped
        LanguageRow("Label1_U", {Cap(50)}),
        LanguageRow("Label2_U", {Cap(71)}),
        LanguageRow("AsHyperBtn_U", {apply}),
        // 24 and 25, intermediate quantity and result
        LanguageRow("TabSheet18", {Cap(44)}),
        LanguageRow("Label91", {Cap(69)}),
        LanguageRow("TabSheet19", {Cap(68)}),
        LanguageRow("Label92", {Cap(68)}),
    };
}
