// The export buttons of the results step: the output values as CSV, the histogram, the chart
// image and the result figures on the clipboard, with their hints. The core builds the bytes
// and asks for the file; these handlers draw the chart image and fill the clipboard.
#include "controls/ashyperbtn.h"
#include "files/exports.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/pictures_ui.h"
#include "mainwindow/reportprint_ui.h"

#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr int kButtonSize = 36;
// A row left of the report and print buttons, at their height and spacing.
constexpr int kButtonsTop = 536;
constexpr int kButtonsLeft = 535;
constexpr int kButtonStep = 42;
const QString kClipboardHint = QStringLiteral("Copy results to the clipboard");

TAsHyperBtn* MakeExportButton(QWidget* parent, const char* name, const QString& picture, int slot) {
    auto* button = MakeBitmapButton(
        parent, name, QStringLiteral("btn_") + picture + u'_',
        QRect(kButtonsLeft + slot * kButtonStep, kButtonsTop, kButtonSize, kButtonSize));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

void TGraf::CreateExportButtons() {
    QWidget* step = Panel_step5;
    Boton_csv = MakeExportButton(step, "Boton_csv", QStringLiteral("csv"), 0);
    boton_xls = MakeExportButton(step, "boton_xls", QStringLiteral("xls"), 1);
    boton_jpg = MakeExportButton(step, "boton_jpg", QStringLiteral("jpg"), 2);
    AsHyperBtn13 = MakeExportButton(step, "AsHyperBtn13", QStringLiteral("clipboard"), 3);
    connect(Boton_csv, &TAsHyperBtn::OnClick, this, [this](QObject* s) { Boton_csvClick(s); });
    connect(boton_xls, &TAsHyperBtn::OnClick, this, [this](QObject* s) { boton_xlsClick(s); });
    connect(boton_jpg, &TAsHyperBtn::OnClick, this, [this](QObject* s) { boton_jpgClick(s); });
    connect(AsHyperBtn13, &TAsHyperBtn::OnClick, this,
            [this](QObject* s) { AsHyperBtn13Click(s); });
    // The copy button has no hint line of its own: moving onto it takes the others' away.
    for (TAsHyperBtn* button : {Boton_csv, boton_xls, boton_jpg, AsHyperBtn13})
        connect(button, &TAsHyperBtn::OnMouseMove, this,
                [this](QObject* sender, Qt::KeyboardModifiers shift, int x, int y) {
                    boton_printresultMouseMove(sender, shift, x, y);
                });
    AsHyperBtn13->setToolTip(kClipboardHint);
}

void TGraf::Boton_csvClick(QObject*) {
    if (!ExportsAvailable(project, TExportKind::Csv, prompts())) return;
    ExportToFile(TExportKind::Csv, prompts(), [this](const QString&) {
        return std::optional<QByteArray>(CsvExportBytes(project.SimulationResults));
    });
}

void TGraf::boton_xlsClick(QObject*) {
    if (!ExportsAvailable(project, TExportKind::Histogram, prompts())) return;
    ExportToFile(TExportKind::Histogram, prompts(), [this](const QString&) {
        return std::optional<QByteArray>(HistogramExportBytes(project.FrequencyTable));
    });
}

void TGraf::boton_jpgClick(QObject*) {
    if (!ExportsAvailable(project, TExportKind::ChartImage, prompts())) return;
    ExportToFile(TExportKind::ChartImage, prompts(), [this](const QString& path) {
        return WidgetPictureBytes(Chart1, ChartImageFormatOf(path));
    });
}

void TGraf::AsHyperBtn13Click(QObject*) {
    if (!ExportsAvailable(project, TExportKind::Clipboard, prompts())) return;
    QGuiApplication::clipboard()->setText(ClipboardExportText(Panel_with_trash));
}
