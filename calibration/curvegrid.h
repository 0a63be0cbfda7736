#pragma once
// What the REGRESSION DATA step's grid shows and takes without the widget: the headings of the
// value and uncertainty columns by the kind chosen.

#include <QString>
#include <utility>

// Message slots of the headings of the value and the u column for an uncertainty kind; 0 means
// an empty heading.
std::pair<int, int> KindHeadingSlots(int kind);
