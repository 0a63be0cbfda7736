#include "files/reportcaptions.h"

#include "platform/textutil.h"
#include "texts/messagetable.h"

namespace {

struct TComponentCaption {
    const char* component;
    const char16_t* pattern;
};

// The components whose captions the report prints, composed as the language composes them.
const TComponentCaption kReportCaptions[] = {
    {"LabelS1_dat", u"{15}"},      {"Label47", u"{70}"},          {"Label56", u"{68} ="},
    {"Label57", u"{13}"},          {"LabelSet", u"{72}"},         {"LabelS3_iter", u"{46}"},
    {"LabelS3_probab", u"{64}"},   {"Label97", u"{20}"},          {"LabelNorm1", u"{50}"},
    {"LabelNorm2", u"{18}"},       {"LabelRectang1", u"{50}"},    {"LabelRectang2", u"{71}"},
    {"LabelTriang1", u"{50}"},     {"LabelTriang2", u"{71}"},     {"LabelConst1", u"{79}"},
    {"Label36", u"{29}"},          {"LabelStudent1", u"{33}"},    {"LabelStudent2", u"{50} ({51})"},
    {"LabelStudent3", u"{18}"},    {"Label46", u"{50} (lambda)"}, {"Label58", u"{50}"},
    {"Label61", u"{29} (k)"},      {"Label62", u"{33}"},          {"TabSheet22", u"{27}"},
    {"RadioButton1", u"{19}"},     {"RadioButton2", u"{39} SX"},  {"RadioButton3", u"{39} SXXS"},
    {"RadioButton4", u"{39} X/S"}, {"RadioButton5", u"{39} SXS"}, {"RadioButton6", u"{61}"},
    {"RadioButton7", u"{115}"},
};

// One column of a grid: its heading, then one cell per row.
QStringList Column(const QString& heading, const QList<QStringList>& rows, int col) {
    QStringList cells{heading};
    for (const QStringList& row : rows)
        cells << row.value(col);
    return cells;
}

} // namespace

QStringList CoverageProbabilityItems() {
    return {QStringLiteral("p = 68,27%"), QStringLiteral("p = 90%"), QStringLiteral("p = 95%"),
            QStringLiteral("p = 95,45%"), QStringLiteral("p = 99%"), QStringLiteral("p = 99,73%")};
}

QStringList DistributionNamesOf(const TCaptionList& captions) {
    QStringList names;
    for (int caption : {107, 61, 66, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
                        122, 123, 27, 150})
        names << captions.Text(caption);
    names << QStringLiteral("U-shaped");
    return names;
}

void SetStatisticsCaptions(const TCaptionList& captions, TTextGrid& statistics) {
    static const char16_t* const names[StatRow::Count] = {
        u"{46} ", u"{50} ", u"{84} ", u"{18} ",  u"Skew ", u"Kurtosis ",
        u"{81} ", u"{82} ", u"{80} ", u"{159} ", u"{65} ",
    };
    for (int row = 0; row < StatRow::Count; ++row)
        statistics.SetCell(0, row, ComposeCaptions(names[row], captions));
}

TReportWindowTexts ReportWindowTextsOf(const TCaptionList& captions, const TOpenResult& opened,
                                       bool correlationTicked) {
    TReportWindowTexts w;
    w.Title = opened.Titulo;
    w.TitlePlaceholder = captions.Text(85);
    w.Description = opened.Desc.join(u'\n');
    w.DescriptionPlaceholder = captions.Text(86);
    w.BudgetHeading = captions.Text(181);
    w.ModelText = opened.update.modelText;
    w.Trials = opened.trials;
    w.ProbabilityIndex = opened.coverageIndex;
    w.ProbabilityText = CoverageProbabilityItems().value(opened.coverageIndex);
    w.CorrelationChecked = correlationTicked;
    const QList<QStringList>& quantities = opened.update.quantityGrid;
    w.InputGridNames = Column(u' ' + captions.Text(62), quantities, 0);
    w.InputGridUnits = Column(u' ' + captions.Text(78), quantities, 1);
    w.InputGridDistributions = Column(u' ' + captions.Text(107), quantities, 2);
    w.UnitGridDescriptions = Column(u' ' + captions.Text(17), opened.update.symbolTable, 2);
    for (const TComponentCaption& c : kReportCaptions)
        w.Captions.insert(QLatin1String(c.component), ComposeCaptions(c.pattern, captions));
    w.Captions.insert(QStringLiteral("LB_S5"), UpperCaseText(captions.Text(131)));
    return w;
}
