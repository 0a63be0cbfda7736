#pragma once
// The boxes of whole numbers (trials, readings, observations, replicates) take a typed number
// exactly as typed or refuse it; never another number.

#include <QString>

// The refusal of `typed` by the box captioned `box` (taking `low` to `high`), which keeps `kept`.
QString CountRefusal(const QString& box, const QString& typed, int low, int high, int kept);
