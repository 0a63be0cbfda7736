#pragma once
// Shared pieces of the report pass: the line builder with its current attributes and the
// placeholder values collected for the page.

#include "files/reporttext.h"

#include <QHash>

class TReportBuilder {
public:
    bool bold = false, italic = false, mono = false;
    int size = 0;

    void Clear() { lines_.clear(); }
    void Add(const QString& text) { lines_.push_back({text, bold, italic, size, mono}); }
    const TReportText& Lines() const { return lines_; }

private:
    TReportText lines_;
};

// The longest text a report's table pads other rows to. A longer one (a name of a million
// characters) is printed whole and unpadded, so it lengthens its own line only.
constexpr qsizetype kWidestPaddedText = 255;

// Placeholder name (without percent signs) -> its text, ready for the page.
using TPlaceholders = QHash<QString, QString>;

QString UpperTitle(const TReportWindowTexts& window);
// Page lines joined, each followed by CR LF.
QString JoinPageLines(const QStringList& lines);

void BuildGumText(const Project& project, const TReportWindowTexts& window, TReportBuilder& text,
                  TPlaceholders& page, QString& coverageIntervalLabel);
void BuildMcmText(const Project& project, const TResultTexts& results,
                  const TReportWindowTexts& window, TReportBuilder& text, TPlaceholders& page);

// Replaces every known placeholder of the template in one pass; inserted texts are not read again.
QString FillTemplate(const QString& reportTemplate, const TPlaceholders& values);
