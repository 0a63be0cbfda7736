// Bytes as "default.lng" (and as "language.dat"): the reader refuses damaged data without
// allocating beyond what the bytes could hold, and what it accepts writes back to the same bytes.

#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "texts/captiontable.h"
#include "texts/defaultlanguage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    const std::optional<TLanguageArray> pairs = DecodeDefaultLanguage(bytes);
    const QString path = WriteFuzzFile(QStringLiteral("default.lng"), bytes);
    FUZZ_CHECK(ReadDefaultLanguage(path) == pairs, "the file reads as its bytes decode");
    if (pairs) {
        const QByteArray written = EncodeDefaultLanguage(*pairs);
        FUZZ_CHECK(bytes.startsWith(written), "accepted pairs write back to the bytes read");
        FUZZ_CHECK(DecodeDefaultLanguage(written) == pairs, "read, write, read is unchanged");
    }

    // The info record: any bytes are read as far as they go, into a record of the fixed size.
    const TLanguageInfo info = DecodeLanguageInfo(bytes);
    FUZZ_CHECK(EncodeLanguageInfo(info).size() == kLanguageInfoSize, "the info record has its size");
    return 0;
}
