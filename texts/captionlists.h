#pragma once
// Lists the windows refill from the captions whenever a language is applied.

#include "texts/captiontable.h"

#include <QStringList>

// The distribution list of the input step, index = distribution code 0..19.
QStringList DistributionListItems(const TCaptionList& captions);
// The uncertainty-kind lists of the calibration tool, index 0..4.
QStringList UncertaintyKindItems(const TCaptionList& captions);
// The language modules shipped in the modules folder, in the order of the selector.
const QStringList& ShippedModuleNames();
