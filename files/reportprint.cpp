/*
 * Works out where the report text sits on the printed page and what the print job is called, and
 * checks two conditions before a report can be printed. RichEditPageRect turns each margin into
 * printer pixels with Inches, then moves the result into the printable area's coordinates. If a
 * margin cannot be converted, the margins overlap, or the rectangle grows too large, it gives the
 * whole page instead. PrintAvailable and ReportPageNamed return false only after showing a message
 * through prompts.
 */
#include "files/reportprint.h"

#include "engine/project.h"
#include "files/reportcounter.h"
#include "platform/mathutil.h"
#include "platform/prompts.h"

#include <cmath>
#include <cstdlib>

namespace {
// Limits every pixel value so that the final conversion to int cannot overflow.
constexpr long double kMaxPixels = 1e8L;

// Margins of absurd size or not finite count as leaving no room.
bool Inches(long double margin, int dpi, long long& pixels) {
    const long double v = margin * dpi;
    if (!std::isfinite(v) || std::fabs(v) > kMaxPixels) return false;
    // For example, a 0.5 inch margin at 600 dpi gives 300 pixels.
    pixels = Round(v);
    return true;
}
} // namespace

TPageRect RichEditPageRect(const TPrinterMetrics& printer, long double mLeft, long double mRight,
                           long double mTop, long double mBottom) {
    const TPageRect whole{0, 0, printer.PageWidth, printer.PageHeight};
    long long left, right, top, bottom;
    if (!Inches(mLeft, printer.DpiX, left) || !Inches(mRight, printer.DpiX, right) ||
        !Inches(mTop, printer.DpiY, top) || !Inches(mBottom, printer.DpiY, bottom))
        return whole;
    left -= printer.OffsetX;
    top -= printer.OffsetY;
    // For example, a 5100-pixel page with a 300-pixel right margin and an offset of 100 gives a
    // right edge of 4700.
    right = printer.PageWidth - right - printer.OffsetX;
    bottom = printer.PageHeight - bottom - printer.OffsetY;
    // An empty or inverted rectangle would leave no room for the text.
    if (right <= left || bottom <= top) return whole;
    // Subtracting the offsets can push a value past the bound that Inches checked, so all four
    // edges are checked again before the casts.
    for (long long v : {left, top, right, bottom})
        if (std::abs(v) > kMaxPixels) return whole;
    return TPageRect{int(left), int(top), int(right), int(bottom)};
}

QString ReportDocumentTitle(const QString& projectTitle) {
    return projectTitle + QStringLiteral(" Velmora Simulation report");
}

bool PrintAvailable(const Project& project, Prompts& prompts) {
    // A report needs results, and no simulation may be running.
    if (project.ResultsAvailableFlag && !project.SimulationRunning) return true;
    prompts.ShowMessage(TMessageKind::Information, kNoReportPage);
    return false;
}

bool ReportPageNamed(const Project& project, Prompts& prompts) {
    if (!project.ReportHtmlPath.isEmpty() && !project.ReportChartPath.isEmpty()) return true;
    // Without a recorded fault, the page is simply missing, so the reader is told to run the
    // simulation first; otherwise the fault is shown as an error.
    if (project.ReportPageFault.isEmpty())
        prompts.ShowMessage(TMessageKind::Information, kNoReportPage);
    else
        prompts.ShowMessage(TMessageKind::Error, project.ReportPageFault);
    return false;
}
