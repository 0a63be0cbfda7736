#pragma once
// The running number of the report pages, kept in "velmora_result_counter.ini" in the product
// folder and advanced once per run.

#include <QString>

struct TReportNames {
    QString Id;       // at least six digits, zero-padded
    QString PagePath; // folder + "Report" + id + ".html"
    QString ChartPath;
    QString ChartName; // "Chart" + id + ".jpg"
};

// Advances the counter in `folder` (ending with a separator) and gives the page names. A first
// line that is not a plain whole number in the 32-bit range starts again at 0. Returns false
// with `error` set when the counter file cannot be written.
bool AdvanceReportCounter(const QString& folder, TReportNames& names, QString& error);
