#pragma once
// The model editor's rules that need no widget: the function palette's buttons and what they
// insert, the scroll bars the model box needs.

#include <QString>
#include <array>
#include <cstddef>
#include <span>

// One function of the palette: its button's caption, the model function it inserts, and whether
// it is one of the calibration-curve functions (refused while no curve is connected).
struct TPaletteFunction {
    const char* caption;
    const char* name;
    bool curve;
};

inline constexpr std::size_t kPaletteFunctionCount = 27;

// The functions in the order the palette shows them: the 23 plain ones (abs .. acoth), then the
// four calibration-curve functions.
std::span<const TPaletteFunction> PaletteFunctions();

// The text that replaces the model box's selection: "PI" for PI, otherwise the name applied to
// the selection ("SQRT(x+1)", "LN()").
QString PaletteInsertion(const QString& name, const QString& selection);

// The model box is 723 pixels wide without word wrap; a line wider than this needs the
// horizontal bar.
inline constexpr int kModelBoxTextWidth = 716;
// From this many lines on the vertical bar is shown; a horizontal bar takes one line's room.
inline constexpr int kModelBoxVisibleLines = 6;

struct TScrollBars {
    bool vertical = false;
    bool horizontal = false;
    bool operator==(const TScrollBars&) const = default;
};

// The bars for a box of `lineCount` lines whose widest line is `widestLine` pixels wide, where a
// bar is `barExtent` pixels thick: one bar shown can make the other needed.
TScrollBars ModelScrollBars(int lineCount, int widestLine, int barExtent);
