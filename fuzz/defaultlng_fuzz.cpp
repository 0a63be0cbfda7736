// Bytes as "default.lng" (and as "language.dat"): the reader refuses damaged data without
// allocating beyond what the bytes could hold, what it accepts writes back to the same bytes,
// and a start over any such file leaves one the next start reads without writing again.

#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "fuzzprompts.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "texts/applylanguage.h"
#include "texts/captiontable.h"
#include "texts/defaultlanguage.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QString product = FuzzPath(QStringLiteral("product"));
    QDir().mkpath(product);
    SetProductFolderOverride(product);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    const std::optional<TLanguageArray> pairs = DecodeDefaultLanguage(bytes);
    if (pairs) {
        const QByteArray written = EncodeDefaultLanguage(*pairs);
        FUZZ_CHECK(bytes.startsWith(written), "accepted pairs write back to the bytes read");
        FUZZ_CHECK(DecodeDefaultLanguage(written) == pairs, "read, write, read is unchanged");
    }

    // The info record: any bytes are read as far as they go.
    const TLanguageInfo info = DecodeLanguageInfo(bytes);
    const QByteArray record = EncodeLanguageInfo(info);
    FUZZ_CHECK(record.size() == kLanguageInfoSize, "the info record has its fixed size");

    // Two starts: the first settles the file, the second reads the same texts and writes nothing.
    const QString path = DefaultLanguagePath();
    WriteFuzzFile(QStringLiteral("product/default.lng"), bytes);
    FUZZ_CHECK(path == FuzzPath(QStringLiteral("product/default.lng")), "the file is where read");
    QFile::remove(LanguageInfoPath());
    try {
        TFuzzPrompts prompts(TAnswer::No);
        const std::optional<TCaptionList> first = ApplyLanguageTexts(QStringLiteral("default"), prompts);
        FUZZ_CHECK(first.has_value(), "the installed default is always applied");
        FUZZ_CHECK(first->Count() >= kCaptionCount, "the installed default gives every caption");
        if (pairs)
            for (qsizetype i = 0; i < pairs->size(); ++i)
                FUZZ_CHECK(first->Pairs()[i].txt == (*pairs)[i].txt, "stored texts are shown");
        const QByteArray settled = ReadFuzzFile(path);
        const std::optional<TCaptionList> second =
            ApplyLanguageTexts(QStringLiteral("default"), prompts);
        FUZZ_CHECK(second.has_value() && second->Pairs() == first->Pairs(),
                   "the next start shows the same texts");
        FUZZ_CHECK(ReadFuzzFile(path) == settled, "the next start writes nothing");
        FUZZ_CHECK(prompts.shown.isEmpty(), "a start over a damaged file reports nothing");
    } catch (const VelmoraError&) {
    }
    return 0;
}
