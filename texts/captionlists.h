#pragma once
// Lists the windows refill from the captions whenever a language is applied.

#include "texts/captioncompositions.h"

#include <QStringList>

// The distribution list of the input step, index = distribution code 0..19: its items as
// pieces (what the window's language row writes) and composed.
const std::vector<TCaptionPiece>& DistributionListPieces();
QStringList DistributionListItems(const TCaptionList& captions);
// The uncertainty-kind lists of the calibration tool, index 0..4.
const std::vector<TCaptionPiece>& UncertaintyKindPieces();
QStringList UncertaintyKindItems(const TCaptionList& captions);
// The language modules shipped in the modules folder, in the order of the selector.
const QStringList& ShippedModuleNames();
