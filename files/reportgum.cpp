/*
 * Builds the GUM part of the report in one pass, in two forms. One form is monospace lines for the
 * text view, made through TReportBuilder and its current bold, italic, size and mono. The other is
 * HTML rows and escaped values stored under placeholder names for the page template. BuildGumText
 * first finds the measurand, makes one TRow per budget row, and sizes the columns from the rows'
 * texts with ColumnExtras. It then widens the designed heading lines to match with WidenedHeading,
 * and writes the measurand table and the page's result lines. TabularData pads each text cell, and
 * rules A, B and C pick a number pattern by magnitude.
 */
#include "engine/formatresult.h"
#include "engine/inputkinds.h"
#include "files/reportbuilder.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "platform/textutil.h"
#include "platform/version.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

const QString kDashes = QStringLiteral("-------");
// The text shows this sign for large degrees of freedom, while the page writes the &infin; entity.
const QString kInfinity = QString::fromUtf8("\u221E");

// Every page cell opens this way; each helper below closes the div and td it opens.
QString CellOpen() {
    return QStringLiteral("       <td><div align=\"center\">");
}
// The text is HTML-escaped, so a name holding < or & appears on the page as typed.
QString PlainCell(const QString& text) {
    return CellOpen() + HtmlEscape(text) + QStringLiteral("</div></td>");
}
QString DashCell() {
    return CellOpen() + QStringLiteral("---</div></td>");
}
QString InfinityCell() {
    return CellOpen() + QStringLiteral("&infin;</div></td>");
}
QString StrongCell(const QString& text) {
    return CellOpen() + QStringLiteral("<strong>") + HtmlEscape(text) +
           QStringLiteral("</strong></div></td>");
}

// Rule A, general value (tests on the signed value). A value with an uncertainty u keeps the
// digits that resolve it.
QString RuleA(double x, double u = 0) {
    // Scientific notation is used outside 0.01 to 10000. For example, 25000 and 0.005 take
    // 0.000e-0, while 12.5 takes ####0.0####. Because the test is on the signed value, every
    // negative value falls below 0.01 and goes scientific.
    return FormatResolved(
        x > 10000 || x < 0.01 ? QStringLiteral("0.000e-0") : QStringLiteral("####0.0####"), x, u);
}
// Rule C, percentage.
QString RuleC(double x) {
    // Ten and above takes ##0 (no decimals), below ten takes 0.0. For example, 42.3 uses ##0 and
    // 4.26 uses 0.0.
    return FormatFloat(x >= 10 ? QStringLiteral("##0") : QStringLiteral("0.0"), x);
}

// One row of cells: the text gets them padded, the page gets one cell each. A cell is padded
// to its designed width grown by its column's extra blanks, which fit the column's longest text
// up to kWidestPaddedText characters; a longer text is not padded and widens no column.
class TRow {
public:
    // The name is stored with alignment -1 (left), while every Cell is centred (alignment 0).
    void Name(const QString& text, int width, const QString& pageCell) {
        cells_.push_back({text, width, -1});
        page_ << pageCell;
    }
    void Cell(const QString& text, int width, const QString& pageCell) {
        cells_.push_back({text, width, 0});
        page_ << pageCell;
    }
    void Plain(const QString& text, int width) { Cell(text, width, PlainCell(text)); }
    // Rule B, degrees of freedom: infinity from 100000 up.
    void Dof(double x, int width) {
        // From 100000 up the text shows the sign and the page shows the entity. From 10 up the
        // pattern is 0.0, and below 10 it is #####0.
        if (x >= 100000)
            Cell(kInfinity, width, InfinityCell());
        else
            Plain(FormatFloat(x >= 10 ? QStringLiteral("0.0") : QStringLiteral("#####0"), x),
                  width);
    }
    // Widens `extra` so each of this row's texts keeps a blank beside it in its column.
    void Fit(std::vector<int>& extra) const {
        // extra only ever grows to the widest row seen, so a row with fewer cells leaves the later
        // columns as they are.
        if (extra.size() < cells_.size()) extra.resize(cells_.size(), 0);
        // A cell needs its text length + 1 − width extra blanks. For example, a 9-character name
        // in the 6-wide column needs 4. A negative need changes nothing, since extra starts at 0
        // and takes the maximum.
        for (size_t i = 0; i < cells_.size(); ++i)
            if (!Unpadded(cells_[i]))
                extra[i] = std::max(extra[i], int(cells_[i].text.size()) + 1 - cells_[i].width);
    }
    QString Line(const std::vector<int>& extra) const {
        // Every line starts with one blank, which WidenedHeading counts as position 1 of the first
        // column.
        QString line(u' ');
        // extra must have an entry for every cell of this row. It does when it comes from
        // ColumnExtras over a set of rows that includes this one.
        for (size_t i = 0; i < cells_.size(); ++i)
            line += Unpadded(cells_[i]) ? cells_[i].text + u' '
                                        : TabularData(cells_[i].text, cells_[i].width + extra.at(i),
                                                      cells_[i].align);
        return line;
    }
    QStringList PageLines() const {
        return QStringList{QStringLiteral("    <tr>")} + page_ +
               QStringList{QStringLiteral("    </tr>")};
    }

private:
    struct TCell {
        QString text;
        int width;
        int align;
    };
    // Fit and Line test the same limit, so a cell that widens no column is never padded either.
    static bool Unpadded(const TCell& cell) { return cell.text.size() > kWidestPaddedText; }
    std::vector<TCell> cells_;
    QStringList page_;
};

