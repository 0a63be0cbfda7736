// The report pass after a run: the texts of the widgets handed to the core, the GUM and Monte
// Carlo texts rendered into the two views of the results step, and the page's file names.
#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "controls/transedit.h"
#include "files/reportcounter.h"
#include "files/reportcurve.h"
#include "files/reporttext.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/folders.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

namespace {
// The views' font is Arial 12 pixels high; the monospaced rows are Courier New. Liberation
// serves both with the same metrics.
const char* const kProportionalFamily = "Liberation Sans";
const char* const kMonospacedFamily = "Liberation Mono";
constexpr int kViewPixelSize = 12;

QTextCharFormat LineFormat(const TReportLine& line) {
    QTextCharFormat format;
    QFont font(QLatin1String(line.Mono ? kMonospacedFamily : kProportionalFamily));
    font.setPixelSize(kViewPixelSize + line.SizeStep);
    font.setBold(line.Bold);
    font.setItalic(line.Italic);
    font.setStyleHint(line.Mono ? QFont::Monospace : QFont::SansSerif);
    format.setFont(font);
    return format;
}

// The lines replace what the view held, each with its own attributes.
void RenderReport(QTextEdit* view, const TReportText& lines) {
    QTextDocument* document = view->document();
    document->clear();
    QTextCursor cursor(document);
    bool first = true;
    for (const TReportLine& line : lines) {
        const QTextCharFormat format = LineFormat(line);
        if (first)
            cursor.setBlockCharFormat(format);
        else
            cursor.insertBlock(QTextBlockFormat(), format);
        first = false;
        cursor.insertText(line.Text, format);
    }
    view->moveCursor(QTextCursor::Start);
}

QString TextOf(const QObject* component) {
    if (const auto* label = qobject_cast<const QLabel*>(component)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(component)) return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(component)) return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(component))
        return memo->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(component)) return rich->toPlainText();
    return QString();
}

QStringList GridColumn(const TStringGrid* grid, int col) {
    QStringList cells;
    if (grid)
        for (int row = 0; row < grid->RowCount(); ++row)
            cells << grid->Cells(col, row);
    return cells;
}

// The folder of the running program with its final separator, as the page's links need it: a
// file URL, so blanks, '#' or '%' in the folder's name keep the print icon found.
QString ExenamePath() {
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u'/')
        .toString(QUrl::FullyEncoded);
}

// What the component the caption table names for `caption` shows now.
QString ShownCaption(const TGraf& graf, const TCaptionComposition& caption) {
    const QString component = QLatin1String(caption.component);
    if (caption.holder == TCaptionHolder::ResultPanel) {
        const QString* text = TrashCaption(graf.Panel_with_trash, component);
        return text ? *text : QString();
    }
    // A distribution page shows its caption as its tab.
    for (int page = 0; page < graf.AsPagePanel1->count(); ++page)
        if (graf.AsPagePanel1->widget(page)->objectName() == component)
            return graf.AsPagePanel1->tabText(page);
    const QWidget* shown = graf.findChild<QWidget*>(component);
    return qobject_cast<const QLabel*>(shown) || qobject_cast<const QAbstractButton*>(shown)
               ? TextOf(shown)
               : QString();
}
} // namespace

TReportWindowTexts TGraf::ReportWindowTexts() const {
    TReportWindowTexts w;
    w.Title = Edit1->text();
    w.Description = TransMemo1->toPlainText();
    w.BudgetHeading = BudgetHeading;
    w.ModelText = ModelText();
    w.Trials = SpinEdit1->value();
    w.ProbabilityIndex = ComboBox1->currentIndex();
    w.ProbabilityText = ComboBox1->currentText();
    w.CorrelationChecked = CheckBoxCorrelation->isChecked();
    w.InputGridNames = GridColumn(AsStringGrid2, 0);
    w.InputGridUnits = GridColumn(AsStringGrid2, 1);
    w.InputGridDistributions = GridColumn(AsStringGrid2, 2);
    w.UnitGridDescriptions = GridColumn(StringGrid3, 2);

    // The captions the report prints, read from the components the caption table names, as
    // they show them now.
    for (const TCaptionComposition& c : CaptionCompositions())
        w.Captions.insert(c.name, ShownCaption(*this, c));
    if (project.CurveConnected)
        w.Curve = ReportCurveSummary(project.Curve, project.CalibrationModelOrder, OLS->toolTip(),
                                     ILS->toolTip(), TLS->toolTip());
    return w;
}

void TGraf::PrePrint() {
    // Until this pass has named the page, the report button has no page to open: never an
    // earlier run's.
    project.ReportHtmlPath.clear();
    project.ReportChartPath.clear();
    // The page names come from the report counter, which advances once per run.
    TReportNames names;
    QString counterError;
    const bool named = AdvanceReportCounter(ProductFolder(), names, counterError);
    const TReport report = BuildReport(project, Panel_with_trash, ReportWindowTexts(),
                                       project.ReportTemplate, names.ChartName, ExenamePath());
    RenderReport(RichEditGUM, report.Gum);
    RenderReport(RichEdit1, report.Mcm);
    Panel_with_trash.TransMemo2 = report.TransMemo2;
    Panel_with_trash.CoverageIntervalLabel = report.CoverageIntervalLabel;
    project.ReportHtmlText = report.HtmlText;
    if (named) {
        project.ReportHtmlPath = names.PagePath;
        project.ReportChartPath = names.ChartPath;
    } else {
        // The texts stand; there is no page for this run, and the report button says why.
        project.ReportPageFault = kReportPageNotWritten.arg(ProductFolder(), counterError);
        prompts().ShowMessage(TMessageKind::Error, counterError);
    }
}
