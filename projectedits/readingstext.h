#pragma once
// ReadingsText: the readings of an experimental input as text. Line 0 is the reading-mode
// tag, every further line one reading row whose cells are joined by TAB ("&" for an empty
// cell). The readings window writes it; the experimental kind turns it into values.

#include <QString>
#include <QStringList>
#include <vector>

// Reading modes, equal to ModeExp of the record.
namespace ReadingMode {
constexpr int Directa = 0, SX = 1, SXXS = 2, XS = 3, SXS = 4;
constexpr int Count = 5;
} // namespace ReadingMode

// The tag of a mode ("Directa", "SX", "SXXS", "X/S", "SXS"); the empty text outside 0..4.
QString ReadingModeTag(int mode);
// The mode of a tag, or -1 for a text that is no tag. The tags never change with the language.
int ReadingModeOfTag(const QString& tag);

// Fields of one line: separated by runs of TAB, blank or any other character below the blank
// (separators at the ends dropped); a field that starts with a double quote runs to its
// closing quote, a doubled quote inside standing for one. "&" stays "&".
QStringList SplitReadingFields(const QString& line);

// The value of one reading row in a mode: direct: the line as one number (a quoted field
// without its quotes); SX: X - S;
// SXXS: (Xa + Xb)/2 - (Sa + Sb)/2; X/S: X / S; SXS: X - (Sa + Sb)/2. A field that does not
// convert throws ConvertError; a zero S in mode X/S throws MathError (division by zero).
double ReadingValue(const QString& line, int mode);

// The values of reading rows 1 .. count of a ReadingsText (line 0, the tag, is not read).
// Throws as ReadingValue; a row missing from the text converts as the empty text.
std::vector<double> ReadingValues(const QStringList& lines, int count, int mode);
