/*
 * Turns a language source into the merged caption list the window applies, and fills the message
 * table from it. ApplyLanguageTexts takes one of two paths. The exact source "default" reads the
 * installed default language and completes or rebuilds its file from the built-in pairs. Any other
 * source is read as a module and installed. If the module lacks captions, they are completed in
 * memory, and also on disk when the user agrees. Both paths share one TWriteReport, so only the
 * first failed write in an application is shown. A refused module returns nullopt before the
 * message table is touched.
 */
#include "texts/applylanguage.h"

#include "platform/prompts.h"
#include "platform/textfile.h"
#include "texts/defaultlanguage.h"
#include "texts/languagemodule.h"
#include "texts/messagetable.h"

#include <QFileInfo>

namespace {

// A language is applied even when its files cannot be written; the user hears of it once.
class TWriteReport {
public:
    explicit TWriteReport(Prompts& prompts) : prompts_(prompts) {}
    // Shows the cannot-write message for the first failing path only. Later failures in the same
    // application are dropped, so a user whose folders cannot be written sees one error, not one
    // per file.
    void Failed(const QString& path) {
        if (reported_) return;
        reported_ = true;
        prompts_.ShowMessage(TMessageKind::Error, CannotWriteFileMessage(path));
    }

private:
    Prompts& prompts_;
    bool reported_ = false;
};

// The stored pairs (none: the built-in captions), completed by position.
TCaptionList CaptionsOfStored(const std::optional<TLanguageArray>& stored) {
    TCaptionList captions;
    // Each stored pair's key is "cap" followed by its item, so an item "15" becomes "cap15"; with
    // nothing stored, only Complete fills the list.
    if (stored)
        for (const TULanguage& pair : *stored)
            captions.Append(QStringLiteral("cap") + pair.item, pair.txt);
    captions.Complete();
    return captions;
}

TCaptionList MergeInstalledDefault(TWriteReport& report) {
    const QString path = DefaultLanguagePath();
    const std::optional<TLanguageArray> stored = ReadDefaultLanguage(path);
    const TCaptionList captions = CaptionsOfStored(stored);
    TLanguageArray rewrite;
    // A stored file of full length leaves rewrite empty, so nothing is written for it.
    if (stored) {
        // A short file keeps its pairs and gets the missing built-ins by position, so the
        // next start reads the very texts this one shows.
        if (stored->size() < kCaptionCount) {
            rewrite = *stored;
            const TLanguageArray builtIn = BuiltInDefaultPairs();
            // mid starts at the stored size. A file of 150 pairs keeps those 150 and gains the
            // built-in pairs from position 150 on.
            rewrite.append(builtIn.mid(stored->size()));
        }
    } else {
        rewrite = BuiltInDefaultPairs(); // missing or damaged
    }
    // A failed write is reported but the captions already read are still returned, so the language
    // applies anyway.
    if (!rewrite.isEmpty() && !WriteDefaultLanguage(path, rewrite)) report.Failed(path);
    // A first start records the built-in language beside its captions; an installed module's
    // record is kept.
    const QString infoPath = LanguageInfoPath();
    // Needs both conditions. A damaged default file beside an existing info file leaves that info
    // file as it is.
    if (!stored && !QFileInfo::exists(infoPath) &&
        !WriteFileAtomic(infoPath, EncodeLanguageInfo({QStringLiteral("English"), {}, {}})))
        report.Failed(infoPath);
    return captions;
}

std::optional<TCaptionList> MergeModule(const QString& path, Prompts& prompts,
                                        TWriteReport& report) {
    const TModuleRead read = ReadLanguageModule(path);
    // ReportModuleRefused shows its own message. A refused read ends here, before anything is
    // installed or written.
    if (ReportModuleRefused(
            read.status, path,
            QStringLiteral("Language file \"") + path + QStringLiteral("\" is missing."), prompts))
        return std::nullopt;
    const TLanguageModule& module = read.module;
    QString failedPath;
    // A failed install is reported but not fatal: the module's captions are still merged and
    // returned.
    if (!InstallLanguageModule(module, failedPath)) report.Failed(failedPath);

    TCaptionList captions;
    for (const auto& [number, text] : module.entries)
        captions.Append(CaptionKey(number), text);
    // A module with at least kCaptionCount captions is complete and returned without asking the
    // user anything.
    if (captions.Count() >= kCaptionCount) return captions;

    const bool update = prompts.Confirm(MissingTermsQuestion(path), false) == TAnswer::Yes;
    captions.Complete();
    const QString defaultPath = DefaultLanguagePath();
    // The default language file is rewritten with the built-in pairs whatever the user answers.
    if (!WriteDefaultLanguage(defaultPath, BuiltInDefaultPairs())) report.Failed(defaultPath);
    if (update) {
        // Each of the three repair outcomes shows its own message; the returned captions are the
        // same in every case.
        switch (AppendMissingCaptions(path, module)) {
        case TModuleRepair::Repaired:
            prompts.ShowMessage(TMessageKind::Information, MissingTermsFixed());
            break;
        case TModuleRepair::Failed:
            prompts.ShowMessage(TMessageKind::Error, CannotWriteFileMessage(path));
            break;
        case TModuleRepair::WouldChangeCaptions:
            prompts.ShowMessage(TMessageKind::Error, HalfCharacterMessage(path));
            break;
        }
    }
    return captions;
}

} // namespace

