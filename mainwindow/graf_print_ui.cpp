// The report page in the browser and printing: the report button and the small print button of
// the results step, the print icon of the top bar, and the hint line over the report and export
// buttons.
#include "controls/ashyperbtn.h"
#include "controls/transedit.h"
#include "files/reportcounter.h"
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/pictures_ui.h"
#include "mainwindow/printdialog_ui.h"
#include "mainwindow/reportprint_ui.h"
#include "mainwindow/shellopen_ui.h"
#include "platform/errors.h"
#include "texts/messagetable.h"

#include <QChartView>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QTextEdit>
#include <QUrl>

namespace {
constexpr int kButtonSize = 36;
constexpr int kButtonTop = 536;
// The hint line's text besides a message slot: the print icon's hint, which the small print
// button shares as it runs the same command.
constexpr int kPrintIconHint = -2;

TAsHyperBtn* MakeIconButton(QWidget* parent, const char* name, const QString& picture, int left) {
    return MakeBitmapButton(parent, name, picture + u'_',
                            QRect(left, kButtonTop, kButtonSize, kButtonSize));
}
} // namespace

void TGraf::CreateReportButtons() {
    boton_printresult =
        MakeIconButton(Panel_step5, "boton_printresult", QStringLiteral("btn_report"), 703);
    AsHyperBtn42 =
        MakeIconButton(Panel_step5, "AsHyperBtn42", QStringLiteral("btn_printsmall"), 745);
    connect(boton_printresult, &TAsHyperBtn::OnClick, this,
            [this](QObject* sender) { boton_printresultClick(sender); });
    connect(boton_printresult, &TAsHyperBtn::OnMouseMove, this,
            [this](QObject* sender, Qt::KeyboardModifiers shift, int x, int y) {
                boton_printresultMouseMove(sender, shift, x, y);
            });
    connect(AsHyperBtn42, &TAsHyperBtn::OnClick, this,
            [this](QObject* sender) { Imprimir1Click(sender); });
    // In the row of the buttons with hints: its own hint replaces theirs.
    connect(AsHyperBtn42, &TAsHyperBtn::OnMouseMove, this,
            [this](QObject* sender, Qt::KeyboardModifiers shift, int x, int y) {
                boton_printresultMouseMove(sender, shift, x, y);
            });
    HookClick(iconprint, [this] { Imprimir1Click(iconprint); });
}

void TGraf::boton_printresultClick(QObject*) {
    if (!ReportPageNamed(project, prompts())) return;
    const QString page = project.ReportHtmlPath;
    const QString chart = project.ReportChartPath;
    // Written once per run.
    if (!QFileInfo::exists(page)) {
        const std::optional<QByteArray> picture =
            WidgetPictureBytes(Chart1, QByteArrayLiteral("jpeg"));
        if (!picture) {
            prompts().ShowMessage(TMessageKind::Error, CannotCreateFileText(chart));
            return;
        }
        TReportNames names;
        names.PagePath = page;
        names.ChartPath = chart;
        QString error;
        if (!WriteReportFiles(names, project.ReportHtmlText, *picture, error)) {
            prompts().ShowMessage(TMessageKind::Error, error);
            return;
        }
    }
    // Without a program that shows pages the report is still there: its path is shown.
    ShellOpen(QUrl::fromLocalFile(page), this, [this, page] {
        prompts().ShowMessage(TMessageKind::Information,
                              PageNotShownText(QStringLiteral("report page"), page));
    });
}

void TGraf::boton_printresultMouseMove(QObject* sender, Qt::KeyboardModifiers, int, int) {
    // The export buttons share this handler; they are found by name.
    const QString name = sender ? sender->objectName() : QString();
    int slot = -1;
    if (sender == boton_printresult)
        slot = kSlotHintReport;
    else if (name == QLatin1String("Boton_csv"))
        slot = kSlotHintCsv;
    else if (name == QLatin1String("boton_jpg"))
        slot = kSlotHintJpg;
    else if (name == QLatin1String("boton_xls"))
        slot = kSlotHintXls;
    else if (sender == AsHyperBtn42)
        slot = kPrintIconHint;
    hintLineSlot = slot;
    // A button without a hint of its own (the copy button: no language names it) shows none,
    // rather than another button's.
    if (slot == -1) {
        LabelHintGuardar->hide();
        return;
    }
    TranslateHintLine();
    LabelHintGuardar->show();
}

void TGraf::TranslateHintLine() {
    if (hintLineSlot == kPrintIconHint)
        LabelHintGuardar->setText(iconprint->toolTip());
    else if (hintLineSlot >= 0)
        LabelHintGuardar->setText(Msg(hintLineSlot));
}

void TGraf::SetRichEditMargins(long double mLeft, long double mRight, long double mTop,
                               long double mBottom, const QPrinter& printer) {
    RichEdit1PageRect = RichEditPageRect(PrinterMetrics(printer), mLeft, mRight, mTop, mBottom);
}

void TGraf::Imprimir1Click(QObject*) {
    if (!PrintAvailable(project, prompts())) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!ExecPrintDialog(printer, this)) return;
    SetRichEditMargins(1, 1, 2, 1, printer);
    printer.setDocName(ReportDocumentTitle(Edit1->text()));
    const QString file = printer.outputFileName();
    // A PDF file is made in memory and written in one atomic step, never page by page over an
    // old file.
    const bool printed =
        printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()
            ? PrintReportToPdf(printer, file, *RichEdit1->document(), RichEdit1PageRect, Chart1)
            : PrintReport(printer, *RichEdit1->document(), RichEdit1PageRect, Chart1);
    if (printed) return;
    prompts().ShowMessage(TMessageKind::Error,
                          file.isEmpty() ? kPrinterFailed : CannotCreateFileText(file));
}
