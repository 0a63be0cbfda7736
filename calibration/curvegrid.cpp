#include "calibration/curvegrid.h"

#include "calibration/curvefit.h"
#include "platform/textfile.h"
#include "platform/textutil.h"
#include "texts/messageslots.h"

std::pair<int, int> KindHeadingSlots(int kind) {
    switch (kind) {
    case UncertaintyKind::Normal:
        return {kSlotMean, kSlotStdDev};
    case UncertaintyKind::Rectangular:
    case UncertaintyKind::Triangular:
        return {kSlotMean, kSlotHalfWidth};
    case UncertaintyKind::Constant:
        return {kSlotValue, 0};
    default:
        return {0, 0};
    }
}

std::vector<TGridCellWrite> PastedGridCells(const QString& clipboard, int col, int row,
                                            int colCount, int rowCount) {
    const auto inside = [&](int c, int r) {
        return c >= 1 && r >= 1 && c < colCount && r < rowCount;
    };
    std::vector<TGridCellWrite> writes;
    if (inside(col, row)) writes.push_back({col, row, QString()});
    const QStringList lines = SplitLines(clipboard);
    for (int i = 0; i < lines.size() && row + i < rowCount; ++i) {
        const QStringList fields = lines[i].split(u'\t');
        for (int j = 0; j < fields.size(); ++j)
            if (inside(col + j, row + i))
                writes.push_back({col + j, row + i, Trim(fields[j])});
    }
    return writes;
}
