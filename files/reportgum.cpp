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

namespace {

const QString kDashes = QStringLiteral("-------");
// A unit column grows from its designed width to its longest unit and one blank (a text as long
// as its column would be cut), up to this width; longer units are cut as any cell.
constexpr int kWidestUnit = 16;

int UnitWidth(int designed, qsizetype longest) {
    return std::clamp(static_cast<int>(longest) + 1, designed, std::max(designed, kWidestUnit));
}

// `line` with `count` blanks inserted at `at`.
QString Widened(const QString& line, qsizetype at, int count) {
    return line.left(at) + QString(count, u' ') + line.mid(at);
}
const QString kInfinity = QString::fromUtf8("\u221E");

QString CellOpen() {
    return QStringLiteral("       <td><div align=\"center\">");
}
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
    return FormatResolved(
        x > 10000 || x < 0.01 ? QStringLiteral("0.000e-0") : QStringLiteral("####0.0####"), x, u);
}
// Rule C, percentage.
QString RuleC(double x) {
    return FormatFloat(x >= 10 ? QStringLiteral("##0") : QStringLiteral("0.0"), x);
}

// One row of cells: the text gets them padded, the page gets one cell each.
class TRow {
public:
    void Name(const QString& text, int width, const QString& pageCell) {
        line_ = u' ' + TabularData(text, width, -1);
        cells_ << pageCell;
    }
    void Cell(const QString& text, int width, const QString& pageCell) {
        line_ += TabularData(text, width, 0);
        cells_ << pageCell;
    }
    void Plain(const QString& text, int width) { Cell(text, width, PlainCell(text)); }
    // Rule B, degrees of freedom: infinity from 100000 up.
    void Dof(double x, int width) {
        if (x >= 100000)
            Cell(kInfinity, width, InfinityCell());
        else
            Plain(FormatFloat(x >= 10 ? QStringLiteral("0.0") : QStringLiteral("#####0"), x),
                  width);
    }
    const QString& Line() const { return line_; }
    QStringList PageLines() const {
        return QStringList{QStringLiteral("    <tr>")} + cells_ +
               QStringList{QStringLiteral("    </tr>")};
    }

private:
    QString line_;
    QStringList cells_;
};

void Mono(TReportBuilder& text) {
    text.mono = true;
    text.bold = true;
    text.italic = true;
}

QString DistributionCell(const TReportWindowTexts& window, size_t symbol) {
    return window.InputGridDistributions.value(qsizetype(symbol) + 1);
}

} // namespace

