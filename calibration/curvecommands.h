#pragma once
// The curve-file commands of the REGRESSION DATA step without the widgets: the file asked
// through Prompts, an existing file overwritten only when the user agrees, and every failure
// shown as a message. A file that fails its check is named with its line and changes nothing.

#include "calibration/curvefile.h"
#include "platform/prompts.h"

#include <optional>

inline const QString kCurveFileFilter = QStringLiteral("Velmora Curve Files (*.vcv)");

// A name without an extension gets ".vcv".
QString WithCurveExtension(const QString& path);

// Asks for a file name and saves the grid there. False when cancelled, refused or failed.
bool SaveCurveCommand(const TCalibrationGrid& grid, Prompts& prompts);

// Asks for a file and reads it whole; nothing when cancelled or when the file is refused (its
// reason shown).
std::optional<TCurveFileData> OpenCurveCommand(Prompts& prompts);
