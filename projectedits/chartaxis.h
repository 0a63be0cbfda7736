#pragma once
// The ticks and labels of the density chart's axes: steps of 1, 2, 4 or 5 times a power of ten,
// each label whole and with the digits its step needs, and no more ticks than the axis has
// room for.

#include <QString>
#include <QStringList>
#include <vector>

struct TAxisTick {
    double value;
    QString label;
};

// The room an axis gives its labels: its length and the size of one digit, in pixels.
struct TAxisRoom {
    double length = 0.0;
    double digitWidth = 6.0;
    double lineHeight = 13.0;
    bool horizontal = true;
};

// The ticks from `low` to `high` (both finite, low < high), in increasing order. Labels are
// fixed-point with as many decimals as the step needs, or scientific ("1.002e12") where that is
// at least two characters shorter; a tick at zero reads "0". The step grows until the labels fit the room without
// crowding. A range that is empty or not finite gives the single tick `low`.
std::vector<TAxisTick> AxisTicks(double low, double high, const TAxisRoom& room);
