#include "calibration/curvecommands.h"

#include "platform/errors.h"
#include "texts/messagetable.h"

#include <QFileInfo>

namespace {
constexpr int kSlotTheFile = 22, kSlotAlreadyExists = 23;
}

QString WithCurveExtension(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".vcv") : path;
}

bool SaveCurveCommand(const TCalibrationGrid& grid, Prompts& prompts) {
    const QString chosen = prompts.SaveFileName(QString(), kCurveFileFilter, QString());
    if (chosen.isEmpty()) return false;
    const QString path = WithCurveExtension(chosen);
    if (QFileInfo::exists(path)) {
        const QString question = Msg(kSlotTheFile) + u' ' + path + u' ' + Msg(kSlotAlreadyExists);
        if (prompts.Ask(question) != TAnswer::Yes) return false;
    }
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
