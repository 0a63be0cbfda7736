// Bytes as the unit list: every name read is normalised, and normalising again changes nothing.

#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "platform/textfile.h"
#include "projectedits/units.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QStringList names = LoadUnitList(WriteFuzzFile(QStringLiteral("units.ini"), bytes)).names;
    FUZZ_CHECK(names == SplitLines(DecodeText(bytes)), "the list is the file's lines");
    for (const QString& name : names) {
        const QString unit = NormalizeUnit(name);
        FUZZ_CHECK(NormalizeUnit(unit) == unit, "normalising is idempotent");
    }
    return 0;
}
