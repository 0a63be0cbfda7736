#pragma once
// Unit names as the unit editor stores them: common spellings of micro-units become their
// symbol, and the powers of the usual length and time units get raised digits.

#include "engine/project.h"

#include <QString>
#include <QStringList>

// The whole text, when it is a known micro-unit word (letter case of A-Z ignored), becomes
// "µl", "µm" or "µg"; otherwise "ft2", "in2", "m2", "s2", "ft3", "m3", "in3" and "yd3" are
// replaced wherever they occur (letter case exact), in that order.
QString NormalizeUnit(const QString& text);

struct TUnitList {
    QStringList names;
    QString fault; // why a file that is there could not be read; empty when none
};

// The names of the unit list file, one a line, decoded by byte-order mark. A missing file gives
// no names and no fault; one that is there but cannot be read gives no names and says so.
TUnitList LoadUnitList(const QString& path);

// The symbol table's unit and description cells of quantity `index` edited: both go into its
// record (an index without a record stores nothing).
void StoreSymbolTexts(Project& project, int index, const QString& unit, const QString& description);

// The unit editor left over quantity `index`: the normalised text, which the window writes
// into the symbol table's and the quantity grid's unit cells; the record gets it at once, so
// a run uses it.
QString StoreUnit(Project& project, int index, const QString& typed);