TCaptionList InstalledCaptions() {
    // Only reads: unlike the "default" path of ApplyLanguageTexts, nothing is written and the
    // message table is not filled.
    return CaptionsOfStored(ReadDefaultLanguage(DefaultLanguagePath()));
}

std::optional<TCaptionList> ApplyLanguageTexts(const QString& source, Prompts& prompts) {
    TWriteReport report(prompts);
    // The comparison is exact and case-sensitive, so "Default" is taken as the path of a module.
    std::optional<TCaptionList> captions = source == QStringLiteral("default")
                                               ? MergeInstalledDefault(report)
                                               : MergeModule(source, prompts, report);
    // Filled only on success; a refused module leaves the message table as it was.
    if (captions) MessageTable().Fill(*captions);
    return captions;
}

QString TranslateReportHeadings(QString reportTemplate, const TCaptionList& captions) {
    static const struct {
        const char16_t* english;
        int caption;
    } headings[] = {
        {u"OVERALL SUMMARY RESULTS", 172},
        {u"MCM results", 173},
        {u"GUM results", 174},
        {u"Combined standard uncertainty", 175},
        {u"Effective degrees of freedom", 176},
        {u"Numerical tolerance of GUM uncertainty", 177},
        {u"Difference MCM-GUM", 178},
        {u"GENERAL RESULTS", 179},
        {u"MONTE CARLO SIMULATION RESULTS", 180},
        {u"GUM UNCERTAINTY BUDGET", 181},
        {u"COMPREHENSIVE MATHEMATHICAL MODEL", 182},
        {u"QUANTITIES AND SIMULATION DATA", 183},
    };
    // Every occurrence of each English heading is replaced, case-sensitively, by its caption
    // HTML-escaped, so a caption holding "<" or "&" cannot alter the template's markup.
    for (const auto& h : headings)
        reportTemplate.replace(QString::fromUtf16(h.english),
                               captions.Text(h.caption).toHtmlEscaped(), Qt::CaseSensitive);
    return reportTemplate;
}

QString MissingTermsQuestion(const QString& modulePath) {
    return QStringLiteral("Missing terms error. Source language file ") + modulePath +
           QStringLiteral(" is not update to this version. Velmora will complete "
                          "application interface with default (english) terms. \n\n"
                          "Want to update source language file with new english terms "
                          "to be edited?");
}

QString MissingTermsFixed() {
    return QStringLiteral("Default languaje error fixed successfully !!\n\nHowever, is strongly "
                          "recommended download and install a new language source as soon as "
                          "possible");
}
