#pragma once
// The conversions behind the advanced options of the normal and rectangular pages: the
// reliability R of a standard uncertainty (percent) and its degrees of freedom ν, linked by
// Δu/u = sqrt(2/ν)/2 = 1 - R/100. Every intermediate is held in single precision, as the
// entries have always shown it, so the table of values users know stays the same.
//
// The reliability entry keeps what is typed; only a text of digits that converts as a 32-bit
// integer is a reliability, and any other is refused when the entry is left.

#include <QString>

// The reliability entry for a degrees-of-freedom entry left by the user: R rounded (ties to
// even) in decimal, or the empty text for an empty entry or one below 1.
QString ReliabilityFromDf(const QString& dfText);

// The degrees-of-freedom entry for a reliability entry being typed: "1000000" (infinity)
// above 99 %, otherwise the integer part of ν; the empty text for an empty entry.
QString DfFromReliability(const QString& reliabilityText);

// The reliability entry when the user leaves it: a value above 100 becomes "100".
QString ClampReliability(const QString& reliabilityText);

// Whether a degrees-of-freedom entry's text is a whole number (or empty), as Apply takes it.
bool IsWholeNumberText(const QString& dfText);

// Whether the entry's text is a reliability: empty, or digits that convert as an integer.
bool IsReliabilityText(const QString& reliabilityText);
