#pragma once
// What a distribution page's check gives back (the record it defines, or its messages), and
// the message compositions the pages share. Both the page rules and the experimental page
// build on these.

#include "engine/types.h"
#include "platform/prompts.h"
#include "projectedits/pageentries.h"

#include <QString>
#include <vector>

// The fitted calibration curve as the regression page and its draws read it.
struct TCurveStatistics {
    bool connected = false; // the curve is connected to the project
    double CurveB0 = 0.0, CurveB1 = 0.0;
    double CurveB0StdDev = 0.0, CurveB1StdDev = 0.0;
    double CurveB0StdError = 0.0, CurveB1StdError = 0.0;
    double CurveResidualSd = 0.0;
};

struct TPageMessage {
    TMessageKind kind = TMessageKind::Error;
    QString text;
    // The entry the message is about, where it names one: the keyboard goes back there.
    TPageEntry entry = nullptr;
};

enum class TPageStatus {
    Accepted,   // record holds the new definition
    Incomplete, // a required entry is empty: nothing stored, no message of the page's own
    Rejected,   // an entry breaks a rule: its message, nothing stored
};

struct TPageResult {
    TPageStatus status = TPageStatus::Incomplete;
    // Shown in this order, also before an accepted page (the normal page's warnings).
    std::vector<TPageMessage> messages;
    // The whole new record (the fields a page does not name are the current record's),
    // with Distribucion and Inicializado set; for the experimental kind stddev too.
    TParameter record;
};

// A pooled deviation without its degrees of freedom, on every page that can pool.
inline const QString kNoPooledDf = QStringLiteral(
    "the degrees of freedom of the pooled standard deviation are missing; enter them on the page "
    "of this quantity");

// Message compositions of the pages: the entry's text, a blank and kSlotNotReal ("is not a
// Real number") or kSlotNotInteger ("is not an Integer").
QString NotRealMessage(const QString& entryText);
QString NotIntegerMessage(const QString& entryText);
// The fixed (never translated) composition of the log-normal and experimental pages.
QString NotRealSpanishMessage(const QString& entryText);
// The refusal of a degrees-of-freedom or reliability entry that is no whole number, the same on
// leaving the entry and on Apply: the option's caption (message slot `optionSlot`), ": ", the
// text in single quotes, a blank and message slot 14 ("is not an Integer").
QString OptionNotIntegerMessage(int optionSlot, const QString& entryText);
// A magnitude (standard deviation, half-width) below 0: the text of message `slot` naming
// it, and " < 0 !!!".
QString NegativeMessage(int slot);
