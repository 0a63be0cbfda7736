// Bytes as a language module: the check, the parse and the repair the program offers for a
// module that lacks captions. A repair may only add: every caption and header the module held
// keeps its text, and the repaired module holds all 185.

#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "platform/textfile.h"
#include "texts/captiontable.h"
#include "texts/languagemodule.h"

#include <algorithm>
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

int CaptionsHeld(const TLanguageModule& module)
{
    std::array<bool, kCaptionCount> held{};
    for (const auto& [number, text] : module.entries)
        if (number >= 0 && number < kCaptionCount) held[number] = true;
    return int(std::count(held.begin(), held.end(), true));
}

} // namespace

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
    const std::optional<TLanguageModule> module = ParseLanguageModule(loaded.lines);
    // A key without number refuses the module before anything is written.
    if (!module) return 0;
    // The program offers the repair when the module has fewer entries than captions.
    if (module->entries.size() >= kCaptionCount) return 0;

    const TModuleRepair outcome = AppendMissingCaptions(path, *module);
    const QByteArray after = ReadFuzzFile(path);
    FUZZ_CHECK((outcome == TModuleRepair::Repaired) == (after != bytes),
               "the module changes exactly when it is reported repaired");
    if (outcome != TModuleRepair::Repaired) return 0;

    FUZZ_CHECK(after.startsWith(bytes), "a repair only appends");
    const TModuleRead reread = ReadLanguageModule(path);
    FUZZ_CHECK(reread.status == TModuleStatus::Ok, "a repaired module passes the check");
    const TLanguageModule& repaired = reread.module;
    FUZZ_CHECK(repaired.language == module->language && repaired.country == module->country &&
                   repaired.author == module->author,
               "a repair keeps the headers");
    FUZZ_CHECK(repaired.entries.mid(0, module->entries.size()) == module->entries,
               "a repair keeps every existing caption");
    FUZZ_CHECK(CaptionsHeld(repaired) == kCaptionCount, "a repaired module holds all 185 captions");
    FUZZ_CHECK(ShownTexts(repaired) == ShownTexts(*module),
               "a repaired module shows its own texts and the built-in ones for the rest");
    return 0;
}
