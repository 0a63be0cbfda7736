// Bytes as a curve file: read from disk and in memory, taken over by a grid, saved and read
// again. What is accepted survives the grid and the save unchanged.

#include "calibration/curvefile.h"
#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "platform/errors.h"
#include "platform/textfile.h"

#include <cstdint>
#include <cstdio>

namespace {

// Two parses count as the same when their observation count, both kinds and every row match.
bool SameData(const TCurveFileData& a, const TCurveFileData& b)
{
    return a.Observations == b.Observations && a.KindX == b.KindX && a.KindY == b.KindY &&
           a.Rows == b.Rows;
}

} // namespace

// Feeds the bytes to the curve-file reader in two ways, from memory and from disk, and requires
// both to agree. It then checks that any accepted data survives being put into a grid, written out
// as lines, saved and read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QString path = WriteFuzzFile(QStringLiteral("curve.vcv"), bytes);

    std::optional<TCurveFileData> parsed;
    try {
        // A refused text throws, which leaves the optional empty.
        parsed = ParseCurveFile(SplitLines(DecodeText(bytes)));
    } catch (const VelmoraError&) {
    }
    std::optional<TCurveFileData> read;
    try {
        read = ReadCurveFile(path);
    } catch (const VelmoraError&) {
    }
    // The file reader and the text parser must either both accept the input or both refuse it.
    FUZZ_CHECK(parsed.has_value() == read.has_value(), "the file and its text are judged alike");
    if (!parsed) return 0;
    FUZZ_CHECK(SameData(*parsed, *read), "the file and its text give the same data");
    FUZZ_CHECK(int(parsed->Rows.size()) == parsed->Observations, "one row an observation");

    TCalibrationGrid grid;
    // Puts a stale cell in the grid, so the checks below run on a grid that held earlier contents.
    grid.Rows[0][0] = QStringLiteral("left over");
    ApplyCurveFile(grid, *parsed);
    const QStringList lines = CurveFileLines(grid);
    // For example, two observations must give 3 + 4·2 = 11 lines.
    FUZZ_CHECK(lines.size() == 3 + 4 * parsed->Observations, "3 + 4n lines");
    try {
        FUZZ_CHECK(SameData(ParseCurveFile(lines), *parsed), "the grid's lines give the data back");
        const QString saved = FuzzPath(QStringLiteral("saved.vcv"));
        SaveCurveFile(saved, grid);
        FUZZ_CHECK(SameData(ReadCurveFile(saved), *parsed), "a saved grid reads back unchanged");
    } catch (const VelmoraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Text()));
        FUZZ_CHECK(false, "the grid's own file is accepted");
    }
    return 0;
}
