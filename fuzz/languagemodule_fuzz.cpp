// Bytes as a language module: the check, the parse and the whole apply path the program takes,
// the missing-captions repair included. A repair may only add: every caption the module held
// keeps its text, and the repaired module holds all 185.

#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "fuzzprompts.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/textfile.h"
#include "texts/applylanguage.h"
#include "texts/captiontable.h"
#include "texts/defaultlanguage.h"
#include "texts/languagemodule.h"

#include <array>
#include <cstdint>

namespace {

// The text each caption shows: the first entry of its number, else the built-in text.
std::array<QString, kCaptionCount> ShownTexts(const TLanguageModule& module)
{
    std::array<QString, kCaptionCount> texts;
    std::array<bool, kCaptionCount> held{};
    for (const auto& [number, text] : module.entries)
        if (number >= 0 && number < kCaptionCount && !held[number]) {
            held[number] = true;
            texts[number] = text;
        }
    for (int i = 0; i < kCaptionCount; ++i)
        if (!held[i]) texts[i] = BuiltInCaption(i);
    return texts;
}

bool HoldsEveryCaption(const TLanguageModule& module)
{
    std::array<bool, kCaptionCount> held{};
    for (const auto& [number, text] : module.entries)
        if (number >= 0 && number < kCaptionCount) held[number] = true;
    for (bool h : held)
        if (!h) return false;
    return true;
}

} // namespace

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
    const QString path = WriteFuzzFile(QStringLiteral("module.vlg"), bytes);

    const TModuleLines loaded = LoadLanguageFile(path);
    const std::optional<QStringList> kept = CheckLanguageText(DecodeText(bytes));
    FUZZ_CHECK((loaded.status == TModuleStatus::Ok) == kept.has_value(),
               "the file is taken exactly when its text passes the check");
    if (!kept) return 0;
    FUZZ_CHECK(loaded.lines == *kept, "the file keeps the lines its text keeps");

    const QString defaultPath = DefaultLanguagePath();
    const std::optional<TLanguageModule> module = ParseLanguageModule(loaded.lines);
    if (!module) {
        // A key without number: refused before anything is written.
        const QByteArray installed = ReadFuzzFile(defaultPath);
        TFuzzPrompts prompts(TAnswer::Yes);
        try {
            FUZZ_CHECK(!ApplyLanguageTexts(path, prompts), "a module with a bad key is refused");
        } catch (const VelmoraError&) {
        }
        FUZZ_CHECK(ReadFuzzFile(defaultPath) == installed, "a refused module installs nothing");
        FUZZ_CHECK(ReadFuzzFile(path) == bytes, "a refused module is left as it was");
        return 0;
    }

    const std::array<QString, kCaptionCount> shown = ShownTexts(*module);
    TFuzzPrompts prompts(TAnswer::Yes);
    std::optional<TCaptionList> captions;
    try {
        captions = ApplyLanguageTexts(path, prompts);
    } catch (const VelmoraError&) {
        return 0;
    }
    FUZZ_CHECK(captions.has_value(), "a module that passes the check is applied");
    for (int i = 0; i < kCaptionCount; ++i)
        FUZZ_CHECK(captions->Text(i) == shown[i], "each caption shows the module's first text");

    const QByteArray after = ReadFuzzFile(path);
    const bool fixed = prompts.shown.contains(MissingTermsFixed());
    FUZZ_CHECK(fixed == (after != bytes), "the module changes exactly when it is reported fixed");
    if (module->entries.size() >= kCaptionCount) {
        FUZZ_CHECK(after == bytes, "a module with every caption is not touched");
        return 0;
    }
    if (!fixed) return 0;

    FUZZ_CHECK(after.startsWith(bytes), "a repair only appends");
    const TModuleRead reread = ReadLanguageModule(path);
    FUZZ_CHECK(reread.status == TModuleStatus::Ok, "a repaired module passes the check");
    const TLanguageModule& repaired = reread.module;
    FUZZ_CHECK(repaired.language == module->language && repaired.country == module->country &&
                   repaired.author == module->author,
               "a repair keeps the headers");
    FUZZ_CHECK(repaired.entries.mid(0, module->entries.size()) == module->entries,
               "a repair keeps every existing caption");
    FUZZ_CHECK(HoldsEveryCaption(repaired), "a repaired module holds all 185 captions");
    TCaptionList reapplied;
    for (const auto& [number, text] : repaired.entries)
        reapplied.Append(CaptionKey(number), text);
    FUZZ_CHECK(reapplied.Count() >= kCaptionCount, "a repaired module needs no completion");
    for (int i = 0; i < kCaptionCount; ++i)
        FUZZ_CHECK(reapplied.Text(i) == shown[i], "a repaired module shows the same texts");
    return 0;
}
