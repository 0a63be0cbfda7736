// Readings text as pasted or read from a model file: split into fields and turned into values in
// every reading mode. Bad text may only raise the system's own errors.

#include "fuzzcheck.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "projectedits/readingstext.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = DecodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList lines = SplitLines(text);
    for (const QString& line : lines) {
        const QStringList fields = SplitReadingFields(line);
        // Quoted fields may be empty or hold separators; a line without quotes may not.
        if (line.contains(QLatin1Char('"'))) continue;
        QString joined;
        for (const QString& field : fields) {
            FUZZ_CHECK(!field.isEmpty(), "a split gives no empty field");
            for (QChar c : field)
                FUZZ_CHECK(c.unicode() > ' ', "an unquoted field holds no separator");
            joined += field;
        }
        QString kept;
        for (QChar c : line)
            if (c.unicode() > ' ') kept += c;
        FUZZ_CHECK(joined == kept, "splitting drops nothing but separators");
    }
    for (int mode = 0; mode < ReadingMode::Count; ++mode) {
        try {
            ReadingValues(lines, int(lines.size()) - 1, mode);
        } catch (const VelmoraError&) {
        }
    }
    return 0;
}
