/*
 * Looks up the hidden panel's texts and grids by component name, so code that addresses a
 * component by name reaches the matching field of this object. The returned pointers point into
 * this panel and are null for an unknown name.
 */
#include "projectedits/trashpanel.h"

QString* TTrashPanel::Caption(const QString& name) {
    struct TField {
        const char* name;
        QString TTrashPanel::*field;
    };
    // Member pointers let one static table serve every panel object; names not declared in
    // TTrashPanel itself, such as Resultado_res, are fields of TResultTexts. The lookup is a
    // case-sensitive linear search.
    static const TField fields[] = {
        {"Resultado_res", &TTrashPanel::Resultado_res},
        {"Label12", &TTrashPanel::Label12},
        {"Label15", &TTrashPanel::Label15},
        {"Label28", &TTrashPanel::Label28},
        {"Label57", &TTrashPanel::Label57},
        {"Label60", &TTrashPanel::Label60},
        {"Label_semiintervalo", &TTrashPanel::Label_semiintervalo},
        {"TransMemo2", &TTrashPanel::TransMemo2},
        {"Label26", &TTrashPanel::Label26},
        {"Button3", &TTrashPanel::Button3},
        {"LabelTab2", &TTrashPanel::LabelTab2},
        {"LabelTab3", &TTrashPanel::LabelTab3},
        {"Label3", &TTrashPanel::Label3},
        {"Label1", &TTrashPanel::Label1},
        {"Panel4", &TTrashPanel::Panel4},
        {"Panel5", &TTrashPanel::Panel5},
        {"Panel6", &TTrashPanel::Panel6},
        {"Label11", &TTrashPanel::Label11},
        {"Label9", &TTrashPanel::Label9},
        {"Label47", &TTrashPanel::Label47},
        {"Label56", &TTrashPanel::Label56},
        {"AsHyperBtn2", &TTrashPanel::AsHyperBtn2},
        {"AsHyperBtn3", &TTrashPanel::AsHyperBtn3},
        {"AsHyperBtn4", &TTrashPanel::AsHyperBtn4},
        {"Label29", &TTrashPanel::Label29},
    };
    for (const TField& f : fields)
        if (name == QLatin1String(f.name)) return &(this->*f.field);
    return nullptr;
}

QString* TTrashPanel::Hint(const QString& name) {
    // Label29 is the only component with a hint.
    return name == QLatin1String("Label29") ? &Label29Hint : nullptr;
}

TTextGrid* TTrashPanel::Grid(const QString& name) {
    if (name == QLatin1String("StringGrid2")) return &StringGrid2;
    if (name == QLatin1String("StringGrid1")) return &StringGrid1;
    return nullptr;
}