QString TabularData(const QString& dato, int largoesperado, int alineacion) {
    const int n = int(dato.size());
    const int w = largoesperado;
    if (n >= w) return dato.left(std::max(w - 1, 0)) + u'.';
    switch (alineacion) {
    case 0: {
        const int left = (w - n) / 2;
        return QString(left, u' ') + dato + QString(w - n - left, u' ');
    }
    case 1:
        return QString(w - n, u' ') + dato;
    case -1:
        return dato + QString(w - n, u' ');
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
    if (window.Title == window.TitlePlaceholder || window.Title.isEmpty()) return Msg(77);
    return UpperCaseText(window.Title);
}

void BuildGumText(const Project& project, const TReportWindowTexts& window, TReportBuilder& text,
                  TPlaceholders& page, QString& coverageIntervalLabel) {
    const TSimulStatParameters& s = project.SimulStats;
    text.Clear();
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
                HtmlEscape(UpperCaseText(window.Caption(QStringLiteral("LabelS1_dat")))));
    page.insert(QStringLiteral("DescDesc"),
                window.Description == Msg(45) || window.Description == window.DescriptionPlaceholder
                    ? QStringLiteral("--- --- ---")
                    : HtmlEscape(window.Description));
    text.Add(QString());
    text.italic = false;
    text.Add(QStringLiteral("GUM UNCERTAINTY BUDGET"));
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
    if (measurand == rows.size() && !rows.empty()) measurand = 0;
    qsizetype longestUnit = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i != measurand) longestUnit = std::max(longestUnit, rows[i].unidades.size());
    const int unitWidth = UnitWidth(5, longestUnit);
    const int extra = unitWidth - 5; // blanks the budget's text gains in its unit column

    // The titles' "Unit" stays centred over the column: the blanks go either side of it.
    Mono(text);
    text.Add(Widened(Widened(QStringLiteral("Quantity   Value    Unit  Distribution     Std     "
                                            "Sensitivity Degrees of Uncertainty  Signif."),
                             24, extra - extra / 2),
                     20, extra / 2));
    text.Add(Widened(QString(39, u' ') +
                         QStringLiteral("Uncertainty coefficient  Freedom   contribution  level "),
                     20, extra));
    text.Add(Widened(QString(44, u' ') +
                         QString::fromUtf8("ui          ci         \u03BDi         uici        % "),
                     20, extra));
    text.Add(QString(93 + extra, u'_'));

    QStringList pageLines;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == measurand) continue;
        const TContribuyente& c = rows[i];
        // The quantity grid shows the symbols in the order of ParameterList.
        size_t gridIndex = i;
        for (size_t p = 0; p < project.ParameterList.size(); ++p)
            if (project.ParameterList[p].Nombre == c.Nombre) {
                gridIndex = p;
                break;
            }
        TRow row;
        row.Name(c.Nombre, 6, PlainCell(c.Nombre));
        if (RoleOf(c.GUM_distr) == TQuantityRole::Intermediate) {
            row.Cell(QStringLiteral("--"), 13, DashCell());
            row.Cell(QStringLiteral("--"), unitWidth, PlainCell(c.unidades));
            row.Cell(DistributionCell(window, gridIndex), 12, DashCell());
            for (int w : {16, 11, 11, 16, 4})
                row.Cell(QStringLiteral("--"), w, DashCell());
        } else {
            row.Plain(RuleA(c.Esperanza, c.GUM_ui), 13);
            if (c.unidades.isEmpty())
                row.Cell(QStringLiteral("--"), unitWidth, DashCell());
            else
                row.Plain(c.unidades, unitWidth);
            row.Plain(DistributionCell(window, gridIndex), 12);
            row.Plain(RuleA(c.GUM_ui), 16);
            row.Plain(RuleA(c.GUM_ci), 11);
            row.Dof(c.GUM_gl, 9);
            row.Plain(RuleA(c.GUM_uici), 16);
            row.Plain(RuleC(c.GUM_percent), 4);
        }
        text.mono = true;
        text.Add(row.Line());
        pageLines << row.PageLines();
    }
    if (s.GUM_interpolation_model) {
        TRow row;
        row.Name(QStringLiteral("pred."), 6,
                 PlainCell(TabularData(QStringLiteral("pred."), 6, -1)));
        row.Plain(kDashes, 13);
        row.Cell(QStringLiteral("--"), unitWidth, DashCell());
        row.Plain(kDashes, 12);
        row.Plain(RuleA(s.GUM_interpol_ui), 16);
        row.Plain(RuleA(s.GUM_interpol_ci), 11);
        row.Dof(s.GUM_interpol_gl, 9);
        row.Plain(RuleA(s.GUM_interpol_uici), 16);
        row.Plain(RuleC(s.GUM_interpol_percent), 4);
        text.Add(row.Line());
        pageLines << row.PageLines();
    }
    if (window.CorrelationChecked) {
        TRow row;
        row.Name(QStringLiteral("corr."), 6,
                 PlainCell(TabularData(QStringLiteral("corr."), 6, -1)));
        row.Plain(kDashes, 13);
        row.Cell(QStringLiteral("--"), unitWidth, DashCell());
        for (int w : {12, 16, 11})
            row.Plain(kDashes, w);
        row.Cell(kDashes, 9, InfinityCell());
        row.Plain(RuleA(s.GUM_correl_contrib), 16);
        row.Plain(FormatFloat(std::fabs(s.GUM_correl_percent) >= 10 ? QStringLiteral("###0")
                                                                    : QStringLiteral("0.0"),
                              s.GUM_correl_percent),
                  5);
        text.Add(row.Line());
        pageLines << row.PageLines();
    }
    page.insert(QStringLiteral("lineasbudget"), JoinPageLines(pageLines));

    // The closing rule and the blank lines keep the budget's bold, italic and Courier.
    text.Add(QString(99 + extra, u'_'));
    text.Add(QStringLiteral(" "));
    text.Add(QStringLiteral(" "));
    text.bold = true;
    text.italic = true;
    text.Add(window.Caption(QStringLiteral("LB_S5")));
    text.Add(QString(21, u'_'));
    // The measurand row. The decade of U sets the rounding; with U = 0 it stays at 10^0.
    const TContribuyente out = measurand < rows.size() ? rows[measurand] : TContribuyente{};
    const int outUnitWidth = UnitWidth(8, out.unidades.size());
    const int outExtra = outUnitWidth - 8;
    Mono(text);
    text.Add(Widened(Widened(QStringLiteral("Measurand    Value      Unit    Combined standard    "
                                            "Effective Deg.  Coverage    Expanded"),
                             28, outExtra - outExtra / 2),
                     24, outExtra / 2));
    text.Add(Widened(QString(35, u' ') +
                         QStringLiteral("uncertainty        of freedom      Factor    uncertainty"),
                     22, outExtra));
    text.Add(QString(92 + outExtra, u'_'));

    auto decade = [](double v) {
        return v != 0 && std::isfinite(v) ? int(std::floor(std::log10(std::fabs(v)))) : 0;
    };
    const int d = decade(s.GUM_U);
    auto roundAt = [](double v, int digit) { return RoundTo(v, std::clamp(digit, -20, 20)); };
    TRow row;
    row.Name(out.Nombre, 8, StrongCell(out.Nombre));
    // The GUM estimate is the model at the input estimates, not the Monte Carlo mean.
    const QString value = FormatResult(QStringLiteral("GUMresult"), s.GUM_Resultado, s.GUM_U);
    row.Cell(value, 13, StrongCell(value));
    if (out.unidades.isEmpty())
        row.Cell(QStringLiteral("--"), outUnitWidth,
                 CellOpen() + QStringLiteral("<strong>---</strong></div></td>"));
    else
        row.Cell(out.unidades, outUnitWidth, StrongCell(out.unidades));
    // Rounded by its own decade: U often lies one decade higher.
    const int dc = decade(s.GUM_ucomb);
    const QString ucomb =
        s.GUM_ucomb > 1000 || s.GUM_ucomb < 0.1
            ? FormatFloat(QStringLiteral("0.0######e-0"), roundAt(s.GUM_ucomb, dc - 1))
            : FormatFloat(QStringLiteral("####0.0####"), roundAt(s.GUM_ucomb, dc - 4));
    row.Cell(ucomb, 20, StrongCell(ucomb));
    QString dof;
    if (s.GUM_gl_ef >= 100000) {
        dof = kInfinity;
        row.Cell(dof, 18, InfinityCell());
    } else {
        dof = FormatFloat(s.GUM_gl_ef > 10 ? QStringLiteral("#####0") : QStringLiteral("0.0"),
                          s.GUM_gl_ef);
        row.Cell(dof, 18, StrongCell(dof));
    }
    const QString k = FormatFloat(s.GUM_k < 2    ? QStringLiteral("0.00")
                                  : s.GUM_k < 10 ? QStringLiteral("0.0")
                                                 : QStringLiteral("###0"),
                                  s.GUM_k);
    row.Cell(k, 12, StrongCell(k));
    const QString expanded =
        s.GUM_U > 1000 || s.GUM_U < 0.01
            ? FormatFloat(QStringLiteral("0.0e-0"), s.GUM_U)
            : FormatFloat(QStringLiteral("#####0.####"), roundAt(s.GUM_U, d - 1));
    row.Cell(expanded, 12, StrongCell(expanded));
    text.Add(row.Line());
    page.insert(QStringLiteral("lineasbudget2"), JoinPageLines(row.PageLines()));

    // The GUM result lines of the page.
    const double lo = s.GUM_Resultado - s.GUM_U, hi = s.GUM_Resultado + s.GUM_U;
    const QString limitPattern =
        lo > 100000 || lo < 1e-5 ? QStringLiteral("0.0000e-0") : QStringLiteral("#####0.0#####");
    coverageIntervalLabel += FormatResolved(limitPattern, lo, s.GUM_ucomb) + QStringLiteral(" , ") +
                             FormatResolved(limitPattern, hi, s.GUM_ucomb) + QStringLiteral(" ]");
    page.insert(QStringLiteral("GUM_Coverage"), HtmlEscape(coverageIntervalLabel));
    page.insert(QStringLiteral("GUM_Value"), HtmlEscape(Msg(78) + QStringLiteral(" = ") + value));
    page.insert(QStringLiteral("ui"), HtmlEscape(Msg(79) + QStringLiteral(" = ") + ucomb));
    page.insert(QStringLiteral("EffDf"), HtmlEscape(Msg(80) + QStringLiteral(" = ") + dof));
    page.insert(QStringLiteral("CoverageF"), HtmlEscape(Msg(81) + QStringLiteral(" = ") + k));
    static const char* const prefixes[] = {"68,27", "90", "95", "95,45", "99", "99,73"};
    QString classic;
    if (window.ProbabilityIndex >= 0 && window.ProbabilityIndex <= 5)
        classic = QStringLiteral("Results: U<sub>%1</sub> = ")
                      .arg(QLatin1String(prefixes[window.ProbabilityIndex]));
    if (out.unidades.isEmpty())
        classic += HtmlEscape(value) + QStringLiteral(" &plusmn; ") + HtmlEscape(expanded);
    else
        classic += u'(' + HtmlEscape(value) + QStringLiteral(" &plusmn; ") + HtmlEscape(expanded) +
                   QStringLiteral(") ") + HtmlEscape(out.unidades);
    page.insert(QStringLiteral("ClassicGUM"), classic);
}
