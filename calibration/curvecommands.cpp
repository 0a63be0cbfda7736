/*
 * Runs the save and open commands for curve files. Each asks Prompts for a path and treats an
 * empty path as a cancel. A VelmoraError from the file layer becomes an error message and a false
 * or empty result, so it never escapes to the caller.
 */
#include "calibration/curvecommands.h"

#include "platform/errors.h"
#include "texts/savechoice.h"

#include <QFileInfo>

QString WithCurveExtension(const QString& path) {
    // For example "data" becomes "data.vcv", while "data.txt" keeps its own suffix.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".vcv") : path;
}

bool SaveCurveCommand(const TCalibrationGrid& grid, Prompts& prompts) {
    const QString path = ChooseSavePath(prompts, kCurveFileFilter, QString(), WithCurveExtension);
    if (path.isEmpty()) return false;
    try {
        SaveCurveFile(path, grid);
    } catch (const VelmoraError& e) {
        prompts.ShowMessage(TMessageKind::Error, e.Text());
        return false;
    }
    return true;
}

std::optional<TCurveFileData> OpenCurveCommand(Prompts& prompts) {
    const QString path = prompts.OpenFileName(QString(), kCurveFileFilter);
    if (path.isEmpty()) return std::nullopt;
    try {
        return ReadCurveFile(path);
    } catch (const VelmoraError& e) {
        prompts.ShowMessage(TMessageKind::Error, e.Text());
    }
    return std::nullopt;
}