// Each column grows to the need of its longest padded text over all rows.
std::vector<int> ColumnExtras(const std::vector<TRow>& rows) {
    std::vector<int> extra;
    for (const TRow& row : rows)
        row.Fit(extra);
    return extra;
}

int Sum(const std::vector<int>& v) {
    return std::accumulate(v.begin(), v.end(), 0);
}

// A designed heading line of a table with its columns' extra blanks: half before and half after
// a column's title on the line (all after for the left-aligned first column), at the column's
// designed start where the line holds no title for it. `titles` names each column's title on
// the line, left to right, empty where it has none.
QString WidenedHeading(const QString& line, const std::vector<int>& widths,
                       const QStringList& titles, const std::vector<int>& extra) {
    struct TInsert {
        qsizetype at;
        int count;
    };
    std::vector<TInsert> inserts;
    qsizetype from = 0;
    int start = 1; // the blank every row begins with
    for (size_t c = 0; c < widths.size(); ++c) {
        const int e = c < extra.size() ? extra[c] : 0;
        const qsizetype title =
            titles[qsizetype(c)].isEmpty() ? -1 : line.indexOf(titles[qsizetype(c)], from);
        if (title < 0) {
            // A column with no title on the line gets all its extra at its designed start. That
            // start is the leading blank plus the earlier widths, e.g. 1+6+13+5+12 = 37 for the
            // fifth budget column.
            inserts.push_back({start, e});
        } else {
            // With an extra of 5, a centred title gets 2 blanks before it and 3 after; the first
            // column gets all 5 after.
            const int before = c == 0 ? 0 : e / 2;
            from = title + titles[qsizetype(c)].size();
            inserts.push_back({title, before});
            inserts.push_back({from, e - before});
        }
        start += widths[c];
    }
    QString out = line;
    // The inserts are applied from the last back to the first, so each insertion leaves the
    // positions of those still to come valid.
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
        if (it->count > 0) out.insert(it->at, QString(it->count, u' '));
    return out;
}

// The tables are written in monospace, bold and italic, and later lines keep these attributes
// until they are set again.
void Mono(TReportBuilder& text) {
    text.mono = true;
    text.bold = true;
    text.italic = true;
}

// Entry 0 of the distributions column is its heading, so symbol i sits at i + 1. An index past the
// end gives an empty text.
QString DistributionCell(const TReportWindowTexts& window, size_t symbol) {
    return window.InputGridDistributions.value(qsizetype(symbol) + 1);
}

} // namespace

