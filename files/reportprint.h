#pragma once
// What printing the report needs besides a printer: the page rectangle of the text from the
// printer's metrics and margins in inches, and the document's title.

#include <QString>

struct Project;
class Prompts;

inline const QString kPrinterFailed = QStringLiteral("The printer could not start the job.");

// The printer's metrics in its own pixels.
struct TPrinterMetrics {
    int DpiX = 0, DpiY = 0;       // pixels per inch across and down
    int OffsetX = 0, OffsetY = 0; // distance of the printable area from the paper's edge
    int PageWidth = 0, PageHeight = 0;
};

// In printer pixels from the printable area's origin; right and bottom are edges, not the last
// pixel inside.
struct TPageRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TPageRect&) const = default;
};

// left = round(mLeft * dpiX) - offsetX, top = round(mTop * dpiY) - offsetY,
// right = width - round(mRight * dpiX) - offsetX,
// bottom = height - round(mBottom * dpiY) - offsetY, rounded ties to even. Margins that leave no
// room give the whole page instead, so the text can always be laid out.
TPageRect RichEditPageRect(const TPrinterMetrics& printer, long double mLeft, long double mRight,
                           long double mTop, long double mBottom);

// The name of the print job: the project title followed by " Velmora Simulation report".
QString ReportDocumentTitle(const QString& projectTitle);

// Whether a completed run of the model shown has a report to print; otherwise the report
// button's "run the simulation first" answer is shown.
bool PrintAvailable(const Project& project, Prompts& prompts);

// Whether the last run named its report page; otherwise says why there is none: the page could
// not be written (where, and why) after a run whose counter failed, else "run the simulation
// first".
bool ReportPageNamed(const Project& project, Prompts& prompts);
