#pragma once
// The files of the report page: the running number kept in "velmora_result_counter.ini" in the
// product folder and advanced once per run, the names it gives, and the page file itself.

#include <QByteArray>
#include <QString>

// The report button's answer while no run has named a page.
inline const QString kNoReportPage =
    QStringLiteral("There is no report to show: run the simulation first.");

// The report button's answer after a run whose page could not be named: the folder, then why.
inline const QString kReportPageNotWritten =
    QStringLiteral("The report page of this run could not be written in \"%1\": %2");

// Another copy of the program held the counter for longer than it ever needs to.
inline const QString kReportCounterBusy =
    QStringLiteral("The report counter \"%1\" is in use by another copy of the program.");

struct TReportNames {
    QString Id;       // at least six digits, zero-padded
    QString PagePath; // folder + "Report" + id + ".html"
    QString ChartPath;
    QString ChartName; // "Chart" + id + ".jpg"
};

// Advances the counter in `folder` (ending with a separator) and gives the page names; copies of
// the program running at once are each given ids of their own. A first
// line that is not a plain whole number in the 32-bit range starts again at 0. The id is the
// first from there whose page does not exist yet, so a counter that was reset never names an
// older run's page; the file keeps the id given. Returns false with `error` set when the counter
// file cannot be read or written.
bool AdvanceReportCounter(const QString& folder, TReportNames& names, QString& error);

// Writes the run's chart picture, then its page (WriteReportPage), under the names given: the
// chart first, so a page on disk always has its picture. Returns false with `error` naming the
// file that could not be written.
bool WriteReportFiles(const TReportNames& names, const QString& htmlText,
                      const QByteArray& chartPicture, QString& error);

// Writes the page text split at its line breaks, every line followed by CR LF, in UTF-8 with a
// byte-order mark; atomic. Returns false with `error` set when it cannot be written.
bool WriteReportPage(const QString& path, const QString& htmlText, QString& error);