// Pads dato to exactly largoesperado characters. A text at least as long as the width is cut to
// width − 1 characters plus a dot, so "Distribution" (12 characters) in width 12 becomes
// "Distributio.". A width of 0 or less gives ".".
QString TabularData(const QString& dato, int largoesperado, int alineacion) {
    const int n = int(dato.size());
    const int w = largoesperado;
    if (n >= w) return dato.left(std::max(w - 1, 0)) + u'.';
    switch (alineacion) {
    case 0: {
        // Centring puts the odd blank after the text: 3 characters in width 6 get 1 blank before
        // and 2 after.
        const int left = (w - n) / 2;
        return QString(left, u' ') + dato + QString(w - n - left, u' ');
    }
    case 1:
        return QString(w - n, u' ') + dato;
    case -1:
        return dato + QString(w - n, u' ');
    // An alignment other than −1, 0 or 1 gives an empty text.
    default:
        return QString();
    }
}

QString HtmlEscape(const QString& text) {
    return text.toHtmlEscaped();
}

QString JoinPageLines(const QStringList& lines) {
    QString out;
    for (const QString& l : lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

QString UpperTitle(const TReportWindowTexts& window) {
    if (window.Title.isEmpty()) return Msg(kSlotUnnamedProject);
    return UpperCaseText(window.Title);
}

// Clears the builder, then writes the title, the budget table and the measurand table. Each
// placeholder in page receives an escaped value or a ready HTML block. coverageIntervalLabel is
// appended to, not replaced: the two limits and the closing bracket follow whatever it already
// holds.
void BuildGumText(const Project& project, const TReportWindowTexts& window, TReportBuilder& text,
                  TPlaceholders& page, QString& coverageIntervalLabel) {
    const TSimulStatParameters& s = project.SimulStats;
    text.Clear();
    // Add copies the current size, bold, italic and mono into the line, so each attribute is set
    // before the lines it applies to.
    text.size = 2;
    text.bold = true;
    const QString title = UpperTitle(window);
    text.Add(title);
    page.insert(QStringLiteral("title"), HtmlEscape(title));
    text.bold = false;
    text.size = 1;
    text.italic = true;
    text.Add(QStringLiteral("GUM Framework Estimation - Velmora ") + ProgramVersion());
    page.insert(QStringLiteral("TechDesc"),
                HtmlEscape(UpperCaseText(window.Caption(TCaptionName::TechnicalDescription))));
    // An empty description appears on the page as three groups of dashes.
    page.insert(QStringLiteral("DescDesc"), window.Description.isEmpty()
                                                ? QStringLiteral("--- --- ---")
                                                : HtmlEscape(window.Description));
    text.Add(QString());
    text.italic = false;
    text.Add(QStringLiteral("GUM UNCERTAINTY BUDGET"));
    // The page's budget heading comes from the window, while the text uses the fixed heading
    // above.
    page.insert(QStringLiteral("GUM_budget"), HtmlEscape(window.BudgetHeading));
    text.Add(QString());
    // The measurand is the output row, wherever it stands; the budget rows are the others.
    const std::vector<TContribuyente>& rows = project.Contributors;
    size_t measurand = rows.size();
    for (size_t i = 0; i < rows.size(); ++i)
        if (RoleOf(rows[i].GUM_distr) == TQuantityRole::Output) {
            measurand = i;
            break;
        }
    // When no row has the output role the first row is taken. When there are no rows, measurand
    // stays past the end and no row is skipped.
    if (measurand == rows.size() && !rows.empty()) measurand = 0;

    // The rows first: their longest texts set the widths of the columns.
    std::vector<TRow> budget;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == measurand) continue;
        const TContribuyente& c = rows[i];
        // The quantity grid shows the symbols in the order of ParameterList.
        size_t gridIndex = i;
        // A contributor whose name is not in ParameterList keeps its own index into the grid.
        for (size_t p = 0; p < project.ParameterList.size(); ++p)
            if (project.ParameterList[p].Nombre == c.Nombre) {
                gridIndex = p;
                break;
            }
        TRow& row = budget.emplace_back();
        row.Name(c.Nombre, 6, PlainCell(c.Nombre));
        // For an intermediate quantity the text and the page differ. The text shows -- for the
        // unit and the grid's distribution cell, while the page shows the unit and a dash for the
        // distribution.
        if (RoleOf(c.GUM_distr) == TQuantityRole::Intermediate) {
            row.Cell(QStringLiteral("--"), 13, DashCell());
            row.Cell(QStringLiteral("--"), 5, PlainCell(c.unidades));
            row.Cell(DistributionCell(window, gridIndex), 12, DashCell());
            for (int w : {16, 11, 11, 16, 4})
                row.Cell(QStringLiteral("--"), w, DashCell());
        } else {
            // The value keeps the digits its standard uncertainty resolves.
            row.Plain(RuleA(c.Esperanza, c.GUM_ui), 13);
            if (c.unidades.isEmpty())
                row.Cell(QStringLiteral("--"), 5, DashCell());
            else
                row.Plain(c.unidades, 5);
            row.Plain(DistributionCell(window, gridIndex), 12);
            row.Plain(RuleA(c.GUM_ui), 16);
            row.Plain(RuleA(c.GUM_ci), 11);
            row.Dof(c.GUM_gl, 9);
            row.Plain(RuleA(c.GUM_uici), 16);
            row.Plain(RuleC(c.GUM_percent), 4);
        }
    }
    // The interpolation row takes its figures from SimulStats rather than from a contributor.
    if (s.GUM_interpolation_model) {
        TRow& row = budget.emplace_back();
        row.Name(QStringLiteral("pred."), 6,
                 PlainCell(TabularData(QStringLiteral("pred."), 6, -1)));
        row.Plain(kDashes, 13);
        row.Cell(QStringLiteral("--"), 5, DashCell());
        row.Plain(kDashes, 12);
        row.Plain(RuleA(s.GUM_interpol_ui), 16);
        row.Plain(RuleA(s.GUM_interpol_ci), 11);
        row.Dof(s.GUM_interpol_gl, 9);
        row.Plain(RuleA(s.GUM_interpol_uici), 16);
        row.Plain(RuleC(s.GUM_interpol_percent), 4);
    }
    // The correlation row follows the window's tick. The page shows infinity for its degrees of
    // freedom, while the text shows dashes.
    if (window.CorrelationChecked) {
        TRow& row = budget.emplace_back();
        row.Name(QStringLiteral("corr."), 6,
                 PlainCell(TabularData(QStringLiteral("corr."), 6, -1)));
        row.Plain(kDashes, 13);
        row.Cell(QStringLiteral("--"), 5, DashCell());
        for (int w : {12, 16, 11})
            row.Plain(kDashes, w);
        row.Cell(kDashes, 9, InfinityCell());
        row.Plain(RuleA(s.GUM_correl_contrib), 16);
        // The share is tested by its absolute value, so −15 takes ###0. This cell is 5 wide, while
        // the other rows' last cell is 4 wide.
        row.Plain(FormatFloat(std::fabs(s.GUM_correl_percent) >= 10 ? QStringLiteral("###0")
                                                                    : QStringLiteral("0.0"),
                              s.GUM_correl_percent),
                  5);
    }
    // The extras are computed from every budget row before any heading is written, so the headings
    // and the rows share the same widened columns.
    const std::vector<int> extra = ColumnExtras(budget);
    const std::vector<int> widths{6, 13, 5, 12, 16, 11, 9, 16, 4};
    Mono(text);
    text.Add(WidenedHeading(QStringLiteral("Quantity   Value    Unit  Distribution     Std     "
                                           "Sensitivity Degrees of Uncertainty  Signif."),
                            widths,
                            {"Quantity", "Value", "Unit", "Distribution", "Std", "Sensitivity",
                             "Degrees of", "Uncertainty", "Signif."},
                            extra));
    text.Add(WidenedHeading(
        QString(39, u' ') +
            QStringLiteral("Uncertainty coefficient  Freedom   contribution  level "),
        widths, {"", "", "", "", "Uncertainty", "coefficient", "Freedom", "contribution", "level"},
        extra));
    text.Add(WidenedHeading(
        QString(44, u' ') +
            QString::fromUtf8("ui          ci         \u03BDi         uici        % "),
        widths, {"", "", "", "", "ui", "ci", QString::fromUtf8("\u03BDi"), "uici", "%"}, extra));
    // 93 is the leading blank plus the designed widths 6+13+5+12+16+11+9+16+4.
    text.Add(QString(93 + Sum(extra), u'_'));
    QStringList pageLines;
    for (const TRow& row : budget) {
        text.mono = true;
        text.Add(row.Line(extra));
        pageLines << row.PageLines();
    }
    // The page receives all budget rows as one block of lines.
    page.insert(QStringLiteral("lineasbudget"), JoinPageLines(pageLines));

    // The closing rule and the blank lines keep the budget's bold, italic and Courier.
    text.Add(QString(99 + Sum(extra), u'_'));
    text.Add(QStringLiteral(" "));
    text.Add(QStringLiteral(" "));
    text.bold = true;
    text.italic = true;
    text.Add(window.Caption(TCaptionName::ResultsStep));
    text.Add(QString(21, u'_'));
    // The measurand row. The decade of U sets the rounding; with U = 0 it stays at 10^0.
    const TContribuyente out = measurand < rows.size() ? rows[measurand] : TContribuyente{};
    // For example, decade(0.034) = floor(log10 0.034) = −2. Zero, infinity and NaN give 0.
    auto decade = [](double v) {
        return v != 0 && std::isfinite(v) ? int(std::floor(std::log10(std::fabs(v)))) : 0;
    };
    const int d = decade(s.GUM_U);
    // The rounding digit is clamped to −20 to 20 whatever the decade.
    auto roundAt = [](double v, int digit) { return RoundTo(v, std::clamp(digit, -20, 20)); };
    TRow row;
    row.Name(out.Nombre, 8, StrongCell(out.Nombre));
    // The GUM estimate is the model at the input estimates, not the Monte Carlo mean.
    const QString value = FormatResult(QStringLiteral("GUMresult"), s.GUM_Resultado, s.GUM_U);
    row.Cell(value, 13, StrongCell(value));
    if (out.unidades.isEmpty())
        row.Cell(QStringLiteral("--"), 8,
                 CellOpen() + QStringLiteral("<strong>---</strong></div></td>"));
    else
        row.Cell(out.unidades, 8, StrongCell(out.unidades));
    // Rounded by its own decade: U often lies one decade higher. u_c and U keep at least two
    // significant digits, trailing zeros included: 0.10, not 0.1.
    const int dc = decade(s.GUM_ucomb);
    // u_c uses scientific notation outside 0.1 to 1000. Inside that range, u_c = 2.345 gives dc =
    // 0 and the pattern ####0.0####, while u_c = 0.25 gives dc = −1 and ####0.00###. Both are
    // rounded at dc − 4.
    const QString ucomb =
        s.GUM_ucomb > 1000 || s.GUM_ucomb < 0.1
            ? FormatFloat(QStringLiteral("0.0######e-0"), roundAt(s.GUM_ucomb, dc - 1))
            : FormatFloat(QStringLiteral("####0.") + QString(std::max(1, 1 - dc), u'0') +
                              QString(4 - std::max(0, -dc), u'#'),
                          roundAt(s.GUM_ucomb, dc - 4));
    row.Cell(ucomb, 20, StrongCell(ucomb));
    QString dof;
    // Here above 10 prints a whole number and 10 or less one decimal, the reverse of rule B's
    // pattern choice.
    if (s.GUM_gl_ef >= 100000) {
        dof = kInfinity;
        row.Cell(dof, 18, InfinityCell());
    } else {
        dof = FormatFloat(s.GUM_gl_ef > 10 ? QStringLiteral("#####0") : QStringLiteral("0.0"),
                          s.GUM_gl_ef);
        row.Cell(dof, 18, StrongCell(dof));
    }
    // A k below 2 keeps two decimals, from 2 to under 10 one decimal, and from 10 up none.
    const QString k = FormatFloat(s.GUM_k < 2    ? QStringLiteral("0.00")
                                  : s.GUM_k < 10 ? QStringLiteral("0.0")
                                                 : QStringLiteral("###0"),
                                  s.GUM_k);
    row.Cell(k, 12, StrongCell(k));
    // U = 0.36 gives d = −1 and the pattern #####0.00, rounded at digit −2. U = 25 gives d = 1 and
    // #####0. Outside 0.01 to 1000, U is written scientific with one decimal, unrounded.
    const QString expanded =
        s.GUM_U > 1000 || s.GUM_U < 0.01
            ? FormatFloat(QStringLiteral("0.0e-0"), s.GUM_U)
            : FormatFloat(d > 0 ? QStringLiteral("#####0")
                                : QStringLiteral("#####0.") + QString(1 - d, u'0'),
                          roundAt(s.GUM_U, d - 1));
    row.Cell(expanded, 12, StrongCell(expanded));
    // The measurand table gets its own extras, computed from its one row.
    const std::vector<int> outExtra = ColumnExtras({row});
    const std::vector<int> outWidths{8, 13, 8, 20, 18, 12, 12};
    Mono(text);
    text.Add(WidenedHeading(QStringLiteral("Measurand    Value      Unit    Combined standard    "
                                           "Effective Deg.  Coverage    Expanded"),
                            outWidths,
                            {"Measurand", "Value", "Unit", "Combined standard", "Effective Deg.",
                             "Coverage", "Expanded"},
                            outExtra));
    text.Add(WidenedHeading(
        QString(35, u' ') +
            QStringLiteral("uncertainty        of freedom      Factor    uncertainty"),
        outWidths, {"", "", "", "uncertainty", "of freedom", "Factor", "uncertainty"}, outExtra));
    // 92 is the leading blank plus the designed widths 8+13+8+20+18+12+12.
    text.Add(QString(92 + Sum(outExtra), u'_'));
    text.Add(row.Line(outExtra));
    page.insert(QStringLiteral("lineasbudget2"), JoinPageLines(row.PageLines()));

    // The GUM result lines of the page.
    const double lo = s.GUM_Resultado - s.GUM_U, hi = s.GUM_Resultado + s.GUM_U;
    // The limits are value − U and value + U. They use scientific notation outside 1e-5 to 100000
    // and keep the digits u_c resolves.
    const QString limitPattern =
        lo > 100000 || lo < 1e-5 ? QStringLiteral("0.0000e-0") : QStringLiteral("#####0.0#####");
    coverageIntervalLabel += FormatResolved(limitPattern, lo, s.GUM_ucomb) + QStringLiteral(" , ") +
                             FormatResolved(limitPattern, hi, s.GUM_ucomb) + QStringLiteral(" ]");
    page.insert(QStringLiteral("GUM_Coverage"), HtmlEscape(coverageIntervalLabel));
    page.insert(QStringLiteral("GUM_Value"),
                HtmlEscape(Msg(kSlotGumValue) + QStringLiteral(" = ") + value));
    page.insert(QStringLiteral("ui"),
                HtmlEscape(Msg(kSlotCombinedUncertainty) + QStringLiteral(" = ") + ucomb));
    page.insert(QStringLiteral("EffDf"),
                HtmlEscape(Msg(kSlotEffectiveDegrees) + QStringLiteral(" = ") + dof));
    page.insert(QStringLiteral("CoverageF"),
                HtmlEscape(Msg(kSlotCoverageFactor) + QStringLiteral(" = ") + k));
    // The prefixes follow the six coverage-probability items in order. An index outside 0 to 5
    // drops the "Results: U" lead, and only the value and U are printed.
    static const char* const prefixes[] = {"68,27", "90", "95", "95,45", "99", "99,73"};
    QString classic;
    if (window.ProbabilityIndex >= 0 && window.ProbabilityIndex <= 5)
        classic = QStringLiteral("Results: U<sub>%1</sub> = ")
                      .arg(QLatin1String(prefixes[window.ProbabilityIndex]));
    // Without a unit the page prints value ± U; with one, it prints (value ± U) followed by the
    // unit.
    if (out.unidades.isEmpty())
        classic += HtmlEscape(value) + QStringLiteral(" &plusmn; ") + HtmlEscape(expanded);
    else
        classic += u'(' + HtmlEscape(value) + QStringLiteral(" &plusmn; ") + HtmlEscape(expanded) +
                   QStringLiteral(") ") + HtmlEscape(out.unidades);
    // ClassicGUM is stored as HTML, each of its texts escaped on its own.
    page.insert(QStringLiteral("ClassicGUM"), classic);
}
