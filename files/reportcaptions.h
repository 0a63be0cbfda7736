#pragma once
// What the report reads from the main window, for a report made without one: the captions the
// window's components get from a language, and the texts an opened model puts into the window.

#include "engine/resulttexts.h"
#include "files/modelopen.h"
#include "files/reportinputs.h"
#include "texts/captiontable.h"

#include <QStringList>

// The items of the coverage-probability list; no language changes them.
QStringList CoverageProbabilityItems();

// Column 0 of the statistics table: each statistic's name and a blank.
void SetStatisticsCaptions(const TCaptionList& captions, TTextGrid& statistics);

// The window's texts after `opened` was shown in it with the language `captions` applied and
// `project` was brought to where it stands (a curve connected, say): title, description, model,
// trials, probability, the grids' columns below their headings (each quantity's kind as its
// record holds it now), the correlation tick and the captions the report prints.
TReportWindowTexts ReportWindowTextsOf(const TCaptionList& captions, const TOpenResult& opened,
                                       const Project& project);
